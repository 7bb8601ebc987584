// Stats: the gain and loss rules with labels, eyebrows, rungs and badges; the energy, money and
// wallet services; the status bar's texts, fills and layout; the badges' life.
// Depends on Stats, StatusBar, popup, SavedValues and the bare headless engine.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "hud/Hud.h"
#include "hud/StatusBar.h"
#include "hud/popup.h"
#include "scene/SavedValues.h"
#include "scene/Services.h"
#include "state/Stats.h"

namespace suzu {
namespace {

// One recorded "badge" event cut down to what the tests compare. Equality is exact, coordinates
// included, and comparing vectors of these checks the order of appearance as well.
struct BadgeSeen {
    std::string kind, text;
    double x, y;
    bool operator==(const BadgeSeen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when an EXPECT_EQ on badges fails. It has to
// stay in the same namespace as BadgeSeen, or failures print raw bytes.
std::ostream& operator<<(std::ostream& out, const BadgeSeen& b) {
    return out << b.kind << " \"" << b.text << "\" at (" << b.x << ", " << b.y << ")";
}

// The stats and the status bar on their own, with the eyebrow service recorded.
class StatsFixture : public ::testing::Test, public test::ServicesFixture {
protected:
    // The qualified call is needed because the member named services hides the base class function
    // of the same name. The base is constructed before the members, so the reference is valid by
    // the time statusBar and stats take it.
    StatsFixture() : services(ServicesFixture::services()), statusBar(services, hud), stats(services, statusBar) {
        bindServices(services, {.stats = &stats});
        // Set after bindServices so that the binding cannot replace the recorder. It stores the
        // angle of each call in order.
        services.eyeBrowRotate = [this](double angle) { brows.push_back(angle); };
    }

    // Kept out of the constructor so that a test can fill petState first and then see what the bar
    // shows when it is built from that record.
    void build() { statusBar.build(); }

    // Returns the badges recorded since the last clearEvents, in event order. An event without one
    // of the four keys throws and fails the test instead of yielding a default value.
    std::vector<BadgeSeen> badges() {
        std::vector<BadgeSeen> out;
        for (const auto& b : app().events("badge"))
            out.push_back({b.at("kind").get<std::string>(), b.at("text").get<std::string>(), b.at("x").get<double>(),
                           b.at("y").get<double>()});
        return out;
    }

    // Members are initialised in this order, whatever the constructor's list says. statusBar takes
    // hud and stats takes statusBar, so moving a line up would hand out a reference to an object
    // not yet constructed.
    Services& services;
    Hud hud;
    StatusBar statusBar;
    Stats stats;
    std::vector<double> brows;
};

// --- Gain and loss rules ---------------------------------------------------------------------------

enum class Op { Plus, Minus };

// One row gives a starting state, a call and the full expected outcome. Deltas are signed for both
// operations: a Minus row passes -10 to lose 10, so the sign is not applied by the operation.
struct RuleCase {
    const char* name;
    double mood, exp;
    // Set independently of exp, so a row can start from a rung that does not match its experience,
    // such as "stranger" at 9600.
    const char* rung;
    const char* label;
    Op op;
    double moodDelta, expDelta;
    double wantMood, wantExp;
    const char* wantRung;
    const char* wantLabel;
    // The exact sequence of eyebrow calls. Turning good gives 0 and then -15, turning bad gives 0
    // and then 15, staying or becoming normal gives a single 0. An empty list means that the
    // eyebrows must not be touched.
    std::vector<double> wantBrows;
    // Empty in the Minus rows, even where the rung changes: a loss moves the rung silently.
    std::vector<std::string> wantLevelUps;  // in the order shown
};

// Gains and losses treat the rung differently. A gain climbs step by step from the rung held: 450
// + 1600 = 2050 takes a stranger through "new friend" to "close friend", with a badge for both. A
// loss below 9500 sets the rung straight from the new exp: 3000 - 1 = 2999 makes a stranger a
// "close friend" at once. Floors differ too: a loss of 10 from mood 12 stops at 5 and a loss of 30
// from exp 35 stops at 10, while a negative gain may go below zero.
const RuleCase kRuleCases[] = {
    {"right answer", 50, 100, "stranger", "bad", Op::Plus, 10, 100, 60, 200, "stranger", "normal", {0}, {}},
    {"gain stops at 100 and turns good",
     95,
     100,
     "stranger",
     "normal",
     Op::Plus,
     10,
     100,
     100,
     200,
     "stranger",
     "good",
     {0, -15},
     {}},
    {"saved mood 80 turns good at the first gain",
     80,
     10,
     "stranger",
     "bad",
     Op::Plus,
     5,
     2,
     85,
     12,
     "stranger",
     "good",
     {0, -15},
     {}},
    {"gain below 40 leaves the label",
     20,
     10,
     "stranger",
     "normal",
     Op::Plus,
     5,
     2,
     25,
     12,
     "stranger",
     "normal",
     {},
     {}},
    {"one gain climbs two rungs",
     50,
     450,
     "stranger",
     "normal",
     Op::Plus,
     10,
     1600,
     60,
     2050,
     "close friend",
     "normal",
     {0},
     {"new friend", "close friend"}},
    {"exactly at a threshold promotes",
     50,
     400,
     "stranger",
     "normal",
     Op::Plus,
     0,
     100,
     50,
     500,
     "new friend",
     "normal",
     {0},
     {"new friend"}},
    {"saved exp above 9500 climbs all four at once",
     50,
     9600,
     "stranger",
     "normal",
     Op::Plus,
     5,
     2,
     55,
     9602,
     "lover",
     "normal",
     {0},
     {"new friend", "close friend", "girlfriend", "lover"}},
    {"promotion only from the rung below",
     50,
     600,
     "close friend",
     "normal",
     Op::Plus,
     0,
     1500,
     50,
     2100,
     "close friend",
     "normal",
     {0},
     {}},
    {"negative gain has no floor and no label change",
     10,
     20,
     "stranger",
     "bad",
     Op::Plus,
     -20,
     -30,
     -10,
     -10,
     "stranger",
     "bad",
     {},
     {}},
    {"fractional gain", 50, 100, "stranger", "bad", Op::Plus, 22.5, 0.5, 72.5, 100.5, "stranger", "good", {0, -15}, {}},
    {"wrong answer with both floors",
     12,
     35,
     "stranger",
     "normal",
     Op::Minus,
     -10,
     -30,
     5,
     10,
     "stranger",
     "bad",
     {0, 15},
     {}},
    {"loss under 5000 demotes girlfriend without a badge",
     60,
     5001,
     "girlfriend",
     "normal",
     Op::Minus,
     -10,
     -30,
     50,
     4971,
     "close friend",
     "normal",
     {0},
     {}},
    {"loss at 70 or more leaves the label",
     80,
     3000,
     "stranger",
     "bad",
     Op::Minus,
     -10,
     -1,
     70,
     2999,
     "close friend",
     "bad",
     {},
     {}},
    {"loss settles a rung that was too low",
     50,
     3000,
     "stranger",
     "good",
     Op::Minus,
     -1,
     -1,
     49,
     2999,
     "close friend",
     "normal",
     {0},
     {}},
    {"loss at 9500 or more leaves the rung",
     50,
     9600,
     "stranger",
     "normal",
     Op::Minus,
     -1,
     -10,
     49,
     9590,
     "stranger",
     "normal",
     {0},
     {}},
    {"loss to exactly 70 keeps good",
     75,
     100,
     "stranger",
     "good",
     Op::Minus,
     -5,
     -1,
     70,
     99,
     "stranger",
     "good",
     {},
     {}},
};

// The rows share one fixture and one built status bar, so a row has to overwrite the four state
// fields it depends on before it makes its call.
TEST_F(StatsFixture, GainAndLossRules) {
    build();
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.name);
        PetState& p = services.petState;
        p.moodLevel = c.mood;
        p.exp = c.exp;
        p.relationship = c.rung;
        p.mood = c.label;
        // Both recorders are emptied here because the lists below are compared whole. Leftovers
        // from the previous row would fail this one.
        brows.clear();
        app().clearEvents();

        // Chosen apart from 160, 240, where the level-up badges appear, so a badge put at the
        // wrong one of the two places is noticed.
        const double x = 120, y = 200;
        (c.op == Op::Plus ? services.popupPlus : services.popupMinus)(c.moodDelta, c.expDelta, x, y);

        EXPECT_DOUBLE_EQ(p.moodLevel, c.wantMood);
        EXPECT_DOUBLE_EQ(p.exp, c.wantExp);
        EXPECT_EQ(p.relationship, c.wantRung);
        EXPECT_EQ(p.mood, c.wantLabel);
        EXPECT_EQ(brows, c.wantBrows);
        // Badges show the delta asked for, not the change that took effect: in the row from 95 to
        // 100 the mood badge still reads 10. The order is mood, then exp 35 lower, then the
        // level-ups.
        std::vector<BadgeSeen> want = {{"moodLevel", numberText(c.moodDelta), x, y},
                                       {"exp", numberText(c.expDelta), x, y + 35}};
        for (const std::string& rung : c.wantLevelUps) want.push_back({"levelup", rung, 160, 240});
        EXPECT_EQ(badges(), want);
        // The expected text comes from the status bar's own formatter, so this proves that the
        // line was refreshed with the new value. The wording itself is checked against literals in
        // other tests.
        EXPECT_EQ(hud.moodText->text(), StatusBar::moodLine(c.wantMood));
        EXPECT_EQ(hud.expText->text(), StatusBar::expLine(c.wantExp, c.wantRung));
    }
}

// The last text follows from the starting exp of 10: 10 + 100 - 30 = 80. Positive mood and exp
// deltas carry no plus sign, unlike the energy badge.
TEST_F(StatsFixture, BadgeTextsCarryTheDeltasOwnSign) {
    build();
    services.popupPlus(10, 100, 0, 0);
    services.popupMinus(-10, -30, 0, 0);
    std::vector<std::string> texts;
    for (const BadgeSeen& b : badges()) texts.push_back(b.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "100", "-10", "-30"}));
    EXPECT_EQ(hud.expText->text(), "EXP: 80 /stranger");
}

