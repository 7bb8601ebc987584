// The gift menu: each gift's effect in and out of its favourite place, buying with the confirmation
// at the price and below it, refusals, the top row by platform, the rate-us offer and the coin-shop
// button. Depends on the game on the headless backend (GameFixture) and the web pages table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "menus/WebPages.h"
#include "scene/MenuTables.h"

namespace suzu::test {
namespace {

using platform::headless::SimOptions;

// Sets the platform key and leaves the rest at its defaults; GameFixture fills in the documents
// folder and the clock itself, so values given here for those two would be overwritten.
SimOptions on(const char* platformKey) {
    SimOptions options;
    options.platform = platformKey;
    return options;
}

// A game with the gift menu open and slid in.
class GiftMenuRun {
public:
    // Starts the game from the saved values and opens the menu before the test body runs. What
    // start-up and opening logged is therefore already in the event log, and a test that counts
    // events or reads them by index calls clearEvents() first.
    explicit GiftMenuRun(Saved saved = {}, SimOptions options = {})
        : f_(std::move(saved), 1'700'000'000, std::move(options)) {
        open();
    }
    // Also used to open the menu again after it was closed or the app relaunched. The wait lets
    // the panel finish sliding, so that later taps meet buttons at rest.
    void open() {
        f_.app().tap("giftButton");
        f_.app().wait(400);
    }
    GameFixture& f() { return f_; }
    HeadlessApp& app() { return f_.app(); }
    std::string text(const std::string& name) {
        auto* node = dynamic_cast<platform::Text*>(app().engine().findAny(name));
        return node == nullptr ? "<none>" : node->text();
    }
    bool shown(const std::string& name) { return app().engine().find(name) != nullptr; }
    // The alert shown last: title, message and buttons.
    nlohmann::ordered_json lastAlert() {
        const auto alerts = app().events("alert");
        return alerts.empty() ? nlohmann::ordered_json() : alerts.back();
    }
    // Joins each badge to one string, kind first: kind "exp" with text "300" becomes "exp 300".
    // One comparison of the list then checks kinds, amounts and order together.
    std::vector<std::string> badges() {
        std::vector<std::string> out;
        for (const auto& b : app().events("badge"))
            out.push_back(b["kind"].get<std::string>() + " " + b["text"].get<std::string>());
        return out;
    }

private:
    // Owned by value, so each GiftMenuRun made inside a loop is a separate game that ends, with
    // its documents folder, at the end of the iteration.
    GameFixture f_;
};

// --- Using a gift ----------------------------------------------------------------------------------

struct UseCase {
    // The gift's key, from which the test also forms the count's file name (mug gives
    // mugQuantity.data) and the button's node name (gift:mug:use).
    const char* gift;
    const char* scene;
    std::vector<std::string> badges;  // kind and text of each badge, in order
};

// In the favourite place both amounts are multiplied by 1.5, losses included: the love letter's 10
// and 200 become 15 and 300, and the underwear's -50 and 400 become -75 and 600. Fractions are
// kept and shown, as in 37.5 and 7.5.
const UseCase kUseCases[] = {
    {"loveLetter", "classroom", {"moodLevel 15", "exp 300"}},
    {"loveLetter", "beach", {"moodLevel 10", "exp 200"}},
    {"underwear", "changingroom", {"moodLevel -75", "exp 600"}},
    {"underwear", "classroom", {"moodLevel -50", "exp 400"}},
    {"cocktail", "nightclub", {"moodLevel 90", "exp -75"}},
    {"bouquet", "ballroom", {"moodLevel 37.5", "exp 450"}},
    {"sunglasses", "countryside", {"moodLevel 67.5", "exp 15"}},
    {"mug", "cakeshop", {"moodLevel 15", "exp 375"}},
    {"milk", "hotspring", {"moodLevel 30", "exp 450"}},
    {"suntanLotion", "beach", {"moodLevel 30", "exp 450"}},
    {"moistureMask", "bathroom", {"moodLevel 7.5", "exp 600"}},
    {"fragranceOil", "bedroom", {"moodLevel 30", "exp 450"}},
    // No favourite place: never a bonus.
    {"luxuryHandbag", "classroom", {"moodLevel 30", "exp 450"}},
    // The energy drink gives energy only, in every place.
    {"energyDrink", "beach", {"energy +100"}},
    {"energyDrink", "classroom", {"energy +100"}},
};

TEST(GiftMenuUse, EachGiftGivesItsEffectAndHalfAgainInItsFavouritePlaceThenClosesThePanel) {
    for (const UseCase& c : kUseCases) {
        const std::string key = c.gift;
        // Two pieces, so that a correct use leaves "1", which neither a missing save nor an
        // emptied stock would give. With energy at 10 the drink reaches the cap of 100, yet its
        // badge must still read +100 and not the 90 gained.
        GiftMenuRun run(Saved{{key + "Quantity.data", "2"}, {"energy.data", "10"}});
        run.f().services().changeScene(c.scene);
        // Cleared after the scene change, so that the badges read below come from the tap alone.
        run.app().clearEvents();
        run.app().tap("gift:" + key + ":use");
        std::vector<std::string> effect = run.badges();
        // Whether the exp gained also climbs a level is not part of the table, so those badges are
        // dropped. The prefix test works because badges() puts the kind first.
        std::erase_if(effect, [](const std::string& b) { return b.starts_with("levelup"); });  // a rung climbed
        EXPECT_EQ(effect, c.badges) << key << " in " << c.scene;
        // Goes over the unfiltered events, so a level-up badge, if there is one, must also sit at
        // 160, 240.
        for (const auto& b : run.app().events("badge")) {
            EXPECT_EQ(b["x"], 160) << key;
            EXPECT_EQ(b["y"], b["kind"] == "exp" ? 275 : 240) << key;
        }
        // Read before any wait: the count must be on disk, and the hand tool and petting restored,
        // as soon as the tap is handled and not when the panel has finished closing.
        EXPECT_EQ(run.f().saved(key + "Quantity.data"), "1") << key;
        EXPECT_EQ(run.f().pet().currentTool, "handTool") << key;
        EXPECT_TRUE(run.f().pet().enablePet) << key;
        run.app().wait(400);
        EXPECT_EQ(run.app().engine().findAny("menuPanel"), nullptr) << key << ": the panel slid out and went";
    }
}

TEST(GiftMenuUse, TheEnergyDrinkRaisesEnergyAndNothingElse) {
    GiftMenuRun run(Saved{{"energyDrinkQuantity.data", "1"}, {"energy.data", "30"}, {"moodLevel.data", "50"}});
    // Mood and exp are read from the running game before the tap, so the test compares against
    // what was really loaded and not against an assumed starting value.
    const double mood = run.f().pet().moodLevel;
    const double exp = run.f().pet().exp;
    run.app().tap("gift:energyDrink:use");
    EXPECT_DOUBLE_EQ(run.f().pet().energy, 100);  // 30 + 100, capped
    EXPECT_DOUBLE_EQ(run.f().pet().moodLevel, mood);
    EXPECT_DOUBLE_EQ(run.f().pet().exp, exp);
}

TEST(GiftMenuUse, NoPieceLeftIsRefusedInTheLanguageAndThePanelStays) {
    const struct {
        const char* language;
        const char* count;  // saved count of the cocktail
        const char* message;
    } cases[] = {
        {"english", "0", "You don't have any Cocktail"},
        {"cantonese", "0", "你冇雞尾酒"},
        {"korean", "0", "남은 수량이 없어요: 칵테일"},
        // Damaged counts hold no whole piece: nothing to give, and no negative stock.
        {"english", "-3", "You don't have any Cocktail"},
        {"english", "0.5", "You don't have any Cocktail"},
        {"english", "lots", "You don't have any Cocktail"},
    };
    for (const auto& c : cases) {
        GiftMenuRun run(Saved{{"language.data", c.language}, {"cocktailQuantity.data", c.count}});
        run.app().clearEvents();
        run.app().tap("gift:cocktail:use");
        const auto alert = run.lastAlert();
        // The title is the same in all the languages tested; only the message and the gift's name
        // in it are translated.
        EXPECT_EQ(alert["title"], "Oops") << c.language << " " << c.count;
        EXPECT_EQ(alert["message"], c.message) << c.language << " " << c.count;
        EXPECT_EQ(alert["buttons"], (std::vector<std::string>{"OK"}));
        EXPECT_TRUE(run.app().events("badge").empty()) << c.count;
        // The file must keep its exact text, so a refusal may not tidy a damaged count either:
        // "0.5" stays "0.5" and is not rewritten as "0".
        EXPECT_EQ(run.f().saved("cocktailQuantity.data"), c.count) << "nothing is spent";
        run.app().answer(1);
        run.app().wait(400);
        EXPECT_TRUE(run.shown("gift:cocktail:use")) << c.count << ": the panel stays open";
        // The tool is still the gift, whereas a successful use puts the hand back. This tells a
        // refused tap from a use that merely left the panel on screen.
        EXPECT_EQ(run.f().pet().currentTool, "gift");
    }
}

TEST(GiftMenuUse, EveryQuantityStartsAtZeroAndSavedCountsShow) {
    // Only the language is saved for this run, so every count file is missing at launch and the
    // zeros come from the game's own defaults.
    GiftMenuRun fresh;
    for (const auto& gift : menus::kGifts)
        EXPECT_EQ(fresh.text(std::string("gift:") + gift.key + ":quantity"), "0") << gift.key;

    GiftMenuRun stocked(Saved{{"mugQuantity.data", "7"}, {"milkQuantity.data", "12"}});
    EXPECT_EQ(stocked.text("gift:mug:quantity"), "7");
    EXPECT_EQ(stocked.text("gift:milk:quantity"), "12");
    EXPECT_EQ(stocked.text("gift:bouquet:quantity"), "0");
}

TEST(GiftMenuUse, ButtonsCarryTheLabelsAndPricesOfTheLanguage) {
    GiftMenuRun english;
    // Returns the text of the button's first Text child. The two fallback strings differ so that a
    // failure tells a missing button from one that has no label.
    const auto labelOf = [](GiftMenuRun& run, const std::string& button) {
        auto* group = dynamic_cast<platform::Group*>(run.app().engine().findAny(button));
        if (group == nullptr) return std::string("<none>");
        for (const auto& child : group->children())
            if (auto* text = dynamic_cast<platform::Text*>(child.get())) return text->text();
        return std::string("<no label>");
    };
    EXPECT_EQ(labelOf(english, "gift:cocktail:buy"), "20G BUY");
    EXPECT_EQ(labelOf(english, "gift:luxuryHandbag:buy"), "100G BUY");
    EXPECT_EQ(labelOf(english, "gift:cocktail:use"), "USE");
    GiftMenuRun japanese(Saved{{"language.data", "japanese"}});
    EXPECT_EQ(labelOf(japanese, "gift:energyDrink:buy"), "25G 購入");
    EXPECT_EQ(labelOf(japanese, "gift:energyDrink:use"), "使用");
    EXPECT_EQ(japanese.text("gift:energyDrink:name"), "栄養ドリンク");
}

// --- Buying a gift ---------------------------------------------------------------------------------

// USE and BUY are 22 points high and 2 apart: each takes a thumb's touch area up to half-way to
// its neighbour, so a tap off the art still reaches the button nearest to it (on every backend).
TEST(GiftMenuTargets, ATapBesideAButtonsArtReachesTheNearestButton) {
    struct Case {
        double y;  // at x 115, the middle of the left column's buttons
        const char* message;
    };
    // USE's art spans y 57 to 79 and BUY's 81 to 103, which puts the border between their touch
    // areas at 80: 79.5 belongs to USE and 80.5 to BUY.
    const Case cases[] = {
        {50, "You don't have any Cocktail"},  // 7 points over USE's art
        {79.5, "You don't have any Cocktail"},
        {80.5, "BUY?"},                       // the gap's lower half is BUY's
        {110, "BUY?"},                        // 7 points under BUY's art
        {116, "You don't have any Bouquet"},  // past half-way to the next row
    };
    // The message reveals which button took the tap. With no cocktail in stock USE always refuses,
    // and 100 coins cover the price, so BUY asks its question instead of reporting too little
    // money.
    GiftMenuRun run(Saved{{"money.data", "100"}});
    for (const Case& c : cases) {
        run.app().clearEvents();
        run.app().tap(115, c.y);
        const auto alerts = run.app().events("alert");
        // Exactly one alert: a tap near the border must not reach both buttons, nor fall between
        // them.
        ASSERT_EQ(alerts.size(), 1U) << c.y;
        EXPECT_EQ(alerts[0]["message"], c.message) << c.y;
        // Button 1 is OK on a refusal and CANCEL on the purchase question, so one answer closes
        // either alert without buying. The unchanged balance after the loop confirms it.
        run.app().answer(1);
    }
    EXPECT_EQ(run.f().saved("money.data"), "100");
}

TEST(GiftMenuBuy, ABalanceOfThePriceBuysAfterTheConfirmationAndLeavesNothing) {
    // The balance equals the price of 20, the lowest that may buy; the next test takes 19, the
    // highest that may not.
    GiftMenuRun run(Saved{{"money.data", "20"}});
    run.app().tap("gift:cocktail:buy");
    const auto alert = run.lastAlert();
    EXPECT_EQ(alert["title"], "Cocktail");
    EXPECT_EQ(alert["message"], "BUY?");
    EXPECT_EQ(alert["buttons"], (std::vector<std::string>{"CANCEL", "OK"}));
    EXPECT_EQ(run.f().saved("money.data"), "20") << "nothing is spent before the answer";
    // Answers count from 1 in the order of the alert's buttons, so 2 is OK here and 1 would be
    // CANCEL.
    run.app().answer(2);
    EXPECT_EQ(run.f().saved("money.data"), "0");
    EXPECT_EQ(run.f().saved("cocktailQuantity.data"), "1");
    EXPECT_EQ(run.text("gift:cocktail:quantity"), "1");
    EXPECT_EQ(run.text("moneyText"), "0") << "the wallet shows the purchase at once";
    EXPECT_TRUE(run.shown("gift:cocktail:buy")) << "buying leaves the panel open";
}

TEST(GiftMenuBuy, OneCoinShortIsRefusedAtOnceWithoutAConfirmation) {
    GiftMenuRun run(Saved{{"money.data", "19"}});
    run.app().clearEvents();
    run.app().tap("gift:cocktail:buy");
    const auto alerts = run.app().events("alert");
    // A single alert shows that the refusal replaced the question; a question followed by a
    // refusal would make two.
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0]["title"], "Oops");
    EXPECT_EQ(alerts[0]["message"], "Not enough money");
    run.app().answer(1);
    EXPECT_EQ(run.f().saved("money.data"), "19");
    // saved() returns an empty string for a missing file, so "0" means that the game itself has
    // written the count although the test saved none.
    EXPECT_EQ(run.f().saved("cocktailQuantity.data"), "0");
}

