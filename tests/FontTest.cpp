// The system font per language: every script of the game shows with real glyphs, and the CJK
// languages get their own regional faces. Depends on Fonts (fontconfig, SDL_ttf) and fonts-noto-cjk.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/Fonts.h"
#include "platform/render/FontsImpl.h"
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
    {"Hello, nice to meet you!", "english"},
    {"만나서 반가워요!", "korean"},
    {"はじめまして、よろしくね。", "japanese"},
    {"很高興認識你！", "chinese"},
    {"好開心識到你！", "cantonese"},
    {"English", "english"},
    {"한국어", "english"},
    {"英語(日本語字幕)", "english"},
    {"中文", "english"},
    {"廣東話", "english"},
    {"Level 3 레벨", "korean"},
    {"OK ボタン", "japanese"},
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

TEST(FontFaces, EachCjkLanguageHasItsOwnForms) {
    Fonts fonts;
    // Han characters whose regional forms differ; every language must pick another face for them.
    const std::string text = "語言 骨 直";
    std::set<std::string> faces;
    for (const char* lang : {"korean", "japanese", "chinese", "cantonese"}) {
        faces.insert(fonts.describe(text, lang));
    }
    EXPECT_EQ(faces.size(), 4U);
    for (const auto& face : faces) EXPECT_NE(face.find("CJK"), std::string::npos) << face;
}

// A Latin language showing CJK text takes the forms its script suggests: Hangul Korean, kana
// Japanese, Han alone Traditional Chinese (the script of both Chinese languages of the game).
TEST(FontFaces, CjkTextInALatinLanguageTakesItsScriptsForms) {
    Fonts fonts;
    const struct {
        const char* text;
        const char* formsOf;
    } cases[] = {
        {"한국어", "korean"},
        {"すず", "japanese"},
        {"英語(日本語字幕)", "chinese"},
        {"廣東話", "chinese"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fonts.describe(c.text, "english"), fonts.describe(c.text, c.formsOf)) << c.text;
    }
    EXPECT_EQ(fonts.describe("English", "english"), fonts.describe("Hello", "english"));
    EXPECT_EQ(fonts.describe("English", "english").find("CJK"), std::string::npos);
}

TEST(FontFaces, MissingFamilyFallsBackToBoldSans) {
    Fonts fonts;
    TTF_Font* font = fonts.impl().font("TITLE", 20, 1, "english", "No Such Family Anywhere", false);
    ASSERT_NE(font, nullptr);
    const std::string family = TTF_FontFaceFamilyName(font);
    EXPECT_TRUE(family.find("Sans") != std::string::npos) << family;
    EXPECT_TRUE(TTF_FontFaceIsFixedWidth(font) == 0);
    const bool boldFace = std::string(TTF_FontFaceStyleName(font)).find("Bold") != std::string::npos;
    EXPECT_TRUE(boldFace || (TTF_GetFontStyle(font) & TTF_STYLE_BOLD) != 0);
    EXPECT_GT(fonts.measure("TITLE", 20, "english", "No Such Family Anywhere", false),
              fonts.measure("TITLE", 20, "english", "", false));
}

TEST(FontMetrics, ScaleWithSize) {
    Fonts fonts;
    for (const char* lang : {"english", "korean", "japanese"}) {
        const double small = fonts.measure("Suzu 스즈 すず", 12, lang, "", false);
        const double large = fonts.measure("Suzu 스즈 すず", 24, lang, "", false);
        EXPECT_NEAR(large / small, 2.0, 0.15) << lang;
        EXPECT_GE(fonts.lineHeight(24, lang), 24) << lang;
        EXPECT_LT(fonts.lineHeight(12, lang), fonts.lineHeight(24, lang)) << lang;
    }
    EXPECT_EQ(fonts.measure("", 16, "english", "", false), 0);
}

}  // namespace
}  // namespace suzu::platform