TEST_F(StatsFixture, LevelUpBadgesStackWithTheLaterOnTop) {
    build();
    services.petState.exp = 450;
    services.popupPlus(0, 1600, 100, 100);
    // The stage's last two groups are the two level-up badges, "close friend" the top one.
    const auto& top = app().engine().stage().children();
    // Must stop the test on failure, because size() - 2 is unsigned and would wrap to a huge index
    // with fewer than two children.
    ASSERT_GE(top.size(), 2U);
    // Picks the label out of a badge by its font size, 38, since a badge may hold other children.
    // It returns an empty string when there is no such text, so a changed size shows up as a
    // mismatch below.
    const auto labelOf = [](const platform::Node& badge) {
        for (const auto& child : static_cast<const platform::Group&>(badge).children())
            if (const auto* text = dynamic_cast<const ShadowText*>(child.get()); text != nullptr && text->size() == 38)
                return text->text();
        return std::string();
    };
    EXPECT_EQ(labelOf(*top[top.size() - 2]), "new friend");
    EXPECT_EQ(labelOf(*top[top.size() - 1]), "close friend");
}

// --- Energy and money ---------------------------------------------------------------------------------

TEST_F(StatsFixture, EnergyDrinkStopsAt100AndShowsAPlusSign) {
    build();
    services.petState.energy = 20;
    services.energyPopupPlus(150, 80, 90);
    // 20 + 150 = 170 is cut to 100, while the badge below still announces the full 150.
    EXPECT_EQ(services.petState.energy, 100);
    EXPECT_EQ(badges(), (std::vector<BadgeSeen>{{"energy", "+150", 80, 90}}));
    EXPECT_EQ(hud.energyText->text(), "Energy: 100/100");
    EXPECT_EQ(hud.energyBar->width(), 100);
}