TEST(GiftMenuBuy, CancellingTheConfirmationChangesNothing) {
    GiftMenuRun run(Saved{{"money.data", "100"}, {"bouquetQuantity.data", "2"}});
    run.app().tap("gift:bouquet:buy");
    run.app().answer(1);
    EXPECT_EQ(run.f().saved("money.data"), "100");
    EXPECT_EQ(run.f().saved("bouquetQuantity.data"), "2");
    EXPECT_EQ(run.text("gift:bouquet:quantity"), "2");
}

TEST(GiftMenuBuy, RepeatedPurchasesCountUpAndSpendEachPrice) {
    GiftMenuRun run(Saved{{"money.data", "100"}});
    // Each round taps again straight after the answer, so a purchase must be complete when the
    // answer returns. Three mugs at 20 take 60 of the 100 coins.
    for (int i = 0; i < 3; ++i) {
        run.app().tap("gift:mug:buy");
        run.app().answer(2);
    }
    EXPECT_EQ(run.f().saved("money.data"), "40");
    EXPECT_EQ(run.text("gift:mug:quantity"), "3");
    EXPECT_EQ(run.f().saved("mugQuantity.data"), "3");
}

TEST(GiftMenuBuy, ACoinPackCreditedWhileTheQuestionIsOpenIsKept) {
    GiftMenuRun run(Saved{{"money.data", "20"}});
    // The purchase service has the shop's handler from here on.
    run.app().tap("coinShopButton");
    run.app().wait(400);
    run.app().tap("shop:back");
    run.app().wait(400);
    run.app().tap("gift:cocktail:buy");
    // The credit arrives between the question and its answer: 20 + 300 = 320, then 320 - 20 = 300.
    // A balance remembered from when the question opened would give 20 - 20 = 0 and lose the pack.
    run.app().purchase("purchased", "suzu.packof300coins");
    EXPECT_EQ(run.f().saved("money.data"), "320");
    run.app().answer(2);  // the confirmation, still open under the report's alert
    EXPECT_EQ(run.f().saved("money.data"), "300") << "the price comes off the balance of now";
    EXPECT_EQ(run.f().saved("cocktailQuantity.data"), "1");
}

