// The bath towel covers her from chest to thigh: in the towel costume, at both content scales, at rest,
// while she breathes and sways and while a stroke swings the towel's flap to either side, not one pixel
// of what is worn beneath it (the swim briefs of the torso, navy) shows. Depends on the game on the
// headless backend and SDL2_image (to read the screenshots).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "GameFixture.h"
#include "platform/headless/TempDir.h"
#include "support/CaseName.h"

using suzu::test::GameFixture;

namespace {

// The briefs' cloth and outline (art/torso.svg, drawn by tools/rig-preview-art.py), and how near a
// pixel must come to either to count as showing: anti-aliasing mixes them with skin and towel.
struct Rgb {
    int r, g, b;
};
constexpr Rgb kBriefs[] = {{0x4d, 0x56, 0x77}, {0x3a, 0x41, 0x60}};
constexpr int kNear = 24;
// Where her hips and thighs stand in the towel costume, in points, above the toolbar.
constexpr int kLeft = 70, kRight = 250, kTop = 300, kBottom = 424;

struct Moment {
    const char* name;
    std::function<void(GameFixture&)> play;
};

const Moment kMoments[] = {
    {"at rest", [](GameFixture& f) { f.app().wait(1000); }},
    {"breathing in", [](GameFixture& f) { f.app().wait(2300); }},
    {"breathing out", [](GameFixture& f) { f.app().wait(3700); }},
    {"a stroke far to the left",
     [](GameFixture& f) {
         f.app().wait(1000);
         f.app().press(160, 330);
         f.app().move(20, 330);
         f.app().wait(500);
     }},
    {"a stroke far to the right",
     [](GameFixture& f) {
         f.app().wait(1000);
         f.app().press(160, 330);
         f.app().move(300, 330);
         f.app().wait(500);
     }},
    {"a stroke low down", [](GameFixture& f) {
         f.app().wait(1000);
         f.app().press(160, 300);
         f.app().move(160, 470);
         f.app().wait(500);
     }}};

using CoverCase = std::tuple<Moment, int>;

class TowelCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(TowelCoverTest, NothingBeneathTheTowelShows) {
    const auto& [moment, scale] = GetParam();
    suzu::platform::headless::SimOptions options;
    options.scale = scale;
    GameFixture f({}, 1'700'000'000, options);
    f.app().call("changeScene", {std::string("bathroom")});
    f.app().call("changeToTowel");
    moment.play(f);
    suzu::platform::headless::TempDir dir("suzu-towel");
    const auto png = dir.path() / "towel.png";
    f.app().sim().screenshot(png);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(png.string().c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    int showing = 0;
    int firstX = -1, firstY = -1;
    for (int y = kTop * scale; y < kBottom * scale; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = kLeft * scale; x < kRight * scale; ++x) {
            const Uint8* p = row + static_cast<ptrdiff_t>(x) * 4;
            for (const Rgb& c : kBriefs) {
                if (std::abs(p[0] - c.r) <= kNear && std::abs(p[1] - c.g) <= kNear && std::abs(p[2] - c.b) <= kNear) {
                    if (showing++ == 0) firstX = x, firstY = y;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(showing, 0) << "pixels of the briefs show, the first at (" << firstX << ", " << firstY << ") px";
}

std::string coverName(const ::testing::TestParamInfo<CoverCase>& info) {
    std::string out;
    for (const char* p = std::get<0>(info.param).name; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)) != 0) out += *p;
    return out + "AtScale" + std::to_string(std::get<1>(info.param));
}

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

INSTANTIATE_TEST_SUITE_P(Moments, TowelCoverTest, ::testing::Combine(::testing::ValuesIn(kMoments), ::testing::Values(1, 2)),
                         coverName);

}  // namespace
