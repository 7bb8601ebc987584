// Art: every image the game loads is built at its display size (and twice that for @2x) and shows something.
// Reads the rendered PNGs under SUZU_ASSET_ROOT with SDL2_image, the SVG sources under SUZU_SOURCE_DIR/art and
// the figure's image sizes from figure/RigTables.h.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "figure/RigTables.h"

namespace {

struct ImageSize {
    std::string_view name;  // "images/" + name + ".png"
    int width;              // points: the size the game creates the image at
    int height;
};

constexpr int kBackdropW = static_cast<int>(suzu::rig::kBackdropWidth);
constexpr int kBackdropH = static_cast<int>(suzu::rig::kBackdropHeight);

// Every image the game loads but the figure's, at the size its layout gives; the figure's parts come
// from the rig tables (allImages below).
constexpr std::array kOtherImages{
    // Backdrops fill the screen with the letterbox margins; thumbnails stand in the place grid.
    ImageSize{"classroom", kBackdropW, kBackdropH},
    ImageSize{"cakeshop", kBackdropW, kBackdropH},
    ImageSize{"nightclub", kBackdropW, kBackdropH},
    ImageSize{"countryside", kBackdropW, kBackdropH},
    ImageSize{"beach", kBackdropW, kBackdropH},
    ImageSize{"ballroom", kBackdropW, kBackdropH},
    ImageSize{"bedroom", kBackdropW, kBackdropH},
    ImageSize{"changingroom", kBackdropW, kBackdropH},
    ImageSize{"bathroom", kBackdropW, kBackdropH},
    ImageSize{"hotspring", kBackdropW, kBackdropH},
    ImageSize{"classroomThumbnail", 150, 65},
    ImageSize{"cakeshopThumbnail", 150, 65},
    ImageSize{"nightclubThumbnail", 150, 65},
    ImageSize{"countrysideThumbnail", 150, 65},
    ImageSize{"beachThumbnail", 150, 65},
    ImageSize{"ballroomThumbnail", 150, 65},
    ImageSize{"bedroomThumbnail", 150, 65},
    ImageSize{"changingroomThumbnail", 150, 65},
    ImageSize{"bathroomThumbnail", 150, 65},
    ImageSize{"hotspringThumbnail", 150, 65},
    // Status bar, wallet and feedback badges.
    ImageSize{"emptyBar", 52, 7},
    ImageSize{"expIcon", 35, 46},
    ImageSize{"moodIcon", 42, 40},
    ImageSize{"energyIcon", 26, 42},
    ImageSize{"moneyIcon", 25, 25},
    ImageSize{"bigMoneyIcon", 25, 25},
    ImageSize{"popupMenu", 354, 218},
    // Toolbar and side buttons.
    ImageSize{"toolbar", 384, 110},
    ImageSize{"toolbarSelection", 64, 55},
    ImageSize{"handTool", 31, 31},
    ImageSize{"handToolOn", 31, 31},
    ImageSize{"eyeTool", 43, 24},
    ImageSize{"eyeToolOn", 43, 24},
    ImageSize{"dateTool", 40, 33},
    ImageSize{"dateToolOn", 40, 33},
    ImageSize{"giftTool", 27, 28},
    ImageSize{"giftToolOn", 27, 28},
    ImageSize{"sceneTool", 41, 23},
    ImageSize{"sceneToolOn", 41, 23},
    ImageSize{"settingBtn", 50, 50},
    ImageSize{"cakeBtn", 50, 50},
    ImageSize{"cakeReadyMark", 18, 18},  // on the cake button while a cake waits to be sold
    // Speech bubble, menu panels and their buttons. The blue button is first made for the language
    // chooser at 200 x 50; the red and yellow ones only ever at 100 x 25.
    ImageSize{"girlBubble", 315, 99},
    ImageSize{"menuBG", 384, 568},
    ImageSize{"backBtn", 40, 29},
    ImageSize{"processing", 384, 568},
    ImageSize{"blueBtn", 200, 50},
    ImageSize{"redBtn", 100, 25},
    ImageSize{"yellowBtn", 100, 25},
    ImageSize{"bigMoneyBtn", 100, 25},
    // Gift menu.
    ImageSize{"facebookBtn", 25, 25},
    ImageSize{"iapBtn", 100, 26},
    ImageSize{"rateUsBtn", 50, 25},
    ImageSize{"cocktail", 50, 49},
    ImageSize{"loveLetter", 50, 49},
    ImageSize{"bouquet", 50, 49},
    ImageSize{"suntanOil", 50, 49},
    ImageSize{"moistureMask", 50, 49},
    ImageSize{"underwear", 50, 49},
    ImageSize{"fragranceOil", 50, 49},
    ImageSize{"mug", 50, 49},
    ImageSize{"sunglasses", 50, 49},
    ImageSize{"luxuryHandbag", 50, 49},
    ImageSize{"milk", 50, 49},
    ImageSize{"energyDrink", 50, 49},
    // Cake shop.
    ImageSize{"cupcake", 50, 50},
    ImageSize{"bananasplit", 50, 50},
    ImageSize{"blueberrycake", 50, 50},
    ImageSize{"chocolatesundae", 50, 50},
    ImageSize{"blueberrycheesecake", 50, 50},
    ImageSize{"chocolatecake", 50, 50},
    // Coin shop.
    ImageSize{"iapBG", 384, 568},
    ImageSize{"buyBtn", 80, 40},
    ImageSize{"buyBtnDown", 80, 40},
};

// The figure's images as the rig builds them; two parts that share an image give it once.
std::vector<ImageSize> allImages() {
    std::vector<ImageSize> images;
    auto add = [&images](std::string_view name, double width, double height) {
        const bool listed =
            std::any_of(images.begin(), images.end(), [&](const ImageSize& i) { return i.name == name; });
        if (!listed) images.push_back({name, static_cast<int>(width), static_cast<int>(height)});
    };
    for (const suzu::rig::HeadPart& p : suzu::rig::kHeadParts) add(p.image, p.width, p.height);
    for (const suzu::rig::BodyPart& p : suzu::rig::kBodyParts) add(p.name, p.width, p.height);
    images.insert(images.end(), kOtherImages.begin(), kOtherImages.end());
    return images;
}

const std::vector<ImageSize>& everyImage() {
    static const std::vector<ImageSize> images = allImages();
    return images;
}

// Pixels this opaque or more count as drawn (alpha 0..255); fainter ones are anti-aliasing dust.
constexpr int kVisibleAlpha = 16;
// An image must draw on at least this share of its pixels, so an empty or stray-pixel file fails.
constexpr double kMinVisibleShare = 0.01;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::filesystem::path imagePath(std::string_view name, int scale) {
    std::string file(name);
    file += scale == 2 ? "@2x.png" : ".png";
    return std::filesystem::path(SUZU_ASSET_ROOT) / "images" / file;
}

// What a rendered PNG turned out to be; `problem` says why it could not be measured.
struct Rendered {
    int width = 0;
    int height = 0;
    double visibleShare = 0.0;  // of all pixels, 0..1
    std::string problem;
};

Rendered measure(const std::filesystem::path& path, std::string_view name) {
    Rendered rendered;
    if (!std::filesystem::exists(path)) {
        rendered.problem = "missing: draw art/" + std::string(name) + ".svg and build the target `art`";
        return rendered;
    }
    const Surface loaded(IMG_Load(path.string().c_str()));
    // A copy in RGBA byte order puts every pixel's alpha at byte 3, whatever the file's format.
    const Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        rendered.problem = std::string("unreadable PNG: ") + IMG_GetError();
        return rendered;
    }
    rendered.width = rgba->w;
    rendered.height = rgba->h;
    const std::span bytes(static_cast<const Uint8*>(rgba->pixels), static_cast<std::size_t>(rgba->pitch) * rgba->h);
    std::size_t visible = 0;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            const auto alpha =
                bytes[(static_cast<std::size_t>(y) * rgba->pitch) + (static_cast<std::size_t>(x) * 4) + 3];
            visible += alpha >= kVisibleAlpha ? 1 : 0;
        }
    }
    rendered.visibleShare = static_cast<double>(visible) / std::max(1.0, static_cast<double>(rgba->w) * rgba->h);
    return rendered;
}