TEST(GiftMenuBuy, ABalanceSpentWhileTheQuestionIsOpenIsRefusedOnTheAnswer) {
    GiftMenuRun run(Saved{{"money.data", "30"}});
    run.app().tap("gift:bouquet:buy");
    // 30 coins were enough for the question to appear, and 10 are not enough to pay. The balance
    // therefore has to be checked a second time when the answer comes, or the purchase would go
    // below zero.
    run.f().services().saveMoney(10);
    run.app().answer(2);
    EXPECT_EQ(run.lastAlert()["message"], "Not enough money");
    EXPECT_EQ(run.f().saved("money.data"), "10");
    EXPECT_EQ(run.f().saved("bouquetQuantity.data"), "0");
}

TEST(GiftMenuBuy, APurchaseThatCannotBeSavedShowsNeitherTheGiftNorTheSpending) {
    GiftMenuRun run(Saved{{"money.data", "100"}, {"mugQuantity.data", "2"}});
    // A folder with a file in place of the gift's count: every commit with it fails.
    const std::filesystem::path count = run.f().dir() / "mugQuantity.data";
    std::filesystem::remove(count);
    std::filesystem::create_directory(count);
    // The file inside keeps the directory from being empty, so it can be neither replaced by a
    // renamed file nor deleted by a plain remove.
    std::ofstream(count / "keep") << "mine";
    run.app().tap("gift:mug:buy");
    run.app().answer(2);
    EXPECT_EQ(run.f().saved("money.data"), "100") << "the coins go with the gift, or not at all";
    EXPECT_EQ(run.text("gift:mug:quantity"), "2") << "the count shows what is saved";
    EXPECT_EQ(run.text("moneyText"), "100") << "and so does the wallet";
    // Put right: the next purchase is saved, once.
    std::filesystem::remove_all(count);
    // The saved count went with the blocked path, so it is put back to 2 before buying again. One
    // purchase then gives 100 - 20 = 80 coins and 3 mugs; a failed attempt that had lingered in
    // memory would show as 60 or 4.
    run.f().services().saveQuantity("mugQuantity", "2");
    run.app().tap("gift:mug:buy");
    run.app().answer(2);
    EXPECT_EQ(run.f().saved("money.data"), "80");
    EXPECT_EQ(run.f().saved("mugQuantity.data"), "3");
    EXPECT_EQ(run.text("gift:mug:quantity"), "3");
}