// popupEnergy is display only: the badge says -50 and the stored 30 stays. A caller that wants the
// energy changed has to save it separately.
TEST_F(StatsFixture, EnergyBadgeAloneChangesNothing) {
    build();
    services.petState.energy = 30;
    services.popupEnergy(-50, 160, 200);
    EXPECT_EQ(services.petState.energy, 30);
    EXPECT_EQ(badges(), (std::vector<BadgeSeen>{{"energy", "-50", 160, 200}}));
}

// One call has to reach three places: the file, the record in memory and the text on the bar. The
// value -1 shows that no lower limit is applied on the way.
TEST_F(StatsFixture, SaveEnergyStoresAndShowsWithoutClamping) {
    build();
    services.saveEnergy(-1);
    EXPECT_EQ(file("energy.data"), "-1");
    EXPECT_EQ(services.petState.energy, -1);
    EXPECT_EQ(services.loadEnergy(), -1);
    EXPECT_EQ(hud.energyText->text(), "Energy: -1/100");
    // Changing the file behind the service's back makes the two sources differ, so the next read
    // reveals which one is used.
    test::writeFile(dir() / "energy.data", "77");
    EXPECT_EQ(services.loadEnergy(), -1) << "loadEnergy answers from memory, not the file";
}

TEST_F(StatsFixture, SavedMoneyIsShownRightAlignedAtItsPlace) {
    build();
    double left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(hud.moneyText->worldBounds(left, top, right, bottom));
    // Copied because the second worldBounds call writes into the same four variables.
    const double rightEdge = right;
    const double oldLeft = left;
    services.saveMoney(250000);
    EXPECT_EQ(services.loadMoney(), "250000");
    EXPECT_EQ(hud.moneyText->text(), "250000");
    ASSERT_TRUE(hud.moneyText->worldBounds(left, top, right, bottom));
    EXPECT_DOUBLE_EQ(right, rightEdge);
    EXPECT_LT(left, oldLeft) << "a longer amount grows to the left";
    EXPECT_EQ(services.petState.money, 100) << "money in memory is only the first text";

    services.saveBigMoney(12);
    EXPECT_EQ(services.loadBigMoney(), "12");
    EXPECT_EQ(hud.bigMoneyText->text(), "12");
}

