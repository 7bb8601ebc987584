// The software renderer's own drawing of turned, mirrored and scaled images (size-matched copies,
// shears, unblended triangles) against the image mapped pixel by pixel through its transform: they
// must agree but for resampling along edges. Depends on the renderer, SDL2 (software renderer,
// SDL_image) and the engine's display list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "RenderSupport.h"
#include "support/CaseName.h"

namespace suzu::platform {
namespace {

using testing::Canvas;
using testing::FontBackend;
using testing::Rgba;

constexpr int kImageW = 120;  // pixels; drawn at this many points, so that scale 1 resamples nothing
constexpr int kImageH = 80;

// Each quarter its own colour, so that a mirrored or wrongly turned image shows as a quarter's
// worth of wrong pixels rather than an edge's; a transparent notch in the top left corner and a
// half-transparent strip along the bottom check that blending survives the copies.
void writePattern(const std::filesystem::path& file) {
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, kImageW, kImageH, 32, SDL_PIXELFORMAT_RGBA32));
    const std::array<SDL_Color, 4> quarters{
        {{230, 30, 30, 255}, {30, 200, 40, 255}, {40, 60, 230, 255}, {240, 220, 40, 255}}};
    for (int y = 0; y < kImageH; ++y) {
        for (int x = 0; x < kImageW; ++x) {
            SDL_Color c = quarters[static_cast<size_t>((y >= kImageH / 2 ? 2 : 0) + (x >= kImageW / 2 ? 1 : 0))];
            if (x < 16 && y < 16) c.a = 0;
            if (y >= kImageH - 6) c.a = 128;
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  static_cast<ptrdiff_t>(y) * surface->pitch);
            row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    ASSERT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << IMG_GetError();
}

struct BlitCase {
    const char* name;
    double groupRotation, groupXScale, groupYScale;
    double rotation, xScale, yScale;
    double alpha;
};

const BlitCase kBlitCases[] = {
    {"plain", 0, 1, 1, 0, 1, 1, 1},
    {"scaled up unevenly", 0, 1, 1, 0, 1.5, 2, 1},
    {"scaled down", 0, 1, 1, 0, 0.6, 0.7, 1},
    {"mirrored", 0, 1, 1, 0, -1, 1, 1},
    {"upside down", 0, 1, 1, 0, 1, -1, 1},
    {"half turn", 0, 1, 1, 180, 1, 1, 1},
    {"a small turn", 3.6, 1, 1, 0, 1, 1, 1},
    {"a tiny turn", 0.9, 1, 1, 0, 1, 1, 1},
    {"turned 30 degrees, half transparent", 30, 1, 1, 0, 1, 1, 0.5},
    {"turned 45 degrees", 0, 1, 1, 45, 1.2, 1.2, 1},
    {"a quarter turn back", -90, 1, 1, 0, 1, 1, 1},
    {"mirrored and unevenly scaled in a turned group", 20, 1, 1, 0, -1.3, 0.8, 1},
    {"mirrored both ways in a turned, scaled group", -3.6, 0.98, 1.1, 0, -0.5, -0.5, 0.8},
    {"turned past a quarter in a mirrored group", 100, -1, 1, 15, 1, 1.4, 1},
    {"skewed: turned inside an unevenly scaled group", 0, 2, 0.7, 25, 1, 1, 1},
};

class SoftwareBlitTest : public ::testing::TestWithParam<BlitCase> {
protected:
    void SetUp() override {
        // One folder per process: the test runner starts every case as its own process, in parallel.
        assets_ = std::filesystem::temp_directory_path() / ("suzu-blit-" + std::to_string(::getpid()) + "-" +
                                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(assets_ / "images");
        writePattern(assets_ / "images/pattern.png");
    }
    void TearDown() override { std::filesystem::remove_all(assets_); }

    // The image as the transform says: each pixel's centre mapped back into the image, the nearest
    // image pixel blended over black.
    void drawIdeal(const Image& image, SDL_Surface* out) {
        SdlPtr<SDL_Surface> pattern(IMG_Load((assets_ / "images/pattern.png").c_str()));
        SdlPtr<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(pattern.get(), SDL_PIXELFORMAT_RGBA32, 0));
        const Affine toImage = image.worldTransform().inverse();
        const double alpha = image.worldAlpha();
        for (int y = 0; y < out->h; ++y) {
            auto* row = reinterpret_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
            for (int x = 0; x < out->w; ++x) {
                const Point p = toImage.apply({x + 0.5, y + 0.5});
                const double u = p.x / image.width() * kImageW;
                const double v = p.y / image.height() * kImageH;
                Uint8* o = row + static_cast<ptrdiff_t>(x) * 4;
                o[0] = o[1] = o[2] = 0;
                o[3] = 255;
                if (u < 0 || v < 0 || u >= kImageW || v >= kImageH) continue;
                const Uint8* t = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(v) * rgba->pitch +
                                 static_cast<ptrdiff_t>(u) * 4;
                const double a = t[3] / 255.0 * alpha;
                for (int i = 0; i < 3; ++i) o[i] = static_cast<Uint8>(std::lround(t[i] * a));
            }
        }
    }