// --- The top row -----------------------------------------------------------------------------------

TEST(GiftMenuTopRow, TheSocialPageButtonIsOnAndroidAndInTheSimulatorOnly) {
    const struct {
        const char* platform;
        bool shown;
    } cases[] = {{"ios", false}, {"android", true}, {"simulator", true}};
    for (const auto& c : cases) {
        GiftMenuRun run({}, on(c.platform));
        EXPECT_EQ(run.shown("facebookButton"), c.shown) << c.platform;
        EXPECT_TRUE(run.shown("coinShopButton")) << c.platform;
        EXPECT_TRUE(run.shown("rateUsButton")) << c.platform;
    }
}

TEST(GiftMenuTopRow, TheSocialPageOpensOnYesOnlyAndClosesAnOpenPageFirst) {
    GiftMenuRun run(Saved{{"language.data", "korean"}}, on("android"));
    run.app().tap("facebookButton");
    const auto alert = run.lastAlert();
    // The expected wording comes from the menu's own text table, so this test checks that the
    // Korean set is chosen and its parts land in the right places, not the translation itself.
    const auto korean = menus::socialPageTexts(menus::TextSet::Korean);
    EXPECT_EQ(alert["title"], korean.title);
    EXPECT_EQ(alert["message"], korean.subject);
    EXPECT_EQ(alert["buttons"], (std::vector<std::string>{korean.yes, korean.no}));
    run.app().answer(2);
    EXPECT_TRUE(run.app().events("url").empty());

    run.app().tap("facebookButton");
    // Cleared after the tap, so the question's own alert is out of the log and the two events
    // counted below are all that the answer caused.
    run.app().clearEvents();
    run.app().answer(1);
    const auto& events = run.app().events();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0]["event"], "url-close");
    EXPECT_EQ(events[1]["event"], "url");
    EXPECT_EQ(events[1]["address"], std::string(menus::webPage("socialPage")));
    // The rate-us flag stays at "0": opening the social page must not use up that separate offer.
    EXPECT_EQ(run.f().saved("RateUS.data"), "0") << "nothing is rewarded";
}

