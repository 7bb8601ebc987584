// Touch dispatch: the topmost visible object with a handler first, then down the stack until one
// reports the touch handled, then the screen-wide handler; hidden objects take nothing, alpha 0 does.
// Depends on: the engine core, tests/support/Headless.h.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/TouchAreas.h"
#include "support/CaseName.h"
#include "support/Headless.h"

namespace suzu::platform {
namespace {

// Two overlapping squares: `low` covers 50..150, `high` (in group `grp`, above it) 70..170.
struct TouchCase {
    const char* name;
    Point point;
    bool lowHandles = true;
    bool highHandles = true;
    bool highHasHandler = true;
    bool highVisible = true;
    bool groupVisible = true;
    double highAlpha = 1;
    bool groupHasHandler = false;  // which reports unhandled
    const char* expected;          // who was asked, in order
};

const std::vector<TouchCase> kTouchCases = {
    {.name = "topmost takes an overlapping touch", .point = {110, 110}, .expected = "high"},
    {.name = "unhandled goes down the stack", .point = {110, 110}, .highHandles = false, .expected = "high low"},
    {.name = "nothing handled reaches the screen",
     .point = {110, 110},
     .lowHandles = false,
     .highHandles = false,
     .expected = "high low screen"},
    {.name = "a touch on no object reaches the screen", .point = {300, 400}, .expected = "screen"},
    {.name = "only the object under the point is asked",
     .point = {60, 60},
     .lowHandles = false,
     .expected = "low screen"},
    {.name = "a hidden object takes no touch", .point = {110, 110}, .highVisible = false, .expected = "low"},
    {.name = "children of a hidden group take no touch", .point = {110, 110}, .groupVisible = false, .expected = "low"},
    {.name = "alpha 0 still takes the touch", .point = {110, 110}, .highAlpha = 0, .expected = "high"},
    {.name = "an object without a handler lets the touch through",
     .point = {110, 110},
     .highHasHandler = false,
     .expected = "low"},
    {.name = "a group is asked after its children",
     .point = {110, 110},
     .highHandles = false,
     .groupHasHandler = true,
     .expected = "high grp low"},
    {.name = "a group is asked only when a child is under the point",
     .point = {60, 60},
     .groupHasHandler = true,
     .expected = "low"},
};

class TouchOrderTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchOrderTest, AsksTopDownUntilHandled) {
    const TouchCase& c = GetParam();
    test::HeadlessApp app;
    Engine& engine = app.engine();
    std::string asked;
    const auto handler = [&asked](const char* who, bool handles) {
        return [&asked, who, handles](const Touch&) {
            asked += asked.empty() ? who : std::string(" ") + who;
            return handles;
        };
    };
    Rect& low = engine.stage().addRect(100, 100);
    low.x = low.y = 100;
    low.onTouch = handler("low", c.lowHandles);
    Group& group = engine.stage().addGroup();
    group.visible = c.groupVisible;
    if (c.groupHasHandler) {
        group.onTouch = handler("grp", false);
    }
    Rect& high = group.addRect(100, 100);
    high.x = high.y = 120;
    high.visible = c.highVisible;
    high.alpha = c.highAlpha;
    if (c.highHasHandler) {
        high.onTouch = handler("high", c.highHandles);
    }
    engine.onScreenTouch(handler("screen", true));

