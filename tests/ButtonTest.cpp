// The button control: the pressed image while a touch is down on it, onRelease only for a release on
// it (a release elsewhere lets it go), and no touch on it reaching the screen-wide handlers.
// Depends on the headless engine.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "support/Headless.h"

namespace suzu::platform {
namespace {

class ButtonTest : public testing::Test {
protected:
    void SetUp() override {
        button = &app.engine().stage().add<Button>("images/okBtn.png", "images/okBtnPressed.png", 80, 40, "OK", 12);
        button->x = 100;  // covers 60..140 x 80..120
        button->y = 100;
        button->onRelease = [this](const Touch&) { ++releases; };
        app.engine().onScreenTouch([this](const Touch& t) {
            screenTouches.push_back(t.phase);
            return true;
        });
    }
    // Which of the two images shows: the normal one is the first child, the pressed one the second.
    bool showsPressed() const { return !button->children()[0]->visible && button->children()[1]->visible; }

    test::HeadlessApp app;
    Button* button = nullptr;
    int releases = 0;
    std::vector<TouchPhase> screenTouches;
};

TEST_F(ButtonTest, PressShowsThePressedImageAndReleaseOnItActsOnce) {
    EXPECT_FALSE(showsPressed());
    app.press(100, 100);
    EXPECT_TRUE(showsPressed());
    EXPECT_EQ(releases, 0) << "a button acts on the release, never on the press";
    app.move(110, 105);
    EXPECT_TRUE(showsPressed());
    app.release(110, 105);
    EXPECT_FALSE(showsPressed());
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(screenTouches.empty()) << "the button takes every touch on it";
}

TEST_F(ButtonTest, ReleaseElsewhereDoesNotAct) {
    app.press(100, 100);
    app.move(200, 300);
    app.release(200, 300);
    EXPECT_EQ(releases, 0);
    // The touch stays the button's: the screen handlers never see it, and the button lets go.
    EXPECT_TRUE(screenTouches.empty());
    EXPECT_FALSE(showsPressed());
}

TEST_F(ButtonTest, HiddenButtonTakesNothing) {
    button->visible = false;
    app.tap(100, 100);
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(screenTouches.size(), 2U);
}

}  // namespace
}  // namespace suzu::platform