// These two services take no coordinates. Their badges land on the same point as the level-up
// badges.
TEST_F(StatsFixture, GradeAndUnlockBadgesStandAtTheCentre) {
    build();
    services.popupDate("A");
    services.popupUnlock("beach");
    EXPECT_EQ(badges(), (std::vector<BadgeSeen>{{"date", "A", 160, 240}, {"unlock", "beach", 160, 240}}));
    // The unlock badge was popped last, so it is the stage's last child. Its picture is the
    // group's first child, and the path is built from the name passed in: "beach" gives
    // beachThumbnail.png.
    const auto& top = static_cast<const platform::Group&>(*app().engine().stage().children().back());
    ASSERT_FALSE(top.children().empty());
    EXPECT_EQ(static_cast<const platform::Image&>(*top.children().front()).path(), "images/beachThumbnail.png");
    EXPECT_NE(app().engine().find("yourDatingRank"), nullptr);
}

// --- Status bar ---------------------------------------------------------------------------------------

TEST_F(StatsFixture, StatusBarStartsFromTheStateRecord) {
    // The record is filled before build() because the first texts and fills are taken from it. The
    // fractions are chosen to tell cutting from rounding: 12345.9 shows 12345 and 250.7 shows 250,
    // while the fills keep the fraction, as with 63.4.
    PetState& p = services.petState;
    p.exp = 12345.9;
    p.moodLevel = 99.722222222222;
    p.energy = 63.4;
    p.money = 250.7;
    p.bigMoney = 3;
    build();
    EXPECT_EQ(hud.expText->text(), "EXP: 12345 /stranger");
    EXPECT_EQ(hud.moodText->text(), "Mood: 99/100");
    EXPECT_EQ(hud.energyText->text(), "Energy: 63/100");
    EXPECT_EQ(hud.moneyText->text(), "250");
    EXPECT_EQ(hud.bigMoneyText->text(), "3");
    EXPECT_NEAR(hud.expBar->width(), 100, 1e-9) << "the number is not capped, its fill stops at the frame";
    EXPECT_NEAR(hud.moodBar->width(), 99.722222222222, 1e-9);
    EXPECT_NEAR(hud.energyBar->width(), 63.4, 1e-9);
    for (const ShadowText* t : {hud.expText, hud.moodText, hud.energyText, hud.moneyText, hud.bigMoneyText})
        EXPECT_EQ(t->size(), 10);
}

