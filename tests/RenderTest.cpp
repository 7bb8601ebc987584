// The renderer's output read back from a software canvas: affine placement through nested groups,
// alpha, visibility, images with their @2x variants, placeholders and texts.
// Depends on the renderer, SDL2 (software renderer, SDL_image) and the engine's display list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "RenderSupport.h"

namespace suzu::platform {
namespace {

using testing::Canvas;
using testing::FontBackend;
using testing::Rgba;

// A pixel half way between red and black, about 128, passes neither this test nor isBlack, so a
// blended edge can satisfy neither expectation.
bool isRed(Rgba p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool isBlack(Rgba p) { return p.r < 40 && p.g < 40 && p.b < 40; }

class RenderTest : public ::testing::Test {
protected:
    // Builds a fresh canvas and renderer on each call, so no pixels or loaded textures carry over
    // between two draws in one test. The canvas is kept after the renderer is gone because at()
    // reads from it; it is null until the first draw, so at() needs a draw before it.
    void draw(int scale = 1) {
        canvas_ = std::make_unique<Canvas>(scale);
        Renderer renderer(canvas_->renderer(), backend_.fonts, assets_, scale);
        renderer.draw(engine_);
        scale_ = scale;
    }
    // The pixel under a design-screen point.
    Rgba at(double x, double y) const {
        // Scaling by the last drawn scale turns points into pixels and the cast drops the
        // fraction: at scale 2 the point 100.7 reads pixel 201.
        return canvas_->at(static_cast<int>(x * scale_), static_cast<int>(y * scale_));
    }
    static Rect& redRect(Group& parent, double w, double h) {
        Rect& rect = parent.addRect(w, h);
        rect.fill = {1, 0, 0};
        return rect;
    }

    // The engine is constructed from the backend, so the backend must be declared first; it is
    // then also destroyed last.
    FontBackend backend_;
    Engine engine_{backend_};
    // Read when draw() runs, so a derived fixture can point it at its own folder in SetUp.
    std::filesystem::path assets_ = std::filesystem::temp_directory_path();
    std::unique_ptr<Canvas> canvas_;
    int scale_ = 1;
};

// A red rectangle deep in transformed groups must cover exactly the screen box worked out by hand.
struct PlacementCase {
    const char* name;
    // The rect maker is handed in because redRect is a protected member of the fixture, which a
    // table at namespace scope cannot call.
    std::function<void(Group& stage, const std::function<Rect&(Group&, double, double)>& rect)> build;
    double left, top, right, bottom;  // expected screen box, design points
};

const PlacementCase kPlacementCases[] = {
    {"plain, anchored top left",
     [](Group& stage, const auto& rect) {
         Rect& r = rect(stage, 40, 20);
         r.anchorX = r.anchorY = 0;
         r.x = 10;
         r.y = 10;
     },
     10, 10, 50, 30},
    {"mirrored and stretched in a group turned 90 degrees clockwise",
     [](Group& stage, const auto& rect) {
         // A clockwise quarter turn sends local (x, y) to (-y, x) on a screen whose y grows
         // downwards. Local x in [-40, 0] and y in [0, 40] therefore become screen x 160 - 40 to
         // 160 and screen y 240 - 40 to 240.
         Group& g = stage.addGroup();
         g.x = 160;
         g.y = 240;
         g.rotation = 90;
         Rect& r = rect(g, 40, 20);  // local x in [-40, 0], y in [0, 40] after the scales
         r.anchorX = r.anchorY = 0;
         r.xScale = -1;
         r.yScale = 2;
     },
     120, 200, 160, 240},
    {"centred child in an unevenly scaled group",
     [](Group& stage, const auto& rect) {
         // The rect keeps its central anchor, so it spans 5 to 35 by 20 to 60 inside the group.
         // Scaling by 2 and 0.5 and then adding 100 gives 110 to 170 by 110 to 130; the child's
         // own position is scaled along with its size.
         Group& g = stage.addGroup();
         g.x = 100;
         g.y = 100;
         g.xScale = 2;
         g.yScale = 0.5;
         Rect& r = rect(g, 30, 40);
         r.x = 20;
         r.y = 40;
     },
     110, 110, 170, 130},
    {"mirrored group turned -90 inside a group turned 180",
     [](Group& stage, const auto& rect) {
         // The inner mirror followed by the -90 turn swaps the axes: local (x, y) becomes (y, x),
         // so the 20 by 10 rect spans 50 to 60 by 0 to 20 in the outer group. The half turn then
         // subtracts these from (200, 300), giving 140 to 150 by 280 to 300. Applying the turn
         // before the mirror would land elsewhere.
         Group& outer = stage.addGroup();
         outer.x = 200;
         outer.y = 300;
         outer.rotation = 180;
         Group& inner = outer.addGroup();
         inner.x = 50;
         inner.rotation = -90;
         inner.xScale = -1;
         Rect& r = rect(inner, 20, 10);
         r.anchorX = r.anchorY = 0;
     },
     140, 280, 150, 300},
    {"anchor at the bottom right with a negative y scale",
     [](Group& stage, const auto& rect) {
         Rect& r = rect(stage, 30, 20);
         r.anchorX = 1;
         r.anchorY = 1;
         r.x = 250;
         r.y = 400;
         r.yScale = -1;  // the box flips below the anchor point
     },
     220, 400, 250, 420},
};

class PlacementTest : public RenderTest, public ::testing::WithParamInterface<PlacementCase> {};

// The tree is built once and drawn at both scales, so drawing must leave it unchanged. The
// expected boxes stay in design points, since at() converts them for the current scale.
TEST_P(PlacementTest, RectLandsOnItsAffineBox) {
    const PlacementCase& c = GetParam();
    c.build(engine_.stage(), [](Group& g, double w, double h) -> Rect& { return redRect(g, w, h); });
    for (const int scale : {1, 2}) {
        draw(scale);
        // The margins keep the samples off the edge pixels, where rounding decides the colour.
        // They still fit the narrowest box, which is 10 points wide.
        constexpr double kIn = 2;   // points inside each edge
        constexpr double kOut = 2;  // points outside each edge
        const double midX = (c.left + c.right) / 2;
        const double midY = (c.top + c.bottom) / 2;
        // The four corners catch a box that is too small, shifted or turned, which the centre
        // alone would miss. With the outside points below, they hold each edge to within 2 points.
        const std::pair<double, double> inside[] = {{midX, midY},
                                                    {c.left + kIn, c.top + kIn},
                                                    {c.right - kIn, c.top + kIn},
                                                    {c.left + kIn, c.bottom - kIn},
                                                    {c.right - kIn, c.bottom - kIn}};
        const std::pair<double, double> outside[] = {
            {c.left - kOut, midY}, {c.right + kOut, midY}, {midX, c.top - kOut}, {midX, c.bottom + kOut}};
        for (auto [x, y] : inside)
            EXPECT_TRUE(isRed(at(x, y))) << c.name << ": (" << x << ", " << y << ") scale " << scale;
        for (auto [x, y] : outside) {
            EXPECT_TRUE(isBlack(at(x, y))) << c.name << ": (" << x << ", " << y << ") scale " << scale;
        }
    }
}

// Supplies the table to the parameterised test, which has no cases to run without it. The
// generated test names carry only an index, so the failure messages print the case's own name.
INSTANTIATE_TEST_SUITE_P(Transforms, PlacementTest, ::testing::ValuesIn(kPlacementCases));

// A renderer that filled bounding boxes, ignored rotation or turned the wrong way would fail here.
// The point (109, 249) is inside the unturned square, but its offsets add up to 18, beyond the
// diamond's 14.1.
TEST_F(RenderTest, TurnedRectsAreNotBoxes) {
    Rect& diamond = redRect(engine_.stage(), 20, 20);
    diamond.x = 100;
    diamond.y = 240;
    diamond.rotation = 45;  // corners 14.1 points from the centre, on the axes
    Rect& bar = redRect(engine_.stage(), 40, 10);
    bar.x = 220;
    bar.y = 240;
    bar.rotation = 30;  // clockwise on screen: the right end goes down
    draw();
    EXPECT_TRUE(isRed(at(110, 240)));
    EXPECT_TRUE(isRed(at(100, 250)));
    EXPECT_TRUE(isBlack(at(109, 249)));  // a corner of the unturned square
    EXPECT_TRUE(isBlack(at(91, 231)));
    // Fifteen points along the bar's axis at 30 degrees. The same point mirrored upwards lies
    // about 13 points off the axis, well outside the half height of 5, so it is red only if the
    // turn goes the wrong way.
    EXPECT_TRUE(isRed(at(220 + 15 * 0.866, 240 + 15 * 0.5)));
    EXPECT_TRUE(isBlack(at(220 + 15 * 0.866, 240 - 15 * 0.5)));
}

// White at 0.5 times 0.5 over black gives 255 * 0.25, about 64. Ignoring either alpha would give
// about 128, far outside the tolerance of 3.
TEST_F(RenderTest, AlphaMultipliesDownThroughGroups) {
    Group& g = engine_.stage().addGroup();
    g.alpha = 0.5;
    Rect& r = g.addRect(40, 40);
    r.x = 100;
    r.y = 100;
    r.alpha = 0.5;
    r.fill = {1, 1, 1};
    draw();
    const Rgba p = at(100, 100);
    EXPECT_NEAR(p.r, 64, 3);
    EXPECT_NEAR(p.g, 64, 3);
}

TEST_F(RenderTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    Group& hidden = engine_.stage().addGroup();
    hidden.visible = false;
    // The child's own visible flag is left alone, so only its parent can keep it off the screen.
    Rect& child = redRect(hidden, 40, 40);
    child.x = 60;
    child.y = 60;
    Rect& hiddenRect = redRect(engine_.stage(), 40, 40);
    hiddenRect.x = 160;
    hiddenRect.y = 60;
    hiddenRect.visible = false;
    // A control: without a rect that does appear, a canvas left entirely black would pass the
    // other two checks.
    Rect& shown = redRect(engine_.stage(), 40, 40);
    shown.x = 260;
    shown.y = 60;
    draw();
    EXPECT_TRUE(isBlack(at(60, 60)));
    EXPECT_TRUE(isBlack(at(160, 60)));
    EXPECT_TRUE(isRed(at(260, 60)));
}

// The rects share a centre and span 70 to 130, 90 to 110 and 95 to 105, so each sample point has a
// different one on top: (80, 80) the first, (108, 108) the second and (100, 100) the overlay.
TEST_F(RenderTest, StackingOrderAndOverlayOnTop) {
    Rect& bottom = redRect(engine_.stage(), 60, 60);
    bottom.x = bottom.y = 100;
    Rect& top = engine_.stage().addRect(20, 20);
    top.x = top.y = 100;
    top.fill = {0, 0, 1};
    Rect& overlay = engine_.overlay().addRect(10, 10);
    overlay.x = overlay.y = 100;
    overlay.fill = {0, 1, 0};
    draw();
    EXPECT_TRUE(isRed(at(80, 80)));
    EXPECT_GT(at(108, 108).b, 200);
    EXPECT_GT(at(100, 100).g, 200);
}

TEST_F(RenderTest, MissingImageDrawsAMagentaPlaceholderOfItsSize) {
    Image& image = engine_.stage().addImage("images/noSuchImageAnywhere.png", 80, 40);
    image.x = 160;
    image.y = 240;
    draw();
    // The box spans 120 to 200 by 220 to 260. This point is 10 points in from the left and top
    // edges and gives the plain fill; the centre, where the cross passes, must be clearly
    // brighter.
    const Rgba fill = at(130, 230);
    EXPECT_GT(fill.r, 60);
    EXPECT_GT(fill.b, 60);
    EXPECT_LT(fill.g, 10);
    const Rgba cross = at(160, 240);
    EXPECT_GT(cross.r, fill.r + 60);
    EXPECT_TRUE(isBlack(at(116, 240)));  // just outside its 80-point width
}

// An asset folder with one image in two resolutions of different colours.
class ImageFileTest : public RenderTest {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folder, which TearDown deletes whole.
        assets_ =
            std::filesystem::temp_directory_path() / ("suzu-render-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets_ / "images");
        // The colour tells which file was loaded: green for the plain one, blue for the @2x one.
        save("images/dot.png", 4, {0, 255, 0, 255});
        save("images/dot@2x.png", 8, {0, 0, 255, 255});
    }
    void TearDown() override { std::filesystem::remove_all(assets_); }
    // Writes alpha 255 whatever the colour's own alpha is, so the images are opaque, as the fading
    // test below needs. The folder must already exist.
    void save(const std::string& path, int size, SDL_Color color) {
        SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255));
        // A failed assertion leaves only this helper, but googletest skips the test body after a
        // fatal failure during SetUp.
        ASSERT_EQ(IMG_SavePNG(surface.get(), (assets_ / path).c_str()), 0) << IMG_GetError();
    }
};

// The display list names only the plain file; the renderer picks the variant from its content
// scale. The image covers 40 points both times, although the files are 4 and 8 pixels wide.
TEST_F(ImageFileTest, ContentScaleTwoUsesTheDoubleResolutionFile) {
    Image& image = engine_.stage().addImage("images/dot.png", 40, 40);
    image.x = image.y = 100;
    draw(1);
    EXPECT_GT(at(100, 100).g, 200);
    draw(2);
    EXPECT_GT(at(100, 100).b, 200);
    EXPECT_LT(at(100, 100).g, 40);
}

// With the anchor on the left edge, the mirror flips the box from 100 to 140 over to 60 to 100.
// The black sample is the middle of where the unmirrored image would be.
TEST_F(ImageFileTest, MirroredImageKeepsItsBox) {
    Image& image = engine_.stage().addImage("images/dot.png", 40, 20);
    image.anchorX = image.anchorY = 0;
    image.x = 100;
    image.y = 100;
    image.xScale = -1;
    draw();
    EXPECT_GT(at(80, 110).g, 200);
    EXPECT_TRUE(isBlack(at(120, 110)));
}

// An opaque image is drawn without blending, but a faded one must still let what is below show,
// whether it is blitted (upright) or drawn as triangles (skewed in an unevenly scaled group).
TEST_F(ImageFileTest, FadedOpaqueImageBlendsOverWhatIsBelow) {
    for (const bool skewed : {false, true}) {
        SCOPED_TRACE(skewed ? "skewed" : "upright");
        Rect& below = redRect(engine_.stage(), 120, 120);
        below.x = below.y = 120;
        Group& group = engine_.stage().addGroup();
        group.x = group.y = 120;
        // The uneven scale around a turned child makes a skew that no plain rotated blit can
        // produce. Both shapes still cover the sampled centre.
        group.xScale = skewed ? 2 : 1;
        Image& image = group.addImage("images/dot.png", 30, 30);
        image.rotation = skewed ? 30 : 0;
        image.alpha = 0.5;
        draw();
        // Drawn without blending, the image would give red 0 and green 255 here instead of about
        // 128 each.
        const Rgba p = at(120, 120);
        EXPECT_NEAR(p.r, 128, 8);  // half red below
        EXPECT_NEAR(p.g, 128, 8);  // half the image's green
        // Clears the stage for the next pass, so the second shape is not blended over the first.
        below.removeSelf();
        group.removeSelf();
    }
}

TEST_F(RenderTest, TextDrawsInItsColourAroundItsAnchor) {
    for (const char* lang : {"en", "ko", "ja", "zh-TW", "zh-HK"}) {
        SCOPED_TRACE(lang);
        engine_.stage().addText("", 12, lang);  // an empty text draws nothing and does not fail
        Text& text = engine_.stage().addText("■■■■", 30, lang);
        text.x = 160;
        text.y = 240;
        text.color = {0, 1, 0};
        draw();
        // Counts over one row through the text's middle. Red in a pixel means a colour other than
        // the requested green, such as untinted white.
        int green = 0;
        int other = 0;
        for (int x = 0; x < 320; x += 2) {
            const Rgba p = at(x, 240);
            green += p.g > 100 && p.r < 60 ? 1 : 0;
            other += p.r > 60 ? 1 : 0;
            if (p.g > 100) {
                // The drawn pixels must agree with the measured width, with 2 points of slack for
                // soft edges.
                EXPECT_GE(x, 160 - text.width() / 2 - 2);
                EXPECT_LE(x, 160 + text.width() / 2 + 2);
            }
        }
        // The bounds above are checked only where green is found, so a text that drew nothing
        // would pass without this.
        EXPECT_GT(green, 10);
        EXPECT_EQ(other, 0);
        text.removeSelf();
    }
}

}  // namespace
}  // namespace suzu::platform