    FontBackend backend_;
    Engine engine_{backend_};
    std::filesystem::path assets_;
};

TEST_P(SoftwareBlitTest, DrawsTheImageWhereItsTransformPutsIt) {
    const BlitCase& c = GetParam();
    Group& group = engine_.stage().addGroup();
    group.x = 160;
    group.y = 240;
    group.rotation = c.groupRotation;
    group.xScale = c.groupXScale;
    group.yScale = c.groupYScale;
    Image& image = group.addImage("images/pattern.png", kImageW, kImageH);
    image.x = 12;
    image.y = -7;
    image.rotation = c.rotation;
    image.xScale = c.xScale;
    image.yScale = c.yScale;
    image.alpha = c.alpha;

    Canvas drawn;
    Renderer renderer(drawn.renderer(), backend_.fonts, assets_, 1);
    renderer.draw(engine_);
    renderer.draw(engine_);  // the second frame draws from the copies the first one made
    Canvas reference;
    drawIdeal(image, reference.surface());

    // The two round edges to pixels differently, so an edge may land a pixel off: a pixel is wrong
    // when no pixel of the other drawing within one pixel of it has its colour. A turn mistaken
    // or a quarter mirrored shows as whole edges and quarters of wrong pixels.
    const auto near = [](Rgba a, Rgba b) {
        return std::abs(a.r - b.r) <= 60 && std::abs(a.g - b.g) <= 60 && std::abs(a.b - b.b) <= 60;
    };
    const auto missing = [&](const Canvas& from, const Canvas& in, int x, int y) {
        const Rgba p = from.at(x, y);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (near(p, in.at(std::clamp(x + dx, 0, 319), std::clamp(y + dy, 0, 479)))) return false;
            }
        }
        return true;
    };
    int covered = 0;
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Rgba b = reference.at(x, y);
            covered += b.r + b.g + b.b > 60 ? 1 : 0;
            wrong += missing(drawn, reference, x, y) || missing(reference, drawn, x, y) ? 1 : 0;
        }
    }
    const double xScale = std::abs(c.xScale * c.groupXScale);
    const double yScale = std::abs(c.yScale * c.groupYScale);
    const double width = kImageW * xScale;
    const double height = kImageH * yScale;
    // Resampled to another size or turned (filtered), the drawing blends neighbouring colours
    // along every border (the outline, the lines between quarters, the notch's and the strip's
    // edges), where the exact mapping takes the nearest pixel: up to half of those border pixels
    // may differ.
    const double turn = std::fmod(std::abs(c.groupRotation + c.rotation), 90.0);
    const bool resampled = xScale != 1 || yScale != 1 || (turn > 1e-9 && turn < 90 - 1e-9);
    const double borders = 3 * (width + height) + width + 2 * 16 * std::max(xScale, yScale);
    const double allowed = resampled ? borders / 2 : 0.002 * width * height;
    EXPECT_GT(covered, width * height / 2) << c.name;
    EXPECT_LE(wrong, allowed) << c.name << ": " << wrong << " of " << covered << " pixels wrong";
}