TEST_F(StatsFixture, NegativeFractionDrawsAnEmptyFill) {
    build();
    services.petState.moodLevel = 10;
    // 10 - 30 = -20, since a negative gain has no floor. The text shows that number and the width
    // stops at 0.
    services.popupPlus(-30, 0, 0, 0);
    EXPECT_EQ(hud.moodBar->width(), 0);
    EXPECT_EQ(hud.moodText->text(), "Mood: -20/100");
}

// Experience has no upper bound and a gift's negative effect can push a stat below zero until the next
// decay run: whatever the numbers, each fill is drawn inside its frame, while the texts show them.
TEST_F(StatsFixture, EveryFillStaysInsideItsFrame) {
    build();
    // Member pointers tie a stat to its refresh method, fill and frame, so the same checks run
    // over the three bars. A new bar needs one more row.
    const struct {
        const char* name;
        double PetState::*stat;
        void (StatusBar::*refresh)();
        platform::Rect* Hud::*fill;
        platform::Image* Hud::*frame;
    } rows[] = {
        {"experience", &PetState::exp, &StatusBar::refreshExp, &Hud::expBar, &Hud::emptyBar1},
        {"mood", &PetState::moodLevel, &StatusBar::refreshMood, &Hud::moodBar, &Hud::emptyBar2},
        {"energy", &PetState::energy, &StatusBar::refreshEnergy, &Hud::energyBar, &Hud::emptyBar3},
    };
    // NaN fails any ordered comparison, so a clamp that lets it through is caught by the width
    // checks below. Infinity and 1e300 test the upper limit far beyond real play.
    const double values[] = {56000, 1e300, std::numeric_limits<double>::infinity(), -250,
                             std::numeric_limits<double>::quiet_NaN()};
    for (const auto& row : rows) {
        for (const double value : values) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(value));
            // Written straight into the record, past the gain and loss rules, so that the refresh
            // method alone has to keep the fill in range.
            services.petState.*row.stat = value;
            (statusBar.*row.refresh)();
            const platform::Rect& fill = *(hud.*row.fill);
            EXPECT_GE(fill.width(), 0);
            EXPECT_LE(fill.width(), StatusBar::fillLength);
            double fl = 0, ft = 0, fr = 0, fb = 0, l = 0, t = 0, r = 0, b = 0;
            ASSERT_TRUE((hud.*row.frame)->worldBounds(l, t, r, b));
            // A fill may report no bounds, for instance when it is empty. The two width checks
            // above still cover that case.
            if (fill.worldBounds(fl, ft, fr, fb)) {
                EXPECT_GE(fl, l);
                EXPECT_LE(fr, r);
            }
        }
    }
    // The loop leaves NaN in exp, so a real number is needed before the text can be checked.
    services.petState.exp = 56000;
    statusBar.refreshExp();
    EXPECT_EQ(hud.expText->text(), "EXP: 56000 /stranger") << "the number itself stays uncapped";
}