TEST(GiftMenuTopRow, WebPagesAreFixedSecureAddresses) {
    // Walks the whole table, so a page added later is held to the same rule.
    for (const menus::WebPage& page : menus::webPages) {
        EXPECT_TRUE(page.address.starts_with("https://")) << page.key;
        EXPECT_EQ(page.address.find_first_of(" \"'<>\n"), std::string_view::npos) << page.key;
    }
}

TEST(GiftMenuRateUs, AcceptingOnceOpensTheStoreGivesThreeDrinksAndRemovesTheOfferForGood) {
    const struct {
        const char* platform;
        std::string_view page;
    } cases[] = {
        {"ios", menus::webPage("appStore")},
        {"android", menus::webPage("googlePlay")},
        {"simulator", menus::webPage("googlePlay")},
    };
    for (const auto& c : cases) {
        // Starting from 2 drinks tells adding from setting: 2 + 3 = 5, while a count simply set to
        // the reward would read 3.
        GiftMenuRun run(Saved{{"energyDrinkQuantity.data", "2"}}, on(c.platform));
        run.app().tap("rateUsButton");
        const auto alert = run.lastAlert();
        EXPECT_EQ(alert["title"], "Rate Suzu Now!");
        EXPECT_EQ(alert["message"], "Rate 5 Stars to Receive 3 Energy Drinks for FREE!");
        EXPECT_EQ(alert["buttons"], (std::vector<std::string>{"Yes", "Later"}));
        run.app().clearEvents();
        run.app().answer(1);
        ASSERT_FALSE(run.app().events("url").empty()) << c.platform;
        // The first event after the answer must be the closing of any open page; only then may the
        // store's page open.
        EXPECT_EQ(run.app().events()[0]["event"], "url-close") << c.platform;
        EXPECT_EQ(run.app().events("url")[0]["address"], std::string(c.page)) << c.platform;
        EXPECT_EQ(run.f().saved("energyDrinkQuantity.data"), "5") << c.platform;
        EXPECT_EQ(run.text("gift:energyDrink:quantity"), "5") << c.platform;
        EXPECT_EQ(run.f().saved("RateUS.data"), "1") << c.platform;
        EXPECT_FALSE(run.shown("rateUsButton")) << c.platform;

        // No later panel offers it again, in this run or the next.
        run.app().tap("backButton");
        run.app().wait(400);
        run.open();
        // Asks findAny for null, so the button must not exist in the new panel at all.
        EXPECT_EQ(run.app().engine().findAny("rateUsButton"), nullptr) << c.platform;
        // The new run knows only what was saved, so this proves that the flag and the drinks
        // reached the disk. The count of 5 also shows that the reward is not given again at
        // launch.
        run.app().relaunch();
        run.open();
        EXPECT_EQ(run.app().engine().findAny("rateUsButton"), nullptr) << c.platform;
        EXPECT_EQ(run.text("gift:energyDrink:quantity"), "5") << c.platform;
    }
}