    app.press(c.point.x, c.point.y);
    EXPECT_EQ(asked, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Dispatch, TouchOrderTest, ::testing::ValuesIn(kTouchCases), test::CaseName());

class TouchTest : public ::testing::Test {
protected:
    // A 100-point square at (100, 100) that logs its name when asked.
    Rect& square(Group& parent, const char* name, bool handles) {
        Rect& rect = parent.addRect(100, 100);
        rect.x = rect.y = 100;
        rect.name = name;
        rect.onTouch = [this, name, handles](const Touch&) {
            log.emplace_back(name);
            return handles;
        };
        return rect;
    }
    test::HeadlessApp app;
    std::vector<std::string> log;
};

TEST_F(TouchTest, OverlayIsAskedBeforeTheStage) {
    square(app.engine().stage(), "stage", true);
    square(app.engine().overlay(), "overlay", false);
    app.tap(100, 100);
    // The release goes to the object that took the press.
    EXPECT_EQ(log, (std::vector<std::string>{"overlay", "stage", "stage"}));
}

// A touch belongs to what took its press: a button released away from it is told to let go (Cancel)
// and never acts, and a stroke that went to the screen stays the screen's over any button.
TEST_F(TouchTest, LaterPhasesGoOnlyToWhatTookThePress) {
    struct Case {
        const char* name;
        Point press, move, release;
        const char* expected;  // who was asked, phase by phase
    };
    const Case cases[] = {
        {"pressed and released on one button", {110, 110}, {120, 120}, {130, 130}, "a a a"},
        {"a stroke ends over a button", {300, 400}, {110, 110}, {120, 120}, "screen screen screen"},
        {"pressed on one button, released on another", {110, 110}, {310, 110}, {320, 120}, "a a:cancel"},
        {"pressed on a button, released off it", {110, 110}, {300, 400}, {300, 400}, "a a:cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeadlessApp fresh;
        std::vector<std::string> asked;
        const auto button = [&](const char* name, double x) {
            Rect& rect = fresh.engine().stage().addRect(100, 100);
            rect.x = x;
            rect.y = 100;
            rect.onTouch = [&asked, name](const Touch& t) {
                asked.emplace_back(std::string(name) + (t.phase == TouchPhase::Cancel ? ":cancel" : ""));
                return true;
            };
        };
        button("a", 100);
        button("b", 300);
        fresh.engine().onScreenTouch([&asked](const Touch&) {
            asked.emplace_back("screen");
            return false;
        });
        fresh.press(c.press.x, c.press.y);
        fresh.move(c.move.x, c.move.y);
        fresh.release(c.release.x, c.release.y);
        std::string got;
        for (const auto& a : asked) got += (got.empty() ? "" : " ") + a;
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(TouchTest, AReleaseWithNoPressGoesByItsPoint) {
    square(app.engine().stage(), "stage", true);
    app.release(100, 100);
    app.press(300, 400);
    app.release(300, 400);
    app.release(100, 100);  // the touch before has ended: this one is on its own
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "stage"}));
}

TEST_F(TouchTest, HandlerSeesEveryPhaseAtItsPoint) {
    std::vector<Touch> seen;
    Rect& rect = app.engine().stage().addRect(100, 100);
    rect.x = rect.y = 100;
    rect.onTouch = [&seen](const Touch& t) {
        seen.push_back(t);
        return true;
    };
    app.press(90, 95);
    app.move(91, 96);
    app.release(92, 97);
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[0].phase, TouchPhase::Press);
    EXPECT_EQ(seen[1].phase, TouchPhase::Move);
    EXPECT_EQ(seen[2].phase, TouchPhase::Release);
    EXPECT_DOUBLE_EQ(seen[2].x, 92);
    EXPECT_DOUBLE_EQ(seen[2].y, 97);
}

// A handler that removes or hides an object further down must not have it asked (nor crash on it).
TEST_F(TouchTest, ObjectRemovedOrHiddenDuringDispatchIsSkipped) {
    Rect& bottom = square(app.engine().stage(), "bottom", true);
    Rect& middle = square(app.engine().stage(), "middle", true);
    Rect& top = app.engine().stage().addRect(100, 100);
    top.x = top.y = 100;
    top.onTouch = [&](const Touch&) {
        log.emplace_back("top");
        middle.removeSelf();
        bottom.visible = false;
        return false;
    };
    app.engine().onScreenTouch([&](const Touch&) {
        log.emplace_back("screen");
        return true;
    });
    app.press(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"top", "screen"}));
    EXPECT_EQ(app.engine().findAny("middle"), nullptr);
}

TEST_F(TouchTest, HandlerMayRemoveItsOwnObject) {
    Rect& below = square(app.engine().stage(), "below", true);
    Rect& self = app.engine().stage().addRect(100, 100);
    self.x = self.y = 100;
    self.onTouch = [&](const Touch&) {
        self.removeSelf();  // the handler's own closure must stay alive until it returns
        log.emplace_back("self");
        return false;
    };
    app.press(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "below"}));
    app.press(100, 100);
    EXPECT_EQ(log.back(), "below");
    EXPECT_EQ(below.parent(), &app.engine().stage());
}

TEST_F(TouchTest, ScreenHandlerRemovedIsNoLongerAsked) {
    int calls = 0;
    const ListenerId id = app.engine().onScreenTouch([&calls](const Touch&) {
        ++calls;
        return true;
    });
    app.tap(10, 10);
    app.engine().removeListener(id);
    app.frames(1);
    app.tap(10, 10);
    EXPECT_EQ(calls, 2);  // press and release of the first tap only
}

// Touch areas: controls smaller than a thumb get one of 44 points, cut half-way to a neighbour.
struct AreaCase {
    const char* name;
    // Each control: centre x, y and size w, h of its art (a rect in a group at the origin).
    std::vector<std::array<double, 4>> controls;
    std::vector<Box> areas;  // expected, in screen points
};

