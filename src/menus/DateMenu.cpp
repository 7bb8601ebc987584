// The date menu inside its panel: the place grid with costs, the three checks in their fixed order
// with their alerts, and the steps that start a date. Depends on the place grid, the menu tables and
// the relationship ladder.
#include "menus/DateMenu.h"

#include "scene/Ladder.h"
#include "scene/SavedText.h"

namespace suzu::menus {

std::string dateCaption(size_t index, TextSet set) {
    return placeName(index, set) + " " + std::to_string(kPlaces.at(index).cost) + "G";
}

DateMenu::DateMenu(const PanelContext& context)
    : services_(context.services), panel_(context.panel), messages_(context.records.panelMessages) {
    const TextSet set = context.records.textSet;
    // Every place looks the same whatever the player can afford: the menu has no locked look.
    for (const PlaceTile& tile : buildPlaceGrid(context.group, set, [set](size_t i) { return dateCaption(i, set); })) {
        const Place* place = tile.place;
        tile.thumbnail->onTouch = [this, place](const platform::Touch& touch) {
            if (touch.phase == platform::TouchPhase::Release) onPlace(*place, touch);
            return true;
        };
    }
}

void DateMenu::onPlace(const Place& place, const platform::Touch& touch) {
    Services& s = services_;
    s.playClick();
    // Money, then relationship, then energy; only the first failing check is shown.
    // The balance as saved now, so that the panel spends what the wallet holds; damaged reads as 0.
    const double balance = textToNumber(s.loadMoney(), 0);
    if (place.cost > balance) {
        s.engine.showAlert("Oops", messages_.notEnoughMoney, {"OK"});
        return;
    }
    if (*place.lowestRung != '\0') {
        const std::string rung = s.getRelationship();
        const std::size_t have = rungIndex(rung);
        // A key that is no rung is below none: only the ladder's own lower rungs are refused.
        if (have < relationshipLadder.size() && have < rungIndex(place.lowestRung)) {
            // The title names her rung by its key, the message the place's rung by its label.
            s.engine.showAlert(messages_.youAre + rung,
                               messages_.notFriendEnough + rankLabel(place.lowestRung) + messages_.notFriendEnough2,
                               {"OK"});
            return;
        }
    }
    const double energy = s.loadEnergy();
    if (energy < dateEnergy) {
        s.engine.showAlert("Oops", "Low Energy", {"OK"});
        return;
    }
    startDate(place, balance, energy, touch);
}

void DateMenu::startDate(const Place& place, double balance, double energy, const platform::Touch& touch) {
    Services& s = services_;
    // The money, the place's unlock and the energy are one action: saved together.
    SavedTogether together(s);
    goToPlace(s, place);  // backdrop, then the place's costume
    if (const std::shared_ptr<MenuPanel> panel = panel_.lock()) panel->popdown(panelOffScreenX);
    s.changeMode("handTool");
    s.setEnablePet(true);
    s.setTouchMode("date");
    s.saveMoney(balance - place.cost);  // a free place saves the same balance again
    s.engine.after(firstQuestionDelayMs, [&s] {
        if (s.askQuestion) s.askQuestion();
    });
    if (place.hasLockFlag) {
        if (s.loadCanGoPlaces(place.key) == "0") s.popupUnlock(place.key);
        s.saveCanGoPlaces(place.key, "1");
    }
    s.saveEnergy(energy - dateEnergy);
    s.popupEnergy(-dateEnergy, touch.x, touch.y);
}

std::unique_ptr<PanelContent> buildDateMenu(const PanelContext& context) { return std::make_unique<DateMenu>(context); }

}  // namespace suzu::menus