TEST(GiftMenuRateUs, LaterKeepsTheButtonAndTheOfferCanBeAcceptedAfterwards) {
    GiftMenuRun run;
    run.app().tap("rateUsButton");
    run.app().answer(2);
    EXPECT_TRUE(run.shown("rateUsButton"));
    EXPECT_EQ(run.f().saved("RateUS.data"), "0");
    EXPECT_EQ(run.f().saved("energyDrinkQuantity.data"), "0");
    EXPECT_TRUE(run.app().events("url").empty());
    // The same button is tapped again without reopening the panel, so declining must leave it
    // working and not merely visible.
    run.app().tap("rateUsButton");
    run.app().answer(1);
    EXPECT_EQ(run.f().saved("energyDrinkQuantity.data"), "3");
    EXPECT_FALSE(run.shown("rateUsButton"));
}

TEST(GiftMenuRateUs, OnlyTheExactFlagHidesTheOffer) {
    // The flag is compared as exact text: " 1" is not trimmed and "2" does not count as set, so a
    // damaged file leaves the offer in place.
    for (const char* flag : {"0", "", " 1", "yes", "2"}) {
        GiftMenuRun run(Saved{{"RateUS.data", flag}});
        EXPECT_TRUE(run.shown("rateUsButton")) << '"' << flag << '"';
    }
    GiftMenuRun rated(Saved{{"RateUS.data", "1"}});
    EXPECT_EQ(rated.app().engine().findAny("rateUsButton"), nullptr);
}