// Rows top left one under the other, wallet top right with each icon right of its text, all on screen.
TEST_F(StatsFixture, StatusBarAndWalletLayout) {
    services.petState.exp = 10000;  // full fills
    services.petState.moodLevel = 100;
    services.petState.energy = 100;
    build();
    struct Box {
        double l = 0, t = 0, r = 0, b = 0;
    };
    // Uses EXPECT because ASSERT macros return without a value and do not compile in a lambda that
    // returns a Box. If there are no bounds, the failure is recorded and the box keeps its zeros.
    const auto box = [](const platform::Node* n) {
        Box b;
        EXPECT_TRUE(n->worldBounds(b.l, b.t, b.r, b.b));
        return b;
    };
    const platform::Image* frames[] = {hud.emptyBar1, hud.emptyBar2, hud.emptyBar3};
    const platform::Rect* fills[] = {hud.expBar, hud.moodBar, hud.energyBar};
    const platform::Image* icons[] = {hud.expIcon, hud.moodIcon, hud.energyIcon};
    // Starting at 0 also checks that the first row does not stick out above the screen.
    double lastBottom = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Box f = box(frames[i]);
        EXPECT_NEAR(f.r - f.l, 104, 1e-9);
        EXPECT_NEAR(f.b - f.t, 14, 1e-9);
        // The small allowance lets rows touch exactly despite floating-point rounding.
        EXPECT_GE(f.t, lastBottom - 1e-9) << "rows one under the other";
        lastBottom = f.b;
        const Box fill = box(fills[i]);
        EXPECT_NEAR(fill.r - fill.l, 100, 1e-9);
        EXPECT_GE(fill.l, f.l);
        EXPECT_LE(fill.r, f.r);
        const Box icon = box(icons[i]);
        EXPECT_LT(icon.l, f.l + 10) << "icon at the row's left end";
        EXPECT_GE(icon.l, 0);
        EXPECT_LT(f.r, 160) << "top left";
    }
    const Box money = box(hud.moneyText), bigMoney = box(hud.bigMoneyText);
    const Box moneyIcon = box(hud.moneyIcon), bigMoneyIcon = box(hud.bigMoneyIcon);
    EXPECT_LE(money.b, bigMoney.t + 1e-9) << "coins above premium coins";
    EXPECT_LE(money.r, moneyIcon.l);
    EXPECT_LE(bigMoney.r, bigMoneyIcon.l);
    EXPECT_NEAR(moneyIcon.r - moneyIcon.l, 12.5, 1e-9);
    EXPECT_LE(moneyIcon.r, 320);
    EXPECT_GT(money.l, 160) << "top right";
    // The wallet is its own group, above the status group.
    const auto& stage = app().engine().stage();
    // A higher child index is drawn later, so this order keeps the wallet above the status rows.
    EXPECT_LT(stage.indexOf(*hud.statusGroup), stage.indexOf(*hud.moneyGroup));
    EXPECT_EQ(hud.moneyText->parent(), hud.moneyGroup);
    EXPECT_EQ(hud.expIcon->parent(), hud.statusGroup);
}

// --- Badges ---------------------------------------------------------------------------------------------

TEST_F(StatsFixture, BadgeGrowsFadesAndIsGoneAfter1600ms) {
    popup::Badge badge(app().engine(), "exp", "2");
    badge.place(50, 60);
    badge.pop();
    platform::Group* g = badge.group();
    ASSERT_NE(g, nullptr);
    // The badge starts at a twentieth of its size and reaches full scale after 300 ms.
    EXPECT_EQ(g->xScale, 0.05);
    app().wait(300);
    EXPECT_DOUBLE_EQ(g->xScale, 1);
    EXPECT_DOUBLE_EQ(g->yScale, 1);
    app().wait(1000);  // 1300 ms
    EXPECT_DOUBLE_EQ(g->alpha, 1);
    app().wait(150);
    // At 1450 ms the badge is halfway through the fade that runs from 1300 to 1600 ms. The
    // tolerance of 0.06 equals 18 ms of that fade, which leaves room for frame steps.
    EXPECT_NEAR(g->alpha, 0.5, 0.06);
    EXPECT_EQ(badge.group(), g);
    app().wait(150);  // 1600 ms
    // The badge drops its group by itself when the fade ends. The raw pointer g must not be used
    // from here on.
    EXPECT_EQ(badge.group(), nullptr);
    // The stage can be expected empty because this test does not call build(), so the badge was
    // its only content.
    EXPECT_TRUE(app().engine().stage().children().empty());
    badge.destroy();  // after its fade: nothing left to do
}

TEST_F(StatsFixture, BadgeDestroyIsSafeTwiceAndStopsItsFade) {
    popup::Badge badge(app().engine(), "levelup", "lover");
    badge.pop();
    badge.destroy();
    badge.destroy();
    EXPECT_TRUE(app().engine().stage().children().empty());
    // Waits past the 1600 ms of a full badge life, so a completion still pending after destroy()
    // would run within the test.
    app().wait(2000);  // the fade's completion must not touch the removed group
    EXPECT_TRUE(app().engine().stage().children().empty());
}

TEST_F(StatsFixture, BadgesAreDrawnOverEverythingThatExists) {
    build();
    services.popupPlus(5, 2, 100, 100);
    const auto& stage = app().engine().stage();
    EXPECT_GT(stage.indexOf(*stage.children().back()), stage.indexOf(*hud.moneyGroup));
    // The gain of 2 leaves exp far below the first threshold of 500, so no level-up badge adds to
    // the count.
    EXPECT_EQ(stage.children().size(), 4U) << "status group, wallet, two badges";
}

}  // namespace
}  // namespace suzu