void PrintTo(const ImageSize& image, std::ostream* out) {
    *out << image.name << " " << image.width << "x" << image.height;
}

class ArtImage : public ::testing::TestWithParam<ImageSize> {};

TEST_P(ArtImage, IsBuiltAtItsSizeAndTwiceWithVisibleContent) {
    const ImageSize& image = GetParam();
#ifndef SUZU_ART
    // Built with SUZU_ASSETS=OFF: the images are checked only where another build rendered them.
    if (!std::filesystem::is_directory(imagePath(image.name, 1).parent_path()))
        GTEST_SKIP() << "built with SUZU_ASSETS=OFF and no images/ under " << SUZU_ASSET_ROOT;
#endif
    for (const int scale : {1, 2}) {
        const std::filesystem::path path = imagePath(image.name, scale);
        SCOPED_TRACE(path.string());
        const Rendered rendered = measure(path, image.name);
        ASSERT_EQ(rendered.problem, "");
        EXPECT_EQ(rendered.width, image.width * scale);
        EXPECT_EQ(rendered.height, image.height * scale);
        EXPECT_GE(rendered.visibleShare, kMinVisibleShare) << "the image is (nearly) fully transparent";
    }
}

std::string testName(const ::testing::TestParamInfo<ImageSize>& image) { return std::string(image.param.name); }

