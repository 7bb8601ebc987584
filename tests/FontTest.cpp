// The system font per language: every script of the game shows with real glyphs, and the CJK
// languages draw their own regional forms. Depends on Fonts (fontconfig, SDL_ttf) and fonts-noto-cjk.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/Fonts.h"
#include "platform/render/FontsImpl.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/Utf8.h"

namespace suzu::platform {
namespace {

struct ScriptCase {
    const char* text;
    const char* lang;
};

// Each language with a line in its own script, the first-run chooser's labels shown while the
// language is still English, and Latin inside CJK text.
constexpr ScriptCase kScriptCases[] = {
    {"Hello, nice to meet you!", "en"},
    {"만나서 반가워요!", "ko"},
    {"はじめまして、よろしくね。", "ja"},
    {"很高興認識你！", "zh-TW"},
    {"好開心識到你！", "zh-HK"},
    {"English", "en"},
    {"한국어", "en"},
    {"英語(日本語字幕)", "en"},
    {"中文", "en"},
    {"廣東話", "en"},
    {"Level 3 레벨", "ko"},
    {"OK ボタン", "ja"},
};

class FontTest : public ::testing::TestWithParam<ScriptCase> {
protected:
    static void SetUpTestSuite() { fonts_ = std::make_unique<Fonts>(); }
    static void TearDownTestSuite() { fonts_.reset(); }
    static std::unique_ptr<Fonts> fonts_;
};
std::unique_ptr<Fonts> FontTest::fonts_;

TEST_P(FontTest, MeasuresAndShowsEveryCharacter) {
    const ScriptCase& c = GetParam();
    EXPECT_GT(fonts_->measure(c.text, 16, c.lang, "", false), 0) << c.text;
    for (const bool bold : {false, true}) {
        TTF_Font* font = fonts_->impl().font(c.text, 16, 1, c.lang, "", bold);
        ASSERT_NE(font, nullptr) << c.text;
        for (char32_t cp : codePoints(c.text)) {
            EXPECT_NE(TTF_GlyphIsProvided32(font, cp), 0)
                << "U+" << std::hex << static_cast<unsigned>(cp) << " of \"" << c.text << "\" (" << c.lang
                << ") has no glyph in " << fonts_->describe(c.text, c.lang);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, FontTest, ::testing::ValuesIn(kScriptCases));

// What a text looks like in a language's face: the coverage of every pixel, as SDL_ttf draws it.
// Faces are compared by the forms they draw, not by their names, so that any installed font that
// draws a language's own forms passes, and a face of the wrong region fails.
struct Drawing {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    bool operator==(const Drawing&) const = default;
};

Drawing draw(Fonts& fonts, const std::string& text, const char* lang) {
    Drawing drawing;
    TTF_Font* font = fonts.impl().font(text, 32, 1, lang, "", false);
    if (font == nullptr) return drawing;
    const SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Shaded(font, text.c_str(), {255, 255, 255, 255}, {0, 0, 0, 255}));
    if (!surface) return drawing;
    drawing.width = surface->w;
    drawing.height = surface->h;
    // Shaded text is one byte a pixel (a palette index from background to foreground).
    const auto* rows = static_cast<const unsigned char*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const unsigned char* row = rows + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        drawing.pixels.insert(drawing.pixels.end(), row, row + surface->w);
    }
    return drawing;
}

TEST(FontFaces, EachCjkLanguageDrawsItsOwnForms) {
    Fonts fonts;
    // Han characters whose regional forms differ (次, 返, 花 and 房 between all four in Noto Sans CJK,
    // 直 and 說 against another Korean face): each language must draw them in forms of its own.
    const std::string text = "語言 骨 直 說 次 返 花 房";
    const char* langs[] = {"ko", "ja", "zh-TW", "zh-HK"};
    std::vector<Drawing> drawings;
    for (const char* lang : langs) {
        drawings.push_back(draw(fonts, text, lang));
        EXPECT_FALSE(drawings.back().pixels.empty()) << lang << ": nothing drawn";
        EXPECT_EQ(draw(fonts, text, lang), drawings.back()) << lang << ": the same text drew twice differently";
    }
    for (size_t a = 0; a < drawings.size(); ++a) {
        for (size_t b = a + 1; b < drawings.size(); ++b) {
            EXPECT_NE(drawings[a], drawings[b]) << langs[a] << " and " << langs[b] << " draw the same forms ("
                                                << fonts.describe(text, langs[a]) << ", "
                                                << fonts.describe(text, langs[b]) << ")";
        }
    }
}

// A Latin language showing CJK text draws the forms its script suggests: Hangul Korean, kana
// Japanese, Han alone Traditional Chinese (the script of both Chinese languages of the game).
TEST(FontFaces, CjkTextInALatinLanguageTakesItsScriptsForms) {
    Fonts fonts;
    const struct {
        const char* text;
        const char* formsOf;
    } cases[] = {
        {"한국어", "ko"},
        {"すず", "ja"},
        {"英語(日本語字幕)", "zh-TW"},
        {"廣東話", "zh-TW"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(draw(fonts, c.text, "en"), draw(fonts, c.text, c.formsOf)) << c.text;
    }
    // Latin in a Latin language keeps the Latin face, not the Latin letters of a CJK face.
    EXPECT_NE(draw(fonts, "English", "en"), draw(fonts, "English", "ja")) << fonts.describe("English", "en");
    EXPECT_EQ(fonts.describe("English", "en"), fonts.describe("Hello", "en"));
}

TEST(FontFaces, MissingFamilyFallsBackToBoldSans) {
    Fonts fonts;
    TTF_Font* font = fonts.impl().font("TITLE", 20, 1, "en", "No Such Family Anywhere", false);
    ASSERT_NE(font, nullptr);
    const std::string family = TTF_FontFaceFamilyName(font);
    EXPECT_TRUE(family.find("Sans") != std::string::npos) << family;
    EXPECT_TRUE(TTF_FontFaceIsFixedWidth(font) == 0);
    const bool boldFace = std::string(TTF_FontFaceStyleName(font)).find("Bold") != std::string::npos;
    EXPECT_TRUE(boldFace || (TTF_GetFontStyle(font) & TTF_STYLE_BOLD) != 0);
    EXPECT_GT(fonts.measure("TITLE", 20, "en", "No Such Family Anywhere", false),
              fonts.measure("TITLE", 20, "en", "", false));
}

TEST(FontMetrics, ScaleWithSize) {
    Fonts fonts;
    for (const char* lang : {"en", "ko", "ja"}) {
        const double small = fonts.measure("Suzu 스즈 すず", 12, lang, "", false);
        const double large = fonts.measure("Suzu 스즈 すず", 24, lang, "", false);
        EXPECT_NEAR(large / small, 2.0, 0.15) << lang;
        EXPECT_GE(fonts.lineHeight(24, lang), 24) << lang;
        EXPECT_LT(fonts.lineHeight(12, lang), fonts.lineHeight(24, lang)) << lang;
    }
    EXPECT_EQ(fonts.measure("", 16, "en", "", false), 0);
}

// A font unused for kFontKeptPeriods calls is closed, one in use stays the same font, and a closed
// one opens again for the next text, measuring as before.
TEST(FontLifetime, UnusedFontsCloseAndOpenAgainAlike) {
    Fonts fonts;
    const double korean = fonts.measure("스즈", 20, "ko", "", false);
    TTF_Font* english = fonts.impl().font("Suzu", 20, 1, "en", "", false);
    ASSERT_NE(english, nullptr);
    for (unsigned i = 0; i <= kFontKeptPeriods; ++i) {
        EXPECT_EQ(fonts.impl().font("Suzu", 20, 1, "en", "", false), english) << "used every period: kept";
        fonts.forgetUnused();
    }
    EXPECT_EQ(fonts.measure("스즈", 20, "ko", "", false), korean);
}

// A CJK face serves all its sizes from one font, sized for each text: a text asked in sizes one
// after another measures and draws as it does from a font of its size alone.
TEST(FontSizes, OneFontSizedForEachTextMeasuresAsAFontOfThatSizeAlone) {
    const struct {
        const char* text;
        const char* lang;
    } cases[] = {{"스즈가 좋아", "ko"}, {"すずが好き", "ja"}, {"鈴好鍾意你", "zh-HK"}, {"Suzu", "en"}};
    Fonts shared;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        for (const double size : {12.0, 20.0, 12.0, 33.0, 20.0}) {
            Fonts alone;
            EXPECT_EQ(shared.measure(c.text, size, c.lang, "", false), alone.measure(c.text, size, c.lang, "", false))
                << size;
            EXPECT_EQ(shared.lineHeight(size, c.lang), alone.lineHeight(size, c.lang)) << size;
            const InkBox a = shared.inkBox(c.text, size, c.lang, "", false);
            const InkBox b = alone.inkBox(c.text, size, c.lang, "", false);
            EXPECT_EQ(a.width, b.width) << size;
            EXPECT_EQ(a.height, b.height) << size;
        }
    }
}

}  // namespace
}  // namespace suzu::platform
