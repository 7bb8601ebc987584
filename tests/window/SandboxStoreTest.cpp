// The desktop's sandbox store in the real window (run under Xvfb): a coin pack bought through the
// game's coin shop shows what is bought, and buying or cancelling reports back to the game, whose
// wallet shows the credit at once. Depends on the desktop backend, the game and an X display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <SDL.h>

#include "platform/Store.h"
#include "platform/sdl/DesktopBackend.h"

namespace suzu::platform::sdl {
namespace {

constexpr int kMaxFrames = 300;  // the slides take 300 ms; 5 ms a frame gives them 1.5 s

class SandboxStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        documents_ = std::filesystem::temp_directory_path() /
                     ("suzu-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(documents_);
        std::ofstream(documents_ / "language.data") << "english";
        std::ofstream(documents_ / "money.data") << "100";
        DesktopOptions options;
        options.documents = documents_;
        backend_ = std::make_unique<DesktopBackend>(options);
        game_ = startApp(backend_->engine());
        backend_->start();
        backend_->frame();
    }
    void TearDown() override {
        game_.reset();  // the game reaches into the engine: it goes first
        backend_.reset();
        std::filesystem::remove_all(documents_);
    }
    Engine& engine() { return backend_->engine(); }

    // A click in the middle of a visible node, sent as the mouse would through the window.
    void click(const std::string& name) {
        Node* node = engine().find(name);
        ASSERT_NE(node, nullptr) << name;
        double l = 0, t = 0, r = 0, b = 0;
        ASSERT_TRUE(node->worldBounds(l, t, r, b)) << name;
        // Window to design points is a scale and a shift: read both off two points.
        const Point origin = backend_->toDesign(0, 0);
        const Point far = backend_->toDesign(1000, 1000);
        const double sx = (far.x - origin.x) / 1000, sy = (far.y - origin.y) / 1000;
        SDL_Event event{};
        event.button.windowID = SDL_GetWindowID(backend_->window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(((l + r) / 2 - origin.x) / sx);
        event.button.y = static_cast<int>(((t + b) / 2 - origin.y) / sy);
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.state = SDL_PRESSED;
        SDL_PushEvent(&event);
        backend_->frame();
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        SDL_PushEvent(&event);
        backend_->frame();
    }
    // Runs frames until the condition holds; false when it never does.
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < kMaxFrames && !done(); ++i) {
            SDL_Delay(5);
            backend_->frame();
        }
        return done();
    }
    bool settledAt(const std::string& name, double x) {
        return until([this, &name, x] {
            Node* node = engine().findAny(name);
            return node != nullptr && node->x == x;
        });
    }
    // Every text of the open overlay alert, joined by line ends; empty when none is open.
    std::string alertText() {
        Node* alert = engine().find("alert");
        if (alert == nullptr) return "";
        std::string out;
        for (const auto& child : static_cast<Group&>(*alert).children())
            if (auto* text = dynamic_cast<Text*>(child.get())) out += text->text() + "\n";
        return out;
    }
    std::string money() { return static_cast<Text*>(engine().findAny("moneyText"))->text(); }
    bool processing() { return engine().find("shop:processing") != nullptr; }

    void openCoinShop() {
        click("giftButton");
        ASSERT_TRUE(settledAt("menuPanel", 160));
        click("coinShopButton");
        ASSERT_TRUE(settledAt("coinShop", 0));
    }

    std::filesystem::path documents_;
    std::unique_ptr<DesktopBackend> backend_;
    std::shared_ptr<void> game_;
};

TEST_F(SandboxStoreTest, BuyingShowsThePackAndCreditsTheWalletAtOnce) {
    openCoinShop();
    click("shop:buy:1");
    const std::string asked = alertText();
    EXPECT_NE(asked.find("Sandbox store"), std::string::npos) << asked;
    EXPECT_NE(asked.find("suzu.packof300coins"), std::string::npos) << asked;
    EXPECT_NE(asked.find("Buy (test)"), std::string::npos) << asked;
    EXPECT_NE(asked.find("Cancel"), std::string::npos) << asked;
    EXPECT_TRUE(processing());
    EXPECT_EQ(money(), "100");

    click("alertButton1");
    EXPECT_EQ(money(), "400");
    EXPECT_FALSE(processing());
    const std::string told = alertText();
    EXPECT_NE(told.find("Transaction"), std::string::npos) << told;
    EXPECT_NE(told.find("Completed Successfully"), std::string::npos) << told;
    click("alertButton1");
    EXPECT_EQ(engine().find("alert"), nullptr);

    // The premium pack credits the second counter.
    click("shop:buy:5");
    click("alertButton1");
    EXPECT_EQ(static_cast<Text*>(engine().findAny("bigMoneyText"))->text(), "53");
}

TEST_F(SandboxStoreTest, CancellingCreditsNothingAndTheShopCanBeLeft) {
    openCoinShop();
    click("shop:buy:6");
    ASSERT_NE(alertText().find("suzu.millionaire"), std::string::npos);
    click("alertButton2");
    EXPECT_EQ(engine().find("alert"), nullptr) << "a cancel says nothing";
    EXPECT_EQ(money(), "100");
    EXPECT_FALSE(processing());
    click("shop:back");
    EXPECT_TRUE(until([this] { return engine().findAny("coinShop") == nullptr; }));
}

// A credit that could not be saved is not finished: the sandbox store, as a real one, delivers it again
// to the next coin shop, which credits it once.
TEST_F(SandboxStoreTest, ACreditThatCouldNotBeSavedComesAgainWithTheNextShopAndCountsOnce) {
    const std::filesystem::path moneyFile = documents_ / "money.data";
    std::filesystem::remove(moneyFile);
    std::filesystem::create_directory(moneyFile);
    std::ofstream(moneyFile / "keep") << "mine";
    openCoinShop();
    click("shop:buy:1");
    click("alertButton1");
    EXPECT_EQ(alertText().find("Completed Successfully"), std::string::npos) << "not told what did not happen";
    EXPECT_FALSE(processing());
    std::filesystem::remove_all(moneyFile);
    click("shop:back");
    ASSERT_TRUE(until([this] { return engine().findAny("coinShop") == nullptr; }));
    click("coinShopButton");
    ASSERT_TRUE(settledAt("coinShop", 0));
    EXPECT_NE(alertText().find("Completed Successfully"), std::string::npos) << "delivered again";
    click("alertButton1");
    std::ifstream saved(moneyFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()), "400");
    // Finished now: the next shop gets nothing again.
    click("shop:back");
    ASSERT_TRUE(until([this] { return engine().findAny("coinShop") == nullptr; }));
    click("coinShopButton");
    ASSERT_TRUE(settledAt("coinShop", 0));
    EXPECT_EQ(engine().find("alert"), nullptr);
    EXPECT_EQ(money(), "400");
}

}  // namespace
}  // namespace suzu::platform::sdl
