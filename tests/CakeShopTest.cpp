// The cake shop: its state machine as a table of transitions with the saved values they leave, the
// countdown and the sale, the cake clock across closing, other menus, suspends, restarts and a clock
// set back, the one cake timer, and the dimming of rows. Depends on the game on the headless backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "menus/CakeShop.h"
#include "menus/menuPop.h"
#include "platform/Button.h"
#include "scene/MenuTables.h"

using suzu::test::GameFixture;
using suzu::test::Saved;
namespace menus = suzu::menus;
namespace platform = suzu::platform;

namespace {

// The wall clock, in seconds, at which the fixtures of these tests start. Tests move the clock
// relative to it or subtract it from wallClock() to get the time since the start.
constexpr std::int64_t kNow = 1'700'000'000;
constexpr double kSlideMs = 400;  // a panel's slide and one frame more

// Builds a node name: part(3, "status") gives "cake:3:status". Cakes count from 1, so the tables
// of expected texts are read at k - 1.
std::string part(int cake, const char* what) { return "cake:" + std::to_string(cake) + ":" + what; }

// The seconds of a countdown text "h:m:s"; -1 for any other text.
double secondsOf(const std::string& text) {
    double h = 0, m = 0, sec = 0;
    // Without any colon a is npos, and a + 1 wraps round to 0. The second search then starts at
    // the front, finds nothing either, and the check below returns -1 before any substr uses these
    // positions.
    const size_t a = text.find(':'), b = text.find(':', a + 1);
    if (a == std::string::npos || b == std::string::npos || !suzu::parseNumber(text.substr(0, a), h) ||
        !suzu::parseNumber(text.substr(a + 1, b - a - 1), m) || !suzu::parseNumber(text.substr(b + 1), sec))
        return -1;
    // "0:3:0" has its colons at 1 and 3, so it gives 0 * 3600 + 3 * 60 + 0 = 180.
    return h * 3600 + m * 60 + sec;
}

// The shop as the player meets it: taps by button name and reads back what the nodes show. It
// keeps no node pointers and asks the fixture for the engine at each call, so one Shop serves
// across closing and reopening. It holds a plain reference and must not outlive its fixture.
class Shop {
public:
    explicit Shop(GameFixture& f) : f_(f) {}
    platform::Engine& engine() { return f_.app().engine(); }
    void open() {
        f_.app().tap("cakeButton");
        // The slide is shorter than the cake timer's one-second period, so a test that opens the
        // shop and looks at once sees the row before its first tick.
        f_.app().wait(kSlideMs);
    }
    void close() {
        f_.app().tap("backButton");
        f_.app().wait(kSlideMs);
    }
    bool isOpen() { return engine().find("menuPanel") != nullptr; }
    // find passes over hidden nodes, which look() relies on: a row keeps its four buttons at all
    // times and shows some of them. text() and rowAlpha() use findAny, which returns hidden nodes
    // too.
    bool shown(const std::string& name) { return engine().find(name) != nullptr; }
    std::string text(const std::string& name) {
        const auto* t = dynamic_cast<const platform::Text*>(engine().findAny(name));
        return t == nullptr ? "<none>" : t->text();
    }
    std::string status(int cake) { return text(part(cake, "status")); }
    // The row's look as the player sees it: which of the four buttons show.
    std::string look(int cake) {
        const bool make = shown(part(cake, "make")), sell = shown(part(cake, "sell"));
        const bool cancel = shown(part(cake, "cancel")), instant = shown(part(cake, "instant"));
        if (make && !sell && !cancel && !instant) return "idle";
        if (!make && !sell && cancel && instant) return "making";
        if (!make && sell && !cancel && !instant) return "ready";
        // Any other combination, such as SELL beside CANCEL or no button at all, is a state the
        // shop must not show. "mixed" equals none of the looks the tests expect, so it fails them.
        return "mixed";
    }
    // Every element of a row has this alpha; -1 when they differ.
    double rowAlpha(int cake) {
        const auto* row = dynamic_cast<const platform::Group*>(engine().findAny(part(cake, "row")));
        if (row == nullptr || row->children().empty()) return -1;
        // Alpha is read from the children and not from the row group. The exact comparison below
        // suits this, because one call gives the same value to the whole row; one element left at
        // 1 among others at 0.2 yields -1, which no test expects.
        const double a = row->children().front()->alpha;
        for (const auto& element : row->children())
            if (element->alpha != a) return -1;
        return a;
    }
    // Gives a point to tap instead of a name, for taps that must land on the same spot after the
    // button there has changed.
    platform::Point centre(const std::string& name) { return f_.app().sim().centreOf(name); }
    // Counts the sound events recorded since the log was last cleared, so a caller either clears
    // the log first or compares with an earlier count.
    size_t clicks() { return f_.app().events("sound").size(); }

private:
    GameFixture& f_;
};

// --- The state machine -----------------------------------------------------------------------------

enum class Ev { Make1, Make2, Tick, Instant1, Cancel1, Sell1, TwoTapsOnSpot1, TwoTapsOnInstant1, AnswerOk };

// One row of the state table: saved values to start from, the events to play, and what must be
// saved, shown and running afterwards. The rows are filled by position, so a new or moved field
// means changing each of them.
struct Transition {
    // Also becomes the GoogleTest case name, so it must be unique in the table and hold letters
    // and digits only.
    const char* name;
    // Values left out take those of a new game; the rows that do not set the wallets count on 100
    // coins and 3 notes.
    Saved start;             // saved values before the shop opens
    std::vector<Ev> events;  // after the shop has opened
    // The saved values are compared as text, so the written form counts too: "1" would not match
    // "1.0".
    const char* inMade;      // saved afterwards
    const char* ready;
    const char* money;
    const char* bigMoney;
    const char* look1;  // the cupcake row's look afterwards
    bool timer;         // a cake timer runs afterwards
    // A button that takes the tap clicks even when its action is refused, as INSTANT without notes
    // does (1). MAKE on a dimmed row adds none (0).
    size_t clicks;      // clicks the events played
};

// The three starting points differ in what the first tick does. Here it takes 100 to 99 and the
// cake goes on baking. kTransitions copies these constants while it is being initialised, so they
// must stay defined above it.
const Saved kMaking{{"cakeInMade.data", "1"}, {"cakeReady.data", "0"}, {"remainTime.data", "100"}};
// One second is left, so the first tick reaches zero and finishes the cake.
const Saved kDue{{"cakeInMade.data", "1"}, {"cakeReady.data", "0"}, {"remainTime.data", "1"}};
// The ready flag makes the row open as ready without a tick. A cake that is merely overdue, with
// the flag at "0", opens as making until its first tick.
const Saved kReady{{"cakeInMade.data", "1"}, {"cakeReady.data", "1"}, {"remainTime.data", "-50"}};

// Returns a copy of base in which the entries of more are added or replace those of the same key.
// Base is taken by value, so the shared constants stay as they are.
Saved with(Saved base, const Saved& more) {
    for (const auto& [k, v] : more) base[k] = v;
    return base;
}

// Each case runs in a fresh game, so their order does not matter. To trace one:
// CancelRightAfterInstant starts with 3 notes, INSTANT spends one (2), CANCEL clears the cake, and
// the tick that follows must not finish it. Two buttons acted, so two clicks are expected.
const Transition kTransitions[] = {
    {"IdleMakeStartsTheCupcake", {}, {Ev::Make1}, "1", "0", "100", "3", "making", true, 1},
    {"MakingTickAboveZeroCountsDown", kMaking, {Ev::Tick}, "1", "0", "100", "3", "making", true, 0},
    {"MakingTickAtZeroMakesItReady", kDue, {Ev::Tick}, "1", "1", "100", "3", "ready", false, 0},
    {"InstantWithNotesSpendsOneAndTheNextTickFinishes",
     kMaking,
     {Ev::Instant1, Ev::Tick},
     "1",
     "1",
     "100",
     "2",
     "ready",
     false,
     1},
    {"InstantWithoutNotesChangesNothing",
     with(kMaking, {{"bigMoney.data", "0"}}),
     {Ev::Instant1, Ev::AnswerOk},
     "1",
     "0",
     "100",
     "0",
     "making",
     true,
     1},
    {"CancelStopsTheTimerAndRefundsNothing", kMaking, {Ev::Cancel1}, "0", "0", "100", "3", "idle", false, 1},
    {"CancelRightAfterInstantKeepsTheNoteSpent",
     kMaking,
     {Ev::Instant1, Ev::Cancel1, Ev::Tick},
     "0",
     "0",
     "100",
     "2",
     "idle",
     false,
     2},
    {"ReadySellPaysTheEarningsOnce", kReady, {Ev::Sell1}, "0", "0", "103", "3", "idle", false, 1},
    {"MakeOnADimmedRowDoesNothingNotEvenClick", kMaking, {Ev::Make2}, "1", "0", "100", "3", "making", true, 0},
    {"MakeBesideAReadyCakeDoesNothing", kReady, {Ev::Make2}, "1", "1", "100", "3", "ready", false, 0},
    // Two quick taps: the button that takes the spot does not act on the second one.
    {"TwoQuickTapsOnMakeDoNotCancelTheNewCake", {}, {Ev::TwoTapsOnSpot1}, "1", "0", "100", "3", "making", true, 1},
    {"TwoQuickTapsOnSellPayOnceAndMakeNothing", kReady, {Ev::TwoTapsOnSpot1}, "0", "0", "103", "3", "idle", false, 1},
    {"TwoQuickTapsOnCancelDoNotRestartTheCake", kMaking, {Ev::TwoTapsOnSpot1}, "0", "0", "100", "3", "idle", false, 1},
    {"TwoQuickTapsOnInstantSpendOneNote",
     kMaking,
     {Ev::TwoTapsOnInstant1, Ev::Tick},
     "1",
     "1",
     "100",
     "2",
     "ready",
     false,
     1},
    // Damaged saved values.
    {"ACakeNumberOutOfRangeIsNoCake", {{"cakeInMade.data", "7"}}, {Ev::Make1}, "1", "0", "100", "3", "making", true, 1},
    {"ANegativeCakeNumberIsNoCake", {{"cakeInMade.data", "-1"}}, {Ev::Make1}, "1", "0", "100", "3", "making", true, 1},
    {"AStaleReadyFlagDoesNotFinishANewCake",
     {{"cakeReady.data", "1"}},
     {Ev::Make1},
     "1",
     "0",
     "100",
     "3",
     "making",
     true,
     1},
    {"ARemainingTimeThatIsNoNumberFinishesAtTheFirstTick",
     with(kMaking, {{"remainTime.data", "soon"}}),
     {Ev::Tick},
     "1",
     "1",
     "100",
     "3",
     "ready",
     false,
     0},
};

// Makes GoogleTest print the case's name in place of a dump of its bytes. It is found by the
// argument's type, so it has to stay in the same namespace as Transition.
void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class CakeStates : public ::testing::TestWithParam<Transition> {};

// Plays one table row in a game of its own, then checks the saved values, the cupcake's row, the
// timer and the clicks together, so that a state half changed shows up in one of them.
TEST_P(CakeStates, LeaveTheirSavedValues) {
    const Transition& c = GetParam();
    GameFixture f(c.start, kNow);
    Shop shop(f);
    shop.open();
    // Must come after the opening, or sounds from opening the shop would count among the clicks of
    // the events.
    f.app().clearEvents();
    for (Ev e : c.events) {
        switch (e) {
            case Ev::Make1:
                f.app().tap("cake:1:make");
                break;
            case Ev::Make2:
                f.app().tap("cake:2:make");
                break;
            case Ev::Tick:
                // One full period of the cake timer, so a tick falls within it wherever the period
                // began.
                f.app().wait(1000);
                break;
            case Ev::Instant1:
                f.app().tap("cake:1:instant");
                break;
            case Ev::Cancel1:
                f.app().tap("cake:1:cancel");
                break;
            case Ev::Sell1:
                f.app().tap("cake:1:sell");
                break;
            case Ev::AnswerOk:
                f.app().answer(1);
                break;
            case Ev::TwoTapsOnSpot1:
            case Ev::TwoTapsOnInstant1: {
                // The point is taken once, before the first tap, because that tap may replace the
                // button there. From an idle row it is MAKE, from a ready one SELL, and from a
                // baking one CANCEL. A lookup by name before the second tap could miss the button
                // that has just taken the spot.
                const platform::Point p = shop.centre(e == Ev::TwoTapsOnInstant1  ? "cake:1:instant"
                                                      : shop.shown("cake:1:make") ? "cake:1:make"
                                                      : shop.shown("cake:1:sell") ? "cake:1:sell"
                                                                                  : "cake:1:cancel");
                f.app().tap(p.x, p.y);
                f.app().wait(100);
                // The same coordinates again: after MAKE this lands where CANCEL now stands. The
                // table expects one click, so the second tap must have neither acted nor sounded.
                f.app().tap(p.x, p.y);
                break;
            }
        }
    }
    f.app().wait(50);  // past any due tick of the last event
    EXPECT_EQ(f.saved("cakeInMade.data"), c.inMade);
    EXPECT_EQ(f.saved("cakeReady.data"), c.ready);
    EXPECT_EQ(f.saved("money.data"), c.money);
    EXPECT_EQ(f.saved("bigMoney.data"), c.bigMoney);
    // Only the cupcake's row is checked, also for Make2: there the saved cake number and this look
    // show that the tap on row 2 left cake 1 alone.
    EXPECT_EQ(shop.look(1), c.look1);
    EXPECT_EQ(f.services().cakeClock.cakeTimerRunning(), c.timer);
    EXPECT_EQ(shop.clicks(), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(CakeShop, CakeStates, ::testing::ValuesIn(kTransitions),
                         [](const auto& param) { return std::string(param.param.name); });

// The table above covers what is saved when the notes run out; this covers what the player is
// told, by exactly one alert.
TEST(CakeShop, InstantWithoutNotesShowsTheOopsAlert) {
    GameFixture f(with(kMaking, {{"bigMoney.data", "0"}}), kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:1:instant");
    const auto alerts = f.app().events("alert");
    // ASSERT and not EXPECT, because the lines below index the first alert and must not run on an
    // empty list.
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0]["title"], "Oops");
    EXPECT_EQ(alerts[0]["message"], "No notes!");
    EXPECT_EQ(alerts[0]["buttons"], nlohmann::ordered_json::array({"OK"}));
}

// A sale or an instant finish whose commit fails (a folder with a file in place of one of its values)
// shows nothing of it: the row and the wallets stay as saved, and once put right it acts once.
TEST(CakeShop, AnActionThatCannotBeSavedLeavesTheRowAndTheWalletsAsSaved) {
    struct Case {
        const char* name;
        Saved start;
        const char* blocked;  // the value put out of reach once the shop is open
        const char* button;
        const char* look;  // the cupcake row's look before and after the failed tap
        const char* money;  // saved and shown after the action, once put right
        const char* notes;
        const char* lookAfter;
    };
    // The expected totals come from one action, not two: a sale makes 40 + 3 = 43 with the notes
    // untouched, and an instant finish leaves 40 and takes the notes from 3 to 2.
    const Case cases[] = {
        {"sell", with(kReady, {{"money.data", "40"}, {"bigMoney.data", "3"}}), "cakeReady.data", "cake:1:sell",
         "ready", "43", "3", "idle"},
        {"instant", with(kMaking, {{"money.data", "40"}, {"bigMoney.data", "3"}}), "remainTime.data",
         "cake:1:instant", "making", "40", "2", "ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f(c.start, kNow);
        Shop shop(f);
        shop.open();
        const std::filesystem::path blocked = f.dir() / c.blocked;
        // The value's file has to go first, as a directory cannot be created where a file stands.
        // The file put inside keeps the directory from being empty, so a plain remove cannot clear
        // it away.
        std::filesystem::remove(blocked);
        std::filesystem::create_directory(blocked);
        std::ofstream(blocked / "keep") << "mine";
        f.app().tap(c.button);
        f.app().wait(2000);  // a tick or two: an instant finish would have completed the cake
        EXPECT_EQ(shop.look(1), c.look);
        // The wallets are stored under other names than the blocked value, so these checks show
        // that the commit is all or nothing: coins must not be saved when the ready flag cannot
        // be. The texts are compared too, to catch a wallet that changed on the screen alone.
        EXPECT_EQ(f.saved("money.data"), "40");
        EXPECT_EQ(f.saved("bigMoney.data"), "3");
        EXPECT_EQ(shop.text("moneyText"), "40");
        EXPECT_EQ(shop.text("bigMoneyText"), "3");

        // Takes the folder away without restoring the old file. The second tap therefore has to
        // write the value anew, starting from the state the running game holds.
        std::filesystem::remove_all(blocked);
        f.app().tap(c.button);
        f.app().wait(2000);
        EXPECT_EQ(shop.look(1), c.lookAfter);
        EXPECT_EQ(f.saved("money.data"), c.money);
        EXPECT_EQ(f.saved("bigMoney.data"), c.notes);
        EXPECT_EQ(shop.text("moneyText"), c.money);
        EXPECT_EQ(shop.text("bigMoneyText"), c.notes);
    }
}

// --- What the rows show ----------------------------------------------------------------------------

TEST(CakeShop, AFirstRunShowsSixIdleOpaqueRows) {
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    const char* earnings[] = {"Earnings: 3G",  "Earnings: 5G",  "Earnings: 9G",
                              "Earnings: 15G", "Earnings: 23G", "Earnings: 34G"};
    // Countdown texts carry no leading zeros: 180 seconds read 0:3:0, and 1800 read 0:30:0.
    const char* times[] = {"Time needed: 0:3:0", "Time needed: 0:30:0", "Time needed: 1:0:0",
                           "Time needed: 3:0:0", "Time needed: 8:0:0",  "Time needed: 12:0:0"};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(shop.look(k), "idle") << k;
        EXPECT_EQ(shop.status(k), "PRESS TO MAKE") << k;
        EXPECT_EQ(shop.text(part(k, "cost")), "Cost: 0G") << k;
        EXPECT_EQ(shop.text(part(k, "time")), times[k - 1]) << k;
        EXPECT_EQ(shop.text(part(k, "earnings")), earnings[k - 1]) << k;
        EXPECT_DOUBLE_EQ(shop.rowAlpha(k), 1) << k;
    }
    EXPECT_EQ(shop.text("cake:heading"), "Make and sell cakes to earn");
    EXPECT_FALSE(f.services().cakeClock.cakeTimerRunning());
}

TEST(CakeShop, EveryLanguageShowsItsTextsInsideTheirRows) {
    for (const suzu::Language& language : suzu::gameLanguages) {
        // The language is given as a saved value at the start, so each language gets a game of its
        // own.
        GameFixture f({{"language.data", std::string(language.key)}}, kNow);
        Shop shop(f);
        shop.open();
        // The expected texts come from the same language table as the shop's, so this checks that
        // the right language and cake are picked, not the wording.
        const menus::CakeData d = menus::cakeDataFor(language.texts);
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(shop.text(part(k, "name")), d.names[k - 1]) << language.key;
            EXPECT_EQ(shop.text(part(k, "cost")), d.cakePriceTag + "0G") << language.key;
            const std::string row = part(k, "row");
            double rl = 0, rt = 0, rr = 0, rb = 0;
            ASSERT_TRUE(shop.engine().findAny(row)->worldBounds(rl, rt, rr, rb));
            // Every element stays on the screen and inside its row's band.
            for (const char* element : {"name", "cost", "time", "earnings", "status", "make", "instant"}) {
                platform::Node* n = shop.engine().findAny(part(k, element));
                ASSERT_NE(n, nullptr) << element;
                // A button's picture, not its label's line box, which is taller than the glyphs.
                if (auto* button = dynamic_cast<platform::Button*>(n)) n = button->children().front().get();
                const bool was = n->visible;
                // Some elements are hidden in an idle row. Each is made visible while it is
                // measured and then put back, so the later measurements see the shop unchanged.
                n->visible = true;
                double l = 0, t = 0, r = 0, b = 0;
                ASSERT_TRUE(n->worldBounds(l, t, r, b)) << element;
                n->visible = was;
                // Gives 72 to 138 for row 1, 138 to 204 for row 2 and 402 to 468 for row 6. The
                // bands meet without a gap, so an element more than a point outside its band
                // reaches into a neighbour's or leaves the list.
                const double rowTop = -135 + 66 * (k - 1) - 33 + 240, rowBottom = rowTop + 66;
                EXPECT_GE(l, 160 - 152) << language.key << " " << element << " of " << k;
                EXPECT_LE(r, 160 + 152) << language.key << " " << element << " of " << k;
                EXPECT_GE(t, rowTop - 1) << language.key << " " << element << " of " << k;
                EXPECT_LE(b, rowBottom + 1) << language.key << " " << element << " of " << k;
            }
        }
        // Labels fit inside their buttons.
        for (const char* button : {"make", "instant", "sell", "cancel"}) {
            auto* b = dynamic_cast<platform::Button*>(shop.engine().findAny(part(1, button)));
            ASSERT_NE(b, nullptr);
            // width() is the label's size before scaling, hence the product with xScale. The
            // thousandth on the limit absorbs rounding when a label is scaled to fit exactly.
            EXPECT_LE(b->label().width() * b->label().xScale, 84.001) << language.key << " " << button;
        }
    }
}

TEST(CakeShop, TheCupcakeCountsDownToReadyAndSellsForThree) {
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:1:make");
    // The full time shows at the tap itself, before any tick.
    EXPECT_EQ(shop.status(1), "0:3:0");
    for (int k = 2; k <= 6; ++k) EXPECT_DOUBLE_EQ(shop.rowAlpha(k), menus::CakeShop::dimmedAlpha) << k;
    EXPECT_DOUBLE_EQ(shop.rowAlpha(1), 1);
    // 179 ticks lead from 0:2:59 to 0:0:1, and the 180th, after the loop, brings READY. ASSERT
    // stops at the first wrong second, where EXPECT would report nearly all the following ones
    // again.
    for (int left = 179; left >= 1; --left) {
        f.app().wait(1000);
        ASSERT_EQ(shop.status(1), suzu::CakeClock::formatTime(left)) << left;
        ASSERT_EQ(shop.look(1), "making") << left;
    }
    f.app().wait(1000);
    EXPECT_EQ(shop.status(1), "READY");
    EXPECT_EQ(shop.look(1), "ready");
    // In a shop that stays open the finish leaves the other rows dimmed until the sale. A shop
    // opened on a ready cake shows them opaque instead, as ClosedUntilTheEndOpensReady checks.
    for (int k = 2; k <= 6; ++k) EXPECT_DOUBLE_EQ(shop.rowAlpha(k), menus::CakeShop::dimmedAlpha) << k;
    f.app().wait(5000);
    EXPECT_EQ(f.saved("money.data"), "100") << "coins come with the sale only";
    f.app().tap("cake:1:sell");
    EXPECT_EQ(f.saved("money.data"), "103");
    EXPECT_EQ(shop.text("moneyText"), "103");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(shop.look(k), "idle") << k;
        EXPECT_EQ(shop.status(k), "PRESS TO MAKE") << k;
        EXPECT_DOUBLE_EQ(shop.rowAlpha(k), 1) << k;
    }
}