TEST(GiftMenuCoinShop, TwoQuickTapsOpenOneShopAndAnotherOnlyAfterItLeft) {
    GiftMenuRun run;
    // Counts only direct children of the menu's content, so a second shop lying exactly over the
    // first is noticed. The panel must be open when this is called, since the result of findAny is
    // dereferenced unchecked.
    const auto shops = [&run] {
        size_t count = 0;
        for (const auto& child : dynamic_cast<platform::Group&>(*run.app().engine().findAny("menuContent")).children())
            count += child->name == "coinShop" ? 1 : 0;
        return count;
    };
    run.app().tap("coinShopButton");
    run.app().tap("coinShopButton");  // while it slides in
    run.app().wait(400);
    EXPECT_EQ(shops(), 1U);
    // The second tap must not have fallen through to a buy button of the shop sliding in.
    EXPECT_EQ(run.app().events("purchase-request").size(), 0U);

    run.app().tap("shop:back");
    // Twelve frames of 1/60 s are 200 ms, half of the wait used elsewhere for a whole slide.
    run.app().frames(12);  // the button is uncovered, the shop not gone yet
    // Stops the test if the shop has already gone, because the tap below would then rightly open a
    // new one and the count of 0 would mean nothing.
    ASSERT_TRUE(run.shown("coinShop"));
    run.app().tap("coinShopButton");
    run.app().wait(400);
    // Zero after a full wait means that the early tap was dropped, not queued until the first shop
    // had left.
    EXPECT_EQ(shops(), 0U) << "no second shop while the first one still slides";

    run.app().tap("coinShopButton");
    run.app().wait(400);
    EXPECT_EQ(shops(), 1U) << "a new one once the first has gone";
    EXPECT_TRUE(run.shown("shop:buy:1"));
}

}  // namespace
}  // namespace suzu::test