INSTANTIATE_TEST_SUITE_P(EveryImage, ArtImage, ::testing::ValuesIn(everyImage()), testName);

const ImageSize* findImage(std::string_view name) {
    const auto& images = everyImage();
    const auto found = std::find_if(images.begin(), images.end(), [&](const ImageSize& i) { return i.name == name; });
    return found == images.end() ? nullptr : &*found;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of attribute `name` in an XML start tag, or "" when the tag has none.
std::string attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const std::size_t quote = at + name.size() + 1;
        const bool wholeName = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0;
        if (wholeName && tag.substr(at + name.size(), 2) == "=\"") {
            const std::size_t end = tag.find('"', quote + 1);
            return end == std::string_view::npos ? "" : std::string(tag.substr(quote + 1, end - quote - 1));
        }
    }
    return "";
}

// Width over height of a viewBox "minX minY width height" (spaces or commas), or 0 when it is unusable.
double viewBoxAspect(std::string box) {
    std::replace(box.begin(), box.end(), ',', ' ');
    std::istringstream numbers(box);
    double minX = 0.0;
    double minY = 0.0;
    double width = 0.0;
    double height = 0.0;
    if (!(numbers >> minX >> minY >> width >> height) || width <= 0.0 || height <= 0.0) {
        return 0.0;
    }
    return width / height;
}

// Why an SVG source would not render to its image, or "" when it will: rsvg-convert renders the root's
// width and height 1:1, so they must be the image's size in points, unitless; a viewBox of another shape
// would be letterboxed into it, leaving transparent bars; and an SVG that no table names is a misspelt
// image nobody loads.
std::string sourceProblem(const std::filesystem::path& svgPath) {
    const ImageSize* image = findImage(svgPath.stem().string());
    if (image == nullptr) {
        return "no image of the game has this name (names are case-sensitive)";
    }
    const std::string text = readFile(svgPath);
    const std::size_t open = text.find("<svg");
    const std::size_t close = text.find('>', open);
    if (open == std::string::npos || close == std::string::npos) {
        return "no <svg> root element";
    }
    const std::string_view tag = std::string_view(text).substr(open, close - open);
    const std::string expected = std::to_string(image->width) + "x" + std::to_string(image->height);
    const std::string stated = attribute(tag, "width") + "x" + attribute(tag, "height");
    if (stated != expected) {
        return "the root's width x height is " + stated + "; it must be " + expected + ", unitless";
    }
    const std::string box = attribute(tag, "viewBox");
    // Half a percent: a viewBox cut from a larger picture rounds its height to a tenth of a point.
    constexpr double kAspectTolerance = 0.005;
    const double aspect = static_cast<double>(image->width) / image->height;
    if (!box.empty() && std::abs(viewBoxAspect(box) / aspect - 1.0) > kAspectTolerance) {
        return "viewBox \"" + box + "\" is not shaped like " + expected;
    }
    return "";
}

TEST(ArtSources, EverySvgIsALoadedImageDrawnAtItsSize) {
    const std::filesystem::path art = std::filesystem::path(SUZU_SOURCE_DIR) / "art";
    ASSERT_TRUE(std::filesystem::is_directory(art)) << art;
    for (const auto& entry : std::filesystem::directory_iterator(art)) {
        if (entry.path().extension() == ".svg") {
            EXPECT_EQ(sourceProblem(entry.path()), "") << entry.path().string();
        }
    }
}

}  // namespace