// --- The cake clock --------------------------------------------------------------------------------

TEST(CakeShop, ClosedAndReopenedBeforeTheEndShowsTheCountdownWhereItGotTo) {
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:3:make");  // 3600 s
    shop.close();
    f.app().wait(100'000);
    shop.open();
    // Closing and reopening add 400 ms each to the 100 s, so 100.8 s have passed since MAKE. That
    // holds 100 whole ticks, and 3600 - 100 = 3500.
    EXPECT_EQ(shop.status(3), suzu::CakeClock::formatTime(3500));
    EXPECT_EQ(shop.look(3), "making");
    EXPECT_DOUBLE_EQ(shop.rowAlpha(1), menus::CakeShop::dimmedAlpha);
}

TEST(CakeShop, ClosedUntilTheEndOpensReadyWithTheOtherRowsOpaqueAndInert) {
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:1:make");
    shop.close();
    f.app().wait(200'000);
    EXPECT_EQ(f.saved("cakeReady.data"), "1") << "the timer finishes the cake with the shop closed";
    EXPECT_FALSE(f.services().cakeClock.cakeTimerRunning());
    shop.open();
    EXPECT_EQ(shop.look(1), "ready");
    EXPECT_EQ(shop.status(1), "READY");
    for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(shop.rowAlpha(k), 1) << k;
    // The other rows look available beside a ready cake but must not act. The click count is
    // compared as well, because a tap that only sounded would leave the look unchanged.
    const size_t clicks = shop.clicks();
    f.app().tap("cake:2:make");
    EXPECT_EQ(shop.look(2), "idle");
    EXPECT_EQ(shop.clicks(), clicks);
    f.app().tap("cake:1:sell");
    f.app().wait(1000);
    f.app().tap("cake:2:make");
    EXPECT_EQ(shop.look(2), "making");
}

// A cake started, 600 s in the shop, 600 s with another menu open, a suspend and 1000 s away.
TEST(CakeShop, BakingTimeOutsideTheShopCounts) {
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:3:make");  // 3600 s
    // The sum runs 3600 - 600 = 3000 here, 2400 after the date menu, and 1400 after the 1000 s
    // between suspend and resume.
    f.app().wait(600'000);
    shop.close();
    f.app().tap("dateButton");
    f.app().wait(600'000);
    EXPECT_DOUBLE_EQ(f.services().getRemainTime(), 2400) << "the date menu holds the clock, the countdown runs";
    f.app().sim().suspend();
    EXPECT_EQ(f.saved("remainTime.data"), "2400");
    f.app().wait(1'000'000);
    f.app().sim().resume();
    EXPECT_DOUBLE_EQ(f.services().getRemainTime(), 1400);
    f.app().tap("backButton");
    f.app().wait(kSlideMs);
    shop.open();
    // The checkpoint is in whole wall-clock seconds: the opening may fall one second later.
    EXPECT_NEAR(secondsOf(shop.status(3)), 1400, 1) << shop.status(3);
}

TEST(CakeShop, PettingTimeCountsAndASecondSuspendKeepsTheTimeAway) {
    // From 3600: 300 s of petting leave 3300, 1000 s away leave 2300, and 100 s more leave 2200.
    // Had the resume not refreshed the countdown, the second suspend would save 3300 - 100 = 3200.
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:3:make");
    shop.close();
    f.app().tap(160, 300);  // a stroke while she bakes
    f.app().wait(300'000);
    f.app().sim().suspend();
    f.app().wait(1'000'000);
    f.app().sim().resume();
    f.app().wait(100'000);
    // The countdown was refreshed at resume, so this suspend does not give back the time away.
    f.app().sim().suspend();
    EXPECT_EQ(f.saved("remainTime.data"), "2200");
    f.app().sim().resume();
    shop.open();
    EXPECT_NEAR(secondsOf(shop.status(3)), 2200, 1) << shop.status(3);
}

TEST(CakeShop, ACakeStartedInTheShopCountsAcrossASuspend) {
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:3:make");
    f.app().wait(600'000);
    f.app().sim().suspend();
    EXPECT_EQ(f.saved("remainTime.data"), "3000");
    f.app().wait(2'000'000);
    f.app().sim().resume();
    EXPECT_DOUBLE_EQ(f.services().getRemainTime(), 1000);
    f.app().wait(1000);
    // The shop stayed open across the suspend, so this also shows that its own display goes on
    // from the refreshed value: 3600 - 600 - 2000 = 1000, less one tick.
    EXPECT_EQ(shop.status(3), suzu::CakeClock::formatTime(999));
}

struct RestartCase {
    const char* name;
    // A killed app gets no exit event in which to save, so it resumes from the pair already on
    // disk. Both ways must arrive at the same time.
    bool exitEvent;  // exit, else the app is killed
    double awayMs;
    double after;  // seconds the first tick after opening shows; -1: "READY"
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class CakeRestarts : public ::testing::TestWithParam<RestartCase> {};

TEST_P(CakeRestarts, ResumeTheCountdownFromTheSavedPair) {
    const RestartCase& c = GetParam();
    GameFixture f({}, kNow);
    {
        Shop shop(f);
        shop.open();
        f.app().tap("cake:3:make");  // 3600 s
        f.app().wait(600'000);
    }
    if (c.exitEvent)
        f.app().sim().exit();
    else
        f.app().sim().kill();
    // For the two 1000 s cases, 3600 - 600 - 1000 = 2000 remain at launch. One second passes
    // before the shop opens and one tick after, which gives 1998.
    f.app().wait(c.awayMs);
    f.app().sim().launch();
    EXPECT_FALSE(f.services().cakeClock.cakeTimerRunning()) << "no timer until the shop opens";
    f.app().wait(1000);
    Shop shop(f);
    shop.open();
    f.app().wait(1000);
    if (c.after < 0) {
        EXPECT_EQ(shop.status(3), "READY");
        EXPECT_EQ(shop.look(3), "ready");
    } else {
        EXPECT_NEAR(secondsOf(shop.status(3)), c.after, 1) << shop.status(3);  // whole wall-clock seconds
    }
}

INSTANTIATE_TEST_SUITE_P(CakeShop, CakeRestarts,
                         ::testing::Values(RestartCase{"ExitAndBack", true, 1'000'000, 1998},
                                           RestartCase{"KilledAndBack", false, 1'000'000, 1998},
                                           RestartCase{"ExitPastTheEnd", true, 43'200'000, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CakeShop, ATwelveHourCakeWhoseTimeRanOutWhileClosedCompletesWithinASecond) {
    GameFixture f({}, kNow);
    {
        Shop shop(f);
        shop.open();
        f.app().tap("cake:6:make");
    }
    f.app().sim().exit();
    f.app().wait(12 * 3600 * 1000.0);
    f.app().sim().launch();
    Shop shop(f);
    // Tapped directly instead of through open(), so that the row is read in its first state,
    // before the slide and before any tick.
    f.app().tap("cakeButton");
    EXPECT_EQ(shop.look(6), "making");
    EXPECT_EQ(shop.status(6), "0:0:0") << "a due cake shows no negative time";
    f.app().wait(1000);
    EXPECT_EQ(shop.look(6), "ready");
    EXPECT_EQ(shop.status(6), "READY");
    EXPECT_EQ(f.saved("cakeReady.data"), "1");
}

// A wall clock set back must not add the jump to the cake: the countdown never exceeds the cake's time.
TEST(CakeShop, AClockSetBackNeverLengthensTheCake) {
    GameFixture f({}, kNow);
    {
        Shop shop(f);
        shop.open();
        f.app().tap("cake:1:make");  // 180 s
        f.app().wait(60'000);
    }
    f.app().sim().exit();  // the pair (120, now) is saved
    // The saved checkpoint is about kNow + 60, so the difference to the new clock is about -3660
    // s. Subtracted as it stands it would turn the 120 s left into 3780, far above the cupcake's
    // 180.
    f.app().sim().setClock(kNow - 3600);
    f.app().sim().launch();
    Shop shop(f);
    shop.open();
    const double shown = secondsOf(shop.status(1));
    // Also catches a status that is no countdown at all, since secondsOf gives -1 for it.
    EXPECT_GE(shown, 0) << shop.status(1);
    EXPECT_LE(shown, 180) << "at most the cupcake's own time: " << shop.status(1);
    f.app().sim().suspend();
    double saved = 0;
    ASSERT_TRUE(suzu::parseNumber(f.saved("remainTime.data"), saved));
    EXPECT_LE(saved, 180);
    f.app().sim().resume();
    // Whatever value from 0 to 180 the cake resumed with, 180 ticks are enough to finish it.
    f.app().wait(180'000);
    EXPECT_EQ(shop.status(1), "READY");
}

TEST(CakeShop, AClockSetBackWhileTheShopCountsLeavesTheCountdownAlone) {
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:3:make");
    f.app().wait(100'000);
    f.app().sim().setClock(kNow - 86'400);
    f.app().wait(1000);
    // A running countdown goes by its ticks and not by the wall clock: 100 ticks before the jump
    // and one after it make 3499. The suspend and resume that follow both lie after the jump, so
    // they measure no time away.
    EXPECT_EQ(shop.status(3), suzu::CakeClock::formatTime(3499));
    f.app().sim().suspend();
    f.app().sim().resume();
    f.app().wait(1000);
    EXPECT_NEAR(secondsOf(shop.status(3)), 3498, 1) << shop.status(3);
}

// --- The one timer ---------------------------------------------------------------------------------

TEST(CakeShop, OnlyOneCakeTimerRunsHoweverOftenTheShopOpens) {
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:3:make");
    // Each round lasts 1.1 s (two slides and 300 ms), about 22 s in all. A timer left behind by
    // any of the openings would show in the exact counts below.
    for (int i = 0; i < 20; ++i) {
        shop.close();
        f.app().wait(300);
        shop.open();
    }
    const double before = f.services().getRemainTime();
    f.app().wait(100'000);
    // Two timers would count the record down twice as fast.
    EXPECT_DOUBLE_EQ(f.services().getRemainTime(), before - 100);
    shop.close();
    f.app().wait(100'000);
    EXPECT_DOUBLE_EQ(f.services().getRemainTime(), before - 200);
    // The countdown agrees with the wall clock: 3600 s less everything since MAKE.
    shop.open();
    const double elapsed = static_cast<double>(f.app().sim().wallClock() - kNow);
    // The checks above compare one reading with another and would miss time lost on reopening.
    // This one compares with the wall clock: half a second lost in each of the 20 rounds would be
    // 10 s, well beyond the tolerance of 1.
    EXPECT_NEAR(f.services().getRemainTime(), 3600 - elapsed, 1);
}

TEST(CakeShop, ATimerWhoseShopIsGoneTouchesNoDisplay) {
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    f.app().tap("cake:1:make");
    // A weak pointer, so that the test does not itself keep alive the record whose release it
    // checks at the end.
    std::weak_ptr<suzu::CakeRecord> counted = f.services().cakeClock.counted();
    shop.close();
    EXPECT_EQ(shop.engine().findAny("cake:1:status"), nullptr);
    f.app().tap("giftButton");  // a newer holder while the old shop's timer runs
    f.app().wait(200'000);
    // The cake must finish although the panel it was started in is gone and a gift panel has
    // opened since: the 200 s exceed the cupcake's 180.
    EXPECT_EQ(f.saved("cakeReady.data"), "1");
    EXPECT_TRUE(counted.expired()) << "the finished timer lets the closed shop's record go";
    // The closed shop's dimming is gone with it.
    f.services().changeButtonsAlpha(1, 0.2);
}

// --- Dimming ---------------------------------------------------------------------------------------

TEST(CakeShop, ChangeButtonsAlphaDimsEveryRowButOne) {
    struct Case {
        int cake;
        double alpha;
        std::array<double, 6> rows;
    };
    // The cases run in this order on one open shop. Those for rows 7 and -1 expect what the case
    // {1, 0.2} left behind, so moving them changes what they must expect. Cake 0 stands for no row
    // singled out: all six go back to 1 whatever alpha is given.
    const Case cases[] = {
        {3, 0.2, {0.2, 0.2, 1, 0.2, 0.2, 0.2}},  {0, 0.2, {1, 1, 1, 1, 1, 1}},
        {6, 0.5, {0.5, 0.5, 0.5, 0.5, 0.5, 1}},  {1, 0.2, {1, 0.2, 0.2, 0.2, 0.2, 0.2}},
        {7, 0.2, {1, 0.2, 0.2, 0.2, 0.2, 0.2}},                               // no such row: nothing changes
        {-1, 0.2, {1, 0.2, 0.2, 0.2, 0.2, 0.2}}, {2, 7, {1, 1, 1, 1, 1, 1}},  // alpha above 1 is 1
    };
    GameFixture f({}, kNow);
    Shop shop(f);
    shop.open();
    for (const Case& c : cases) {
        f.services().changeButtonsAlpha(c.cake, c.alpha);
        for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(shop.rowAlpha(k), c.rows[k - 1]) << c.cake << " row " << k;
    }
    // Another kind of panel has no rows: the service does nothing.
    shop.close();
    // There is nothing to compare here: the test passes if the call returns with a panel open that
    // has no cake rows.
    f.app().tap("sceneButton");
    f.services().changeButtonsAlpha(1, 0.2);
}

}  // namespace
