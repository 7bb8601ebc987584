// A player's short errands, each through the simulator's commands only: a stroke, a date with its quiz,
// buying and giving a gift, making and selling a cake, buying a coin pack. A panel that is not in the
// game yet makes its errand a skip with a note, so the same tests cover it once it is there.
// Depends on: soak/SoakSupport.h.
#pragma once

#include <string>
#include <vector>

#include "soak/SoakSupport.h"

namespace suzu::soak {

struct Errand {
    bool done = false;
    std::string note;  // why it was skipped or refused
};

// Waits in steps of 100 ms, up to `limitMs`, until the object is visible.
inline bool waitFor(Player& p, const std::string& name, int limitMs) {
    for (int waited = 0; waited <= limitMs; waited += 100) {
        if (p.isVisible(name)) return true;
        p.run("wait 100ms");
    }
    return false;
}

// Brings the game to the scene: the first-run language chooser answered with English and every alert
// (the help text, a refusal) closed with its first button.
inline void settle(Player& p) {
    for (int i = 0; i < 20 && p.running(); ++i) {
        if (p.alert() != nullptr) {
            p.run("answer 1");
        } else if (p.isVisible("language:english") && !p.isVisible("backButton")) {
            p.run("tap language:english");
            p.run("wait 500ms");
        } else {
            return;
        }
    }
}

// Opens a panel with its toolbar or side button; false (and back to the scene) when the control that
// shows its content is missing.
inline bool openPanel(Player& p, const std::string& button, const std::string& contentControl) {
    settle(p);
    if (!p.isVisible(button)) return false;
    p.run("tap " + button);
    p.run("wait 500ms");
    if (p.isVisible(contentControl)) return true;
    if (p.isVisible("backButton")) {
        p.run("tap backButton");
        p.run("wait 500ms");
    }
    return false;
}

inline void closePanel(Player& p) {
    settle(p);
    if (p.isVisible("backButton")) {
        p.run("tap backButton");
        p.run("wait 500ms");
    }
}

inline Errand stroke(Player& p) {
    settle(p);
    p.run("press 160 300");
    p.run("move 180 280");
    p.run("wait 100ms");
    p.run("release 180 280");
    p.run("wait 6s");  // the line says itself out
    return {true, {}};
}

inline Errand date(Player& p) {
    if (!openPanel(p, "dateButton", "place:classroom")) return {false, "the date menu has no places yet"};
    p.run("tap place:classroom");
    if (p.alert() != nullptr) {
        const std::string why = p.alert()->message;
        settle(p);
        closePanel(p);
        return {false, "the date was refused: " + why};
    }
    int answered = 0;
    for (; answered < 3; ++answered) {
        if (!waitFor(p, "correctAnswerButton", 15000)) break;
        p.run("tap correctAnswerButton");
        p.run("wait 500ms");
    }
    p.run("wait 8s");
    settle(p);
    if (answered < 3) return {false, "the quiz showed " + std::to_string(answered) + " of 3 questions"};
    return {true, {}};
}

inline Errand gift(Player& p) {
    if (!openPanel(p, "giftButton", "gift:loveLetter:buy")) return {false, "the gift menu has no gifts yet"};
    p.run("tap gift:loveLetter:buy");
    if (!p.answerWith("OK")) {
        closePanel(p);
        return {false, "buying asked nothing"};
    }
    settle(p);
    if (!p.isVisible("gift:loveLetter:use")) {
        closePanel(p);
        return {false, "no USE button"};
    }
    p.run("tap gift:loveLetter:use");
    p.run("wait 1s");
    settle(p);
    closePanel(p);
    return {true, {}};
}

inline Errand cakeSale(Player& p) {
    if (!openPanel(p, "cakeButton", "cake:1:status")) return {false, "the cake shop has no cakes yet"};
    if (p.isVisible("cake:1:make")) p.run("tap cake:1:make");
    if (p.isVisible("cake:1:instant")) {
        p.run("tap cake:1:instant");
        settle(p);  // "No notes!" when there is no premium coin
    }
    const bool ready = waitFor(p, "cake:1:sell", 200'000);  // a cupcake takes 3 minutes
    if (ready) p.run("tap cake:1:sell");
    closePanel(p);
    return {ready, ready ? "" : "the cupcake was never ready"};
}

inline Errand coinPurchase(Player& p) {
    if (!openPanel(p, "giftButton", "coinShopButton")) return {false, "the gift menu has no coin-shop button yet"};
    p.run("tap coinShopButton");
    p.run("wait 500ms");
    if (!p.isVisible("shop:buy:1")) {
        closePanel(p);
        return {false, "the coin shop has no buy buttons yet"};
    }
    p.clearKept();
    p.run("tap shop:buy:1");
    const auto requests = p.kept("purchase-request");
    if (requests.empty()) {
        p.attempt("tap shop:back");
        closePanel(p);
        return {false, "buying requested nothing"};
    }
    p.run("purchase purchased " + requests.front()["products"][0].get<std::string>());
    settle(p);
    p.run("tap shop:back");
    p.run("wait 500ms");
    closePanel(p);
    return {true, {}};
}

struct NamedErrand {
    const char* name;
    Errand (*run)(Player&);
};

inline const std::vector<NamedErrand>& errands() {
    static const std::vector<NamedErrand> all = {
        {"stroke", stroke}, {"date", date}, {"gift", gift}, {"cake sale", cakeSale}, {"coin purchase", coinPurchase},
    };
    return all;
}

}  // namespace suzu::soak