const AreaCase kAreaCases[] = {
    {"AloneGrowsToAThumbAboutItsCentre", {{100, 100, 20, 10}}, {{78, 78, 122, 122}}},
    {"LargerThanAThumbKeepsItsArt", {{100, 100, 80, 60}}, {{60, 70, 140, 130}}},
    {"SideBySideMeetHalfWay", {{100, 100, 20, 20}, {124, 100, 20, 20}}, {{78, 78, 112, 122}, {112, 78, 146, 122}}},
    {"StackedMeetHalfWay", {{100, 100, 80, 22}, {100, 124, 80, 22}}, {{60, 78, 140, 112}, {60, 112, 140, 146}}},
    // The wide one's area ends at 96, before half-way (98): the small one takes the rest to there.
    {"ALargeNeighbourLeavesWhatItDoesNotUse", {{50, 100, 92, 44}, {110, 100, 20, 20}},
     {{4, 78, 96, 122}, {96, 78, 132, 122}}},
    // Diagonal neighbours part along the axis where their arts lie further apart.
    {"DiagonalPartAlongTheWiderGap", {{100, 100, 20, 20}, {140, 110, 20, 20}},
     {{78, 78, 120, 122}, {120, 88, 162, 132}}},
    // A sheet under a button overlaps its art: neither is cut, the button still grows.
    {"AnArtOverAnotherIsNotCut", {{100, 100, 200, 200}, {100, 100, 20, 20}}, {{0, 0, 200, 200}, {78, 78, 122, 122}}},
};

class TouchAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TouchAreaTest, AreasAreAThumbOrMeetAndNeverOverlap) {
    test::HeadlessApp app;
    Group& panel = app.engine().stage().addGroup();
    std::vector<Rect*> rects;
    for (const auto& [x, y, w, h] : GetParam().controls) {
        Rect& r = panel.addRect(w, h);
        r.x = x;
        r.y = y;
        r.onTouch = [](const Touch&) { return true; };
        rects.push_back(&r);
    }
    spreadTouchAreas(panel);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Box want = GetParam().areas[i];
        const Box& got = rects[i]->touchArea;  // the rects' own coordinates: top-left of the art at 0, 0
        const double left = rects[i]->x - rects[i]->width() / 2, top = rects[i]->y - rects[i]->height() / 2;
        EXPECT_DOUBLE_EQ(got.left + left, want.left) << i;
        EXPECT_DOUBLE_EQ(got.top + top, want.top) << i;
        EXPECT_DOUBLE_EQ(got.right + left, want.right) << i;
        EXPECT_DOUBLE_EQ(got.bottom + top, want.bottom) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Spread, TouchAreaTest, ::testing::ValuesIn(kAreaCases), test::CaseName());

// A control scaled to nothing (a button at the start of its pop) has no area and cuts none from
// its neighbour.
TEST(TouchAreaSpreadTest, AControlScaledToNothingHasNoArea) {
    test::HeadlessApp app;
    Group& panel = app.engine().stage().addGroup();
    Rect& gone = panel.addRect(20, 20);
    gone.x = 124;
    gone.y = 100;
    gone.xScale = 0;
    Rect& kept = panel.addRect(20, 20);
    kept.x = 100;
    kept.y = 100;
    for (Rect* r : {&gone, &kept}) r->onTouch = [](const Touch&) { return true; };
    spreadTouchAreas(panel);
    EXPECT_TRUE(gone.touchArea.empty());
    EXPECT_DOUBLE_EQ(kept.touchArea.right - kept.touchArea.left, minimumTouchPoints);
    EXPECT_DOUBLE_EQ(kept.touchArea.bottom - kept.touchArea.top, minimumTouchPoints);
}

// A tap off the art but in the area reaches the control, one in the neighbour's area the
// neighbour, and the areas move with their panel.
TEST_F(TouchTest, ATapInATouchAreaReachesItsControlWhereverThePanelMoves) {
    Group& panel = app.engine().stage().addGroup();
    const char* names[] = {"use", "buy"};
    for (int i = 0; i < 2; ++i) {
        Group& button = panel.addGroup();
        button.name = names[i];
        button.y = 100 + 24 * i;
        button.addRect(80, 22).x = 100;
        button.onTouch = [this, name = names[i]](const Touch& t) {
            if (t.phase == TouchPhase::Release) log.emplace_back(name);
            return true;
        };
    }
    panel.x = 300;  // built off the screen, as a panel is before it slides in
    spreadTouchAreas(panel);
    panel.x = 0;
    app.tap(100, 86);   // 3 points over USE's art
    app.tap(100, 111.5);  // in the 2-point gap between the arts, on USE's side of half-way
    app.tap(100, 113);  // BUY's side
    app.tap(100, 144);  // 9 points under BUY's art
    app.tap(100, 150);  // past BUY's 44 points
    EXPECT_EQ(log, (std::vector<std::string>{"use", "use", "buy", "buy"}));
}

}  // namespace
}  // namespace suzu::platform
