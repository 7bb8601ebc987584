// The coin shop: the product list of each platform, requests and their refusal while one is pending
// or the store is off, every kind of transaction report with or without an open shop, and leaving.
// Depends on the game on the headless backend (GameFixture).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/Button.h"
#include "platform/Store.h"
#include "shop/shop.h"
#include "support/CaseName.h"

namespace suzu::test {
namespace {

using platform::headless::SimOptions;

// Only the platform key and the store switch are set here; the other simulator options keep their
// defaults. options("android", false) gives an Android game with purchases off.
SimOptions options(const char* platformKey, bool store = true) {
    SimOptions o;
    o.platform = platformKey;
    o.store = store;
    return o;
}

// A game with the gift menu open and the coin shop slid in over it.
class ShopRun {
public:
    // The taps run in the constructor body, after f_ has started the game at a fixed clock. The
    // 400 ms wait lets the gift menu finish opening before its coin shop button is tapped. Events
    // from this setup stay in the log, so tests that count events usually clear it first.
    explicit ShopRun(Saved saved = {}, SimOptions o = {}) : f_(std::move(saved), 1'700'000'000, std::move(o)) {
        app().tap("giftButton");
        app().wait(400);
        openShop();
    }
    // Needs the gift menu on screen, since the coin shop button belongs to it. That holds after
    // the constructor and again after a leaveShop() that succeeded.
    void openShop() {
        app().tap("coinShopButton");
        app().wait(400);
    }
    // Leaves the gift menu open beneath. The tap is refused while a purchase is pending, and this
    // helper does not check the outcome, so tests assert that the shop has gone.
    void leaveShop() {
        app().tap("shop:back");
        app().wait(400);
    }
    GameFixture& f() { return f_; }
    HeadlessApp& app() { return f_.app(); }
    // Tells whether the object is showing, not merely whether it exists: find() passes over the
    // hidden processing image, which findAny() still returns.
    bool shown(const std::string& name) { return app().engine().find(name) != nullptr; }
    bool processing() { return shown("shop:processing"); }
    // One inner list per purchase-request event, oldest first, so a comparison checks the number
    // of requests and the products inside each one together.
    std::vector<std::vector<std::string>> requests() {
        std::vector<std::vector<std::string>> out;
        for (const auto& e : app().events("purchase-request")) out.push_back(e["products"]);
        return out;
    }
    std::string text(const std::string& name) {
        auto* node = dynamic_cast<platform::Text*>(app().engine().findAny(name));
        return node == nullptr ? "<none>" : node->text();
    }

private:
    GameFixture f_;
};

// --- Products and requests -------------------------------------------------------------------------

TEST(CoinShopProducts, EachButtonRequestsItsPackInThePlatformsSpelling) {
    // The order is that of the buttons: index i belongs to "shop:buy:" followed by i + 1. The
    // spellings differ only in capitals, and the last name is the same in both lists.
    const std::vector<std::string> ios = {"suzu.packOf300Coins", "suzu.packOf800Coins", "suzu.packOf2000Coins",
                                          "suzu.standardWallet", "suzu.bigFatWallet",   "suzu.millionaire"};
    const std::vector<std::string> other = {"suzu.packof300coins", "suzu.packof800coins", "suzu.packof2000coins",
                                            "suzu.standardwallet", "suzu.bigfatwallet",   "suzu.millionaire"};
    const struct {
        const char* platform;
        const std::vector<std::string>* products;
    } cases[] = {{"ios", &ios}, {"android", &other}, {"simulator", &other}};
    for (const auto& c : cases) {
        ShopRun run({}, options(c.platform));
        for (size_t i = 0; i < 6; ++i) {
            // Clearing for each button leaves only this tap's request in the log, so the
            // comparison below can demand exactly one request with exactly one product.
            run.app().clearEvents();
            run.app().tap("shop:buy:" + std::to_string(i + 1));
            EXPECT_EQ(run.requests(), (std::vector<std::vector<std::string>>{{(*c.products)[i]}}))
                << c.platform << " button " << i + 1;
            EXPECT_TRUE(run.app().events("sound").empty()) << "the buy buttons play no click";
            // Ends the pending request. Without it the shop would stay in processing and refuse
            // the next button's tap.
            run.app().purchase("cancelled", (*c.products)[i]);
        }
    }
}

TEST(CoinShopProducts, LabelsAreTheTablesIn20PointImpact) {
    ShopRun run(Saved{{"language.data", "korean"}});
    const char* labels[] = {"BUY $0.99", "BUY $1.99", "BUY $3.99", "BUY $0.99", "BUY $1.99", "BUY $4.99"};
    for (size_t i = 0; i < 6; ++i) {
        auto* button = dynamic_cast<platform::Button*>(run.app().engine().findAny("shop:buy:" + std::to_string(i + 1)));
        ASSERT_NE(button, nullptr) << i + 1;
        EXPECT_EQ(button->label().text(), labels[i]) << "the same in every language";
        EXPECT_EQ(button->label().size(), 20);
        EXPECT_EQ(button->label().family, "Impact");
        double l = 0, t = 0, r = 0, b = 0;
        ASSERT_TRUE(button->label().worldBounds(l, t, r, b));
        EXPECT_LE(r - l, 80) << "the label stays on its 80-point pad";
    }
}

TEST(CoinShopRequests, WhileOneIsPendingNoOtherRequestAndNoWayBack) {
    ShopRun run;
    run.app().clearEvents();
    run.app().tap("shop:buy:1");
    EXPECT_TRUE(run.processing());
    for (const char* name : {"shop:buy:1", "shop:buy:2", "shop:buy:6"}) run.app().tap(name);
    run.app().tap(40, 22);  // the back button, under the processing image
    run.app().wait(400);
    // The single request is the first tap's. The three later taps, one of them on the same button
    // again, added none.
    EXPECT_EQ(run.requests().size(), 1U);
    EXPECT_TRUE(run.shown("coinShop")) << "the back button is refused while processing";
    EXPECT_TRUE(run.app().events("sound").empty());

    run.app().purchase("cancelled", "suzu.packof300coins");
    EXPECT_FALSE(run.processing());
    EXPECT_TRUE(run.app().events("alert").empty()) << "a cancel says nothing";
    run.leaveShop();
    EXPECT_FALSE(run.shown("coinShop")) << "the back button works again";
    EXPECT_TRUE(run.shown("gift:cocktail:buy"));
}

TEST(CoinShopRequests, WithPurchasesOffNothingIsRequestedAndTheShopCanBeLeft) {
    ShopRun run({}, options("android", false));
    for (int i = 1; i <= 6; ++i) run.app().tap("shop:buy:" + std::to_string(i));
    EXPECT_TRUE(run.requests().empty());
    EXPECT_FALSE(run.processing());
    // The processing image has been created but is hidden, so the check above passes because it is
    // not showing, not because it is missing.
    EXPECT_NE(run.app().engine().findAny("shop:processing"), nullptr);
    run.leaveShop();
    EXPECT_FALSE(run.shown("coinShop"));
}

// --- Transaction reports ---------------------------------------------------------------------------

struct ReportCase {
    const char* name;
    // The state word given to the simulated store; the finish-transaction event must carry it back
    // unchanged.
    const char* state;
    const char* product;
    const char* money;  // saved after the report; the start is 40 coins and 3 premium coins
    const char* bigMoney;
    bool announced;  // "Transaction" / "Completed Successfully"
};

// Each row starts from 40 coins and 3 premium coins. "both" credits the two balances at once: 40 +
// 2000 = 2040 and 3 + 50 = 53. The announcement follows the state and not the credit, so a
// purchased report with an unknown or empty product is announced while both balances stay put.
const ReportCase kReports[] = {
    {"300 coins", "purchased", "suzu.packof300coins", "340", "3", true},
    {"800 coins", "purchased", "suzu.packof800coins", "840", "3", true},
    {"2000 coins", "purchased", "suzu.packof2000coins", "2040", "3", true},
    {"20 premium", "purchased", "suzu.standardwallet", "40", "23", true},
    {"50 premium", "purchased", "suzu.bigfatwallet", "40", "53", true},
    {"both", "purchased", "suzu.millionaire", "2040", "53", true},
    {"restored", "restored", "suzu.packof300coins", "40", "3", false},
    {"cancelled", "cancelled", "suzu.millionaire", "40", "3", false},
    {"failed", "failed", "suzu.packof800coins", "40", "3", false},
    {"other word", "deferred", "suzu.packof800coins", "40", "3", false},
    {"unknown product", "purchased", "suzu.packOfAMillionCoins", "40", "3", true},
    {"other platform's spelling", "purchased", "suzu.packOf300Coins", "40", "3", true},
    {"empty product", "purchased", "", "40", "3", true},
};

class CoinShopReport : public ::testing::TestWithParam<ReportCase> {};

// A request for the first pack is pending when the report arrives, and the report may name another
// product. The credit therefore has to follow the report's product, not the button that was
// tapped.
TEST_P(CoinShopReport, CreditsOnlyAKnownPurchaseAndAlwaysEndsIdleAndFinished) {
    const ReportCase& c = GetParam();
    ShopRun run(Saved{{"money.data", "40"}, {"bigMoney.data", "3"}}, options("android"));
    run.app().tap("shop:buy:1");
    // Drops the purchase request and the setup's events, so the counts and the last-event check
    // below see only what the report caused.
    run.app().clearEvents();
    run.app().purchase(c.state, c.product);
    EXPECT_EQ(run.f().saved("money.data"), c.money);
    EXPECT_EQ(run.f().saved("bigMoney.data"), c.bigMoney);
    EXPECT_EQ(run.text("moneyText"), c.money) << "the wallet shows the credit at once";
    EXPECT_EQ(run.text("bigMoneyText"), c.bigMoney);
    const auto alerts = run.app().events("alert");
    if (c.announced) {
        ASSERT_EQ(alerts.size(), 1U);
        EXPECT_EQ(alerts[0]["title"], "Transaction");
        EXPECT_EQ(alerts[0]["message"], "Completed Successfully");
        EXPECT_EQ(alerts[0]["buttons"], (std::vector<std::string>{"OK"}));
    } else {
        EXPECT_TRUE(alerts.empty());
    }
    const auto finished = run.app().events("finish-transaction");
    ASSERT_EQ(finished.size(), 1U);
    EXPECT_EQ(finished[0]["product"], c.product);
    EXPECT_EQ(finished[0]["state"], c.state);
    EXPECT_FALSE(run.processing());
    // The finish comes last, after the credit and the alert.
    EXPECT_EQ(run.app().events().back()["event"], "finish-transaction");
}

INSTANTIATE_TEST_SUITE_P(States, CoinShopReport, ::testing::ValuesIn(kReports), CaseName());

// The shop opens with 500 coins and 3 premium coins, then both balances change before their
// reports come. Crediting from the old values would give 800 and 23; reading them at report time
// gives 40 + 300 = 340 and 7 + 20 = 27.
TEST(CoinShopReports, TheCreditReadsTheBalanceOfWhenTheReportComes) {
    ShopRun run(Saved{{"money.data", "500"}, {"bigMoney.data", "3"}});
    run.app().tap("shop:buy:1");
    // Spent and earned elsewhere while the store was busy.
    run.f().services().saveMoney(40);
    run.f().services().saveBigMoney(7);
    run.app().purchase("purchased", "suzu.packof300coins");
    EXPECT_EQ(run.f().saved("money.data"), "340");
    // Answers the alert of the first purchase before the next pack is tapped.
    run.app().answer(1);
    run.app().tap("shop:buy:4");
    run.app().purchase("purchased", "suzu.standardwallet");
    EXPECT_EQ(run.f().saved("bigMoney.data"), "27");
}

// Reports must be handled without any shop object, first with only the gift menu open and then
// without that either. The balances add up across both: 10 + 800 = 810, then 810 + 2000 = 2810. No
// premium balance was saved, so it counts from 3 and ends at 53.
TEST(CoinShopReports, AReportWithNoShopOpenIsCreditedAnnouncedAndFinished) {
    ShopRun run(Saved{{"money.data", "10"}});
    run.leaveShop();
    run.app().clearEvents();
    run.app().purchase("purchased", "suzu.packof800coins");
    EXPECT_EQ(run.f().saved("money.data"), "810");
    EXPECT_EQ(run.app().events("alert").size(), 1U);
    EXPECT_EQ(run.app().events("finish-transaction").size(), 1U);
    run.app().answer(1);

    // And with the gift menu gone as well.
    run.app().tap("backButton");
    run.app().wait(400);
    ASSERT_EQ(run.app().engine().findAny("menuPanel"), nullptr);
    run.app().purchase("purchased", "suzu.millionaire");
    EXPECT_EQ(run.f().saved("money.data"), "2810");
    EXPECT_EQ(run.f().saved("bigMoney.data"), "53");
    // The log was not cleared between the two reports, so this counts both.
    EXPECT_EQ(run.app().events("finish-transaction").size(), 2U);
}

TEST(CoinShopReports, AReportAfterTheGiftMenuTookTheSlidingShopAwayTouchesNoDisplay) {
    ShopRun run;
    run.leaveShop();
    // The shop is still off to the right as it starts to slide in: the gift menu's back button is free.
    run.app().tap("coinShopButton");
    // There must be no wait between these two taps: once the shop has slid in, it covers this
    // button.
    run.app().tap("backButton");
    run.app().wait(400);
    // Confirms the situation under test, a shop removed along with the gift menu, before the
    // report is sent.
    ASSERT_EQ(run.app().engine().findAny("coinShop"), nullptr);
    run.app().purchase("purchased", "suzu.packof300coins");  // ASan would see a freed image here
    EXPECT_EQ(run.f().saved("money.data"), "400");
    EXPECT_EQ(run.app().events("finish-transaction").size(), 1U);
}

// Holds a shared pointer to the shop while the group that displays it is destroyed. The shop
// object stays alive with its display gone, so later calls and a late report must notice this and
// leave the display alone, yet still credit the purchase: 3 + 20 = 23.
TEST(CoinShopReports, AShopKeptPastItsHoldersDisplayTouchesNothingOfIt) {
    GameFixture f;
    platform::Group& holder = f.app().engine().stage().addGroup();
    holder.x = 160;
    holder.y = 240;
    std::shared_ptr<CoinShop> shop = newCoinShop(f.services(), holder);
    f.app().tap("shop:buy:4");
    ASSERT_TRUE(f.app().engine().find("shop:processing") != nullptr);
    // `holder` is a reference to a group the stage owns, so it dangles after the following wait.
    // Below this point only `shop` may be used.
    holder.removeSelf();
    f.app().wait(20);  // the holder and everything in it are freed by now
    EXPECT_TRUE(shop->removed());
    shop->popdown(coinShopOffX);
    shop->pop(0);
    f.app().purchase("purchased", "suzu.standardwallet");  // hides no freed processing image
    EXPECT_EQ(f.saved("bigMoney.data"), "23");
    // Lets time pass so that anything the calls above left running would act within this test.
    f.app().wait(400);
}

// The failed 800 pack must add nothing and leave no pending state behind for the reopened shop.
// The final balance shows it: 100 starting coins + 2000 = 2100.
TEST(CoinShopReports, AFailedRequestLeavesTheNextOpeningIdleAndBuying) {
    ShopRun run;
    run.app().tap("shop:buy:2");
    ASSERT_TRUE(run.processing());
    run.app().purchase("failed", "suzu.packof800coins");
    run.leaveShop();
    run.openShop();
    EXPECT_FALSE(run.processing());
    run.app().tap("shop:buy:3");
    EXPECT_TRUE(run.processing());
    run.app().purchase("purchased", "suzu.packof2000coins");
    EXPECT_FALSE(run.processing());
    EXPECT_EQ(run.f().saved("money.data"), "2100");
}

// --- Leaving ---------------------------------------------------------------------------------------

TEST(CoinShopLeaving, TwoQuickBackTapsRemoveItOnceAndTheGiftMenuStaysUsable) {
    ShopRun run(Saved{{"money.data", "100"}});
    run.app().clearEvents();
    // Two taps within a frame, each where the sliding button is.
    for (int i = 0; i < 2; ++i) {
        // The position is looked up afresh on each pass, because the first tap sets the shop
        // sliding and the button moves with it.
        const platform::Point at = run.app().sim().centreOf("shop:back");
        run.app().press(at.x, at.y);
        run.app().release(at.x, at.y);
    }
    EXPECT_EQ(run.app().events("sound").size(), 1U) << "the sliding shop's button takes no second tap";
    run.app().wait(400);
    EXPECT_EQ(run.app().engine().findAny("coinShop"), nullptr);
    EXPECT_EQ(run.f().pet().currentTool, "gift") << "only the shop leaves";
    EXPECT_FALSE(run.f().pet().enablePet);
    // Buying a mug proves the gift menu still responds: the second answer accepts the purchase,
    // and 100 - 20 leaves 80 coins.
    run.app().tap("gift:mug:buy");
    run.app().answer(2);
    EXPECT_EQ(run.f().saved("money.data"), "80");
    run.openShop();
    EXPECT_TRUE(run.shown("shop:buy:1")) << "and can open the shop again";
}

// One cocktail is owned, so a touch leaking through to USE would have something to consume. The
// unchanged quantity and the absence of alerts show that the sheet kept the touches.
TEST(CoinShopLeaving, TheSheetKeepsTouchesFromTheGiftMenuBeneath) {
    ShopRun run(Saved{{"cocktailQuantity.data", "1"}});
    run.app().clearEvents();
    // Where the cocktail's USE and BUY buttons and the rate-us button are, under the sheet.
    run.app().tap(115, 68);
    run.app().tap(115, 92);
    run.app().tap(222, 22);
    EXPECT_TRUE(run.app().events("alert").empty());
    EXPECT_TRUE(run.app().events("badge").empty());
    EXPECT_EQ(run.f().saved("cocktailQuantity.data"), "1");
}

}  // namespace
}  // namespace suzu::test