namespace suzu::platform {
namespace {

// Redrawing only what changed over the last frame's pixels must come out as a whole redraw: a part
// that moves, turns, fades, hides or goes leaves nothing of itself behind, and one that did not
// change is not drawn at all.
TEST(RenderRedraw, ChangedAreaComesOutAsAWholeRedraw) {
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("suzu-redraw-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "images");
    {
        SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 250, 220, 40, 255));
        ASSERT_EQ(IMG_SavePNG(surface.get(), (assets / "images/card.png").c_str()), 0);
    }
    FontBackend backend;
    Engine engine(backend);
    // An opaque ground over the whole screen, so whatever a part uncovers has to be painted again
    // rather than merely cleared.
    Rect& ground = engine.stage().addRect(320, 480);
    ground.anchorX = ground.anchorY = 0;
    ground.fill = {0.1, 0.2, 0.6};
    // Nothing that moves reaches this rect, so it would go missing if a partial redraw wiped more
    // than it drew again.
    Rect& still = engine.stage().addRect(80, 80);
    still.x = 240;
    still.y = 400;
    still.fill = {0, 0.8, 0};
    Rect* mover = &engine.stage().addRect(50, 30);
    mover->fill = {1, 0, 0};
    Image& card = engine.stage().addImage("images/card.png", 60, 40);
    // Each renderer needs its own canvas, because the partial one builds on the pixels its last
    // frame left there.
    Canvas partly;
    Canvas whole;
    Renderer partial(partly.renderer(), backend.fonts, assets, 1, partly.surface());
    Renderer full(whole.renderer(), backend.fonts, assets, 1, whole.surface());
    for (int step = 0; step < 24; ++step) {
        if (step == 22) {
            mover->removeSelf();
            mover = nullptr;
        }
        if (mover != nullptr) {
            mover->x = 40 + 9.3 * step;
            mover->y = 60 + 11.7 * step;
            mover->rotation = 7.5 * step;
            // Hidden for step 20 only: it must vanish from its place at step 19 and come back at a
            // new one at step 21.
            mover->visible = step != 20;
        }
        // Integer division: steps 2 and 3 both give 194.9.
        card.x = 200 - 5.1 * (step / 2);  // still every other step
        card.y = 120 + 3.3 * (step / 2);
        card.rotation = step < 12 ? 0 : 12;
        card.alpha = step % 6 == 5 ? 0.5 : 1;
        const bool changed = partial.draw(engine, Renderer::Redraw::ChangedArea);
        full.draw(engine);
        // The limit is 208 pixels, the card's outline of 200 plus 8. A mover left behind when it
        // hides would alone add about 50 * 30 = 1500.
        int differing = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 320; ++x) {
                const Rgba a = partly.at(x, y);
                const Rgba b = whole.at(x, y);
                differing += std::abs(a.r - b.r) > 40 || std::abs(a.g - b.g) > 40 || std::abs(a.b - b.b) > 40 ? 1 : 0;
            }
        }
        // A copy blitted on whole pixels may sit half a pixel from the sampled drawing: its edges.
        EXPECT_LE(differing, 2 * (60 + 40) + 8) << "step " << step;
        // Every later step changes something: the mover up to its removal at step 22, then the
        // card's alpha at step 23, as 23 % 6 is 5. Step 0 has no earlier frame to compare with, so
        // its result is left open.
        EXPECT_TRUE(changed || step == 0) << "step " << step;
    }
    // The tree is as step 23 left it, so both modes must report that they drew nothing.
    EXPECT_FALSE(partial.draw(engine, Renderer::Redraw::ChangedArea)) << "nothing changed";
    EXPECT_FALSE(partial.draw(engine, Renderer::Redraw::WhenChanged)) << "nothing changed";
    std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace suzu::platform