INSTANTIATE_TEST_SUITE_P(Transforms, SoftwareBlitTest, ::testing::ValuesIn(kBlitCases));

}  // namespace
}  // namespace suzu::platform

namespace suzu::platform {
namespace {

// A turned image's edges are filtered: each edge pixel is about as bright as the share of it that
// the turned image covers. A stair-stepped edge shows each pixel fully lit or dark, half a pixel's
// worth wrong along the whole edge.
struct EdgeCase {
    const char* name;
    double degrees;
    int contentScale;
};

const EdgeCase kEdgeCases[] = {
    {"an eyebrow's 15 degrees", 15, 1}, {"an eyebrow's 15 degrees at content scale 2", -15, 2},
    {"the head's sway", 3.6, 1},        {"the head's sway at content scale 2", -3.6, 2},
    {"the towel's flap", 25, 1},        {"the towel's flap at content scale 2", 25, 2},
};

class TurnedEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(TurnedEdgeTest, EdgesAreFilteredNotStairStepped) {
    const EdgeCase& c = GetParam();
    constexpr int kW = 110;  // points
    constexpr int kH = 70;
    constexpr SDL_Color kFill{240, 200, 60, 255};
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("suzu-edge-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "images");
    for (int scale : {1, 2}) {
        SdlPtr<SDL_Surface> surface(
            SDL_CreateRGBSurfaceWithFormat(0, kW * scale, kH * scale, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, kFill.r, kFill.g, kFill.b, kFill.a));
        ASSERT_EQ(
            IMG_SavePNG(surface.get(), (assets / (scale == 1 ? "images/solid.png" : "images/solid@2x.png")).c_str()),
            0);
    }
    FontBackend backend;
    Engine engine(backend);
    Image& image = engine.stage().addImage("images/solid.png", kW, kH);
    image.x = 150.3;  // off the pixel grid
    image.y = 220.6;
    image.rotation = c.degrees;

    const int scale = c.contentScale;
    // Blended straight into a surface the renderer knows, and through SDL's blits where it does not.
    for (const bool intoSurface : {false, true}) {
        Canvas drawn(scale);
        Renderer renderer(drawn.renderer(), backend.fonts, assets, scale, intoSurface ? drawn.surface() : nullptr);
        renderer.draw(engine);
        renderer.draw(engine);

        // The exact image: the share of each pixel inside the turned box, from 8 x 8 samples a pixel.
        const Affine toImage = image.worldTransform().inverse();
        constexpr int kSamples = 8;
        double worst = 0;
        double edgeError = 0;
        int edgePixels = 0;
        for (int y = 0; y < 480 * scale; ++y) {
            for (int x = 0; x < 320 * scale; ++x) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const Point p =
                            toImage.apply({(x + (sx + 0.5) / kSamples) / scale, (y + (sy + 0.5) / kSamples) / scale});
                        inside += p.x >= 0 && p.x < kW && p.y >= 0 && p.y < kH ? 1 : 0;
                    }
                }
                const double share = static_cast<double>(inside) / (kSamples * kSamples);
                const double lit = drawn.at(x, y).r / static_cast<double>(kFill.r);
                const double error = std::abs(lit - share);
                worst = std::max(worst, error);
                if (share > 0 && share < 1) {
                    edgeError += error;
                    ++edgePixels;
                }
            }
        }
        ASSERT_GT(edgePixels, 100) << c.name;
        EXPECT_LE(worst, 0.3) << c.name << (intoSurface ? ", into the surface" : ", through SDL");
        EXPECT_LE(edgeError / edgePixels, 0.1) << c.name << (intoSurface ? ", into the surface" : ", through SDL");
    }
    std::filesystem::remove_all(assets);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedEdgeTest, ::testing::ValuesIn(kEdgeCases), test::CaseName{});

}  // namespace
}  // namespace suzu::platform
