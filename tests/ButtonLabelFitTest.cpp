// Every labelled button of the game, in every language and at both content scales: the label's drawn
// ink, found as the pixels that change when the label is hidden, lies inside the button's face with
// its margin and is centred there; texts that no table holds today fit too. Depends on the game on the headless backend, SDL2_image (to read
// the screenshots) and the button faces of the menus.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "GameFixture.h"
#include "LanguageParam.h"
#include "menus/ButtonFaces.h"
#include "platform/headless/TempDir.h"
#include "scene/Languages.h"
#include "scene/MenuTables.h"
#include "support/CaseName.h"
#include "support/Headless.h"

using suzu::test::GameFixture;
using suzu::test::Saved;
namespace platform = suzu::platform;

namespace {

constexpr std::int64_t kNow = 1'700'000'000;
constexpr double kSlideMs = 400;
// How far the ink seen may stray, in points, besides one pixel of anti-aliased fringe on each side:
// from the label box (the face less its margin of 3 points on a 25-point button), and from its centre
// (where half a pixel more goes to drawing on whole pixels).
constexpr double kOutside = 0.5;
constexpr double kOffCentre = 0.5;
constexpr double kReach = 3;  // points around a button's picture
constexpr int kInkDifference = 40;  // summed over the three channels: a changed pixel, not noise

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    int at(int x, int y, int channel) const {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(channel)];
    }
};

Pixels shoot(GameFixture& f, const std::filesystem::path& png) {
    f.app().sim().screenshot(png);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(png.string().c_str()), SDL_FreeSurface);
    if (!loaded) return {};
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    Pixels out{rgba->w, rgba->h, {}};
    out.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<ptrdiff_t>(rgba->w) * 4,
                  out.rgba.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    return out;
}

// A labelled button as the screen shows it: its picture and its label texts (a shadowed label has two).
struct Shown {
    std::string name;
    const platform::Image* picture = nullptr;
    std::vector<platform::Text*> labels;
};

Shown shownButton(platform::Engine& engine, const std::string& name) {
    Shown out{name, nullptr, {}};
    auto* group = dynamic_cast<platform::Group*>(engine.find(name));
    if (group == nullptr) return out;
    for (const auto& child : group->children()) {
        if (child->kind() == platform::NodeKind::Image && child->visible && out.picture == nullptr)
            out.picture = static_cast<const platform::Image*>(child.get());
        if (child->kind() == platform::NodeKind::Text) out.labels.push_back(static_cast<platform::Text*>(child.get()));
    }
    return out;
}

// The screens that show the labelled buttons, each with the names of the buttons it shows.
struct Screen {
    const char* name;
    Saved saved;
    std::function<void(GameFixture&)> open;
    std::vector<std::string> buttons;
};

std::vector<std::string> cakeButtons(std::initializer_list<std::pair<int, const char*>> parts) {
    std::vector<std::string> out;
    for (const auto& [cake, part] : parts) out.push_back("cake:" + std::to_string(cake) + ":" + part);
    return out;
}

std::vector<Screen> screens() {
    std::vector<std::string> gifts;
    for (const auto& gift : suzu::menus::kGifts) {
        gifts.push_back("gift:" + std::string(gift.key) + ":use");
        gifts.push_back("gift:" + std::string(gift.key) + ":buy");
    }
    std::vector<std::string> languages;
    for (const suzu::Language& l : suzu::gameLanguages) languages.push_back("language:" + std::string(l.key));
    const auto openWith = [](const char* button) {
        return [button](GameFixture& f) {
            f.app().tap(button);
            f.app().wait(kSlideMs);
        };
    };
    return {
        {"cake shop, making",
         {{"cakeInMade.data", "1"}, {"cakeReady.data", "0"}, {"remainTime.data", "100"}},
         [openWith](GameFixture& f) {
             openWith("cakeButton")(f);
             f.services().changeButtonsAlpha(0, 1);  // the other rows' MAKE at full strength
         },
         cakeButtons({{1, "instant"}, {1, "cancel"}, {2, "make"}, {6, "make"}})},
        {"cake shop, ready",
         {{"cakeInMade.data", "1"}, {"cakeReady.data", "1"}},
         openWith("cakeButton"),
         cakeButtons({{1, "sell"}, {3, "make"}})},
        {"language menu", {}, openWith("settingButton"), languages},
        {"gift menu", {}, openWith("giftButton"), gifts},
    };
}

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

using FitCase = std::tuple<suzu::Language, int>;

class ButtonLabelFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ButtonLabelFitTest, EveryLabelIsCentredInsideItsFaceWithAMargin) {
    const auto& [language, scale] = GetParam();
    platform::headless::TempDir shots("suzu-label-fit");
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.name);
        Saved saved = screen.saved;
        saved["language.data"] = std::string(language.key);
        platform::headless::SimOptions options;
        options.scale = scale;
        GameFixture f(saved, kNow, options);
        f.app().wait(1000);
        screen.open(f);

        std::vector<Shown> buttons;
        for (const std::string& name : screen.buttons) {
            buttons.push_back(shownButton(f.app().engine(), name));
            ASSERT_NE(buttons.back().picture, nullptr) << name << " is not shown";
            ASSERT_FALSE(buttons.back().labels.empty()) << name << " has no label";
        }
        const Pixels with = shoot(f, shots.path() / "with.png");
        for (Shown& b : buttons)
            for (platform::Text* label : b.labels) label->visible = false;
        const Pixels without = shoot(f, shots.path() / "without.png");
        ASSERT_GT(with.width, 0);
        ASSERT_EQ(with.width, without.width);

        for (const Shown& b : buttons) {
            const std::string text = b.labels.back()->text();
            double left = 0, top = 0, right = 0, bottom = 0;
            ASSERT_TRUE(b.picture->worldBounds(left, top, right, bottom));
            const double cx = (left + right) / 2, cy = (top + bottom) / 2;
            const suzu::menus::LabelBox box = suzu::menus::labelBox(b.picture->path(), right - left, bottom - top);
            // The ink is looked for beyond the picture, so that a label that overflows is seen, but not
            // as far as the next button's label (the gift menu's stand 2 points apart).
            const double reach = kReach;
            Ink ink;
            const int x0 = std::max(0, static_cast<int>((left - reach) * scale));
            const int x1 = std::min(with.width, static_cast<int>(std::ceil((right + reach) * scale)));
            const int y0 = std::max(0, static_cast<int>((top - reach) * scale));
            const int y1 = std::min(with.height, static_cast<int>(std::ceil((bottom + reach) * scale)));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    int d = 0;
                    for (int c = 0; c < 3; ++c) d += std::abs(with.at(x, y, c) - without.at(x, y, c));
                    if (d < kInkDifference) continue;
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
                }
            }
            ASSERT_TRUE(ink.any()) << b.name << " \"" << text << "\" draws nothing";
            // In points about the button's centre.
            const double inkLeft = ink.left / static_cast<double>(scale) - cx;
            const double inkRight = (ink.right + 1) / static_cast<double>(scale) - cx;
            const double inkTop = ink.top / static_cast<double>(scale) - cy;
            const double inkBottom = (ink.bottom + 1) / static_cast<double>(scale) - cy;
            const double slack = kOutside + 1.0 / scale;
            const double offCentre = kOffCentre + 0.55 / scale;
            EXPECT_GE(inkLeft, box.left - slack) << b.name << " \"" << text << "\" runs out on the left";
            EXPECT_LE(inkRight, box.right + slack) << b.name << " \"" << text << "\" runs out on the right";
            EXPECT_GE(inkTop, box.top - slack) << b.name << " \"" << text << "\" stands too tall";
            EXPECT_LE(inkBottom, box.bottom + slack) << b.name << " \"" << text << "\" sits too low (ink " << inkTop << " to " << inkBottom << ", box " << box.top << " to " << box.bottom << ")";
            EXPECT_NEAR((inkTop + inkBottom) / 2, (box.top + box.bottom) / 2, offCentre)
                << b.name << " \"" << text << "\" is not centred up and down";
            EXPECT_NEAR((inkLeft + inkRight) / 2, (box.left + box.right) / 2, offCentre)
                << b.name << " \"" << text << "\" is not centred across";
        }
    }
}

std::string fitCaseName(const ::testing::TestParamInfo<FitCase>& info) {
    return std::string(std::get<0>(info.param).key) + "AtScale" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScales, ButtonLabelFitTest,
                         ::testing::Combine(::testing::ValuesIn(suzu::gameLanguages), ::testing::Values(1, 2)),
                         fitCaseName);

// Texts no table holds today (a translation may bring any): the fit stays finite and inside the face.
struct OddLabel {
    const char* name;
    const char* text;
    const char* lang;
};

const OddLabel kOddLabels[] = {
    {"empty", "", "en"},
    {"spaces only", "   ", "en"},
    {"one narrow letter", "i", "en"},
    {"a long Korean sentence", "\xEC\x9D\xB4\xEA\xB2\x83\xEC\x9D\x80 \xEB\xA7\xA4\xEC\x9A\xB0 \xEA\xB8\xB4 "
                               "\xEB\xB2\x84\xED\x8A\xBC \xEC\x9D\xB4\xEB\xA6\x84\xEC\x9E\x85\xEB\x8B\x88\xEB\x8B\xA4",
     "ko"},
    {"forty wide letters", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "en"},
    {"accents above and below", "\xC3\x85\xC3\x89g\xCC\x83\xC8\xA9", "en"},
    {"an emoji", "\xF0\x9F\x8E\x82", "ja"},
    {"a tab and a newline", "A\tB\nC", "zh-TW"},
};

class OddLabelFitTest : public ::testing::TestWithParam<OddLabel> {};

TEST_P(OddLabelFitTest, StaysFiniteAndInsideTheFace) {
    const OddLabel& c = GetParam();
    suzu::test::HeadlessApp app;
    platform::Text& label = app.engine().stage().addText(c.text, 20, c.lang);
    suzu::menus::fitLabel(label, "images/blueBtn.png", 100, 25);
    const suzu::menus::LabelBox box = suzu::menus::labelBox("images/blueBtn.png", 100, 25);
    const platform::InkBox ink = label.ink();
    EXPECT_TRUE(std::isfinite(label.xScale) && label.xScale > 0 && label.xScale <= 1) << label.xScale;
    EXPECT_EQ(label.xScale, label.yScale);
    EXPECT_TRUE(std::isfinite(label.anchorX) && std::isfinite(label.anchorY));
    EXPECT_LE(ink.width * label.xScale, box.right - box.left + 1e-9);
    EXPECT_LE(ink.height * label.yScale, box.bottom - box.top + 1e-9);
}

void PrintTo(const OddLabel& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Texts, OddLabelFitTest, ::testing::ValuesIn(kOddLabels), suzu::test::CaseName());

}  // namespace
