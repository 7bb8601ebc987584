// The game's five languages, one row each: key, text set, chooser label, voice, font language and
// help alert. Every module that varies by language reads this table. Depends on the standard library.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace suzu {

// Which column of every per-language text table a language reads; also the index into those tables.
enum class TextSet : std::size_t { English = 0, Korean, Japanese, Chinese, Cantonese };
inline constexpr std::size_t textSetCount = 5;

// Which title and message of the first-run help alert a language gets.
enum class HelpPair { English, Japanese, Chinese };

struct Language {
    std::string_view key;  // the value of "language.data" and petState.language
    TextSet texts;
    std::string_view chooserLabel;  // its button on the first-run chooser, in its own script
    std::string_view voice;         // voice files are "sounds/.../" + voice + line number
    std::string_view fontLang;      // BCP 47 tag of the glyph forms its texts are drawn with
    HelpPair help;
};

// Top to bottom on the first-run chooser. Japanese has no recordings of its own and speaks English.
inline constexpr std::array<Language, textSetCount> gameLanguages{{
    {"english", TextSet::English, "English", "english", "en", HelpPair::English},
    {"korean", TextSet::Korean, "한국어", "korean", "ko", HelpPair::English},
    {"japanese", TextSet::Japanese, "英語(日本語字幕)", "english", "ja", HelpPair::Japanese},
    {"chinese", TextSet::Chinese, "中文", "chinese", "zh-TW", HelpPair::Chinese},
    {"cantonese", TextSet::Cantonese, "廣東話", "cantonese", "zh-HK", HelpPair::Chinese},
}};

// The saved value of a first run, before the chooser.
inline constexpr std::string_view notChosenLanguage = "0";

// The row of a key; any other value ("0", a damaged file) reads as English, in texts and voice.
constexpr const Language& languageFor(std::string_view key) {
    for (const Language& l : gameLanguages)
        if (l.key == key) return l;
    return gameLanguages[0];
}

constexpr bool isLanguageKey(std::string_view key) {
    for (const Language& l : gameLanguages)
        if (l.key == key) return true;
    return false;
}

// The tag of the glyph forms a key's texts are drawn in (platform::Text's lang).
inline std::string textLangFor(std::string_view key) { return std::string(languageFor(key).fontLang); }

// The font tag of a text set: the glyph forms a panel's texts of that set are drawn in.
inline std::string fontLangFor(TextSet set) {
    for (const Language& l : gameLanguages)
        if (l.texts == set) return std::string(l.fontLang);
    return std::string(gameLanguages[0].fontLang);
}

constexpr std::size_t textIndex(TextSet set) { return static_cast<std::size_t>(set); }

// A text in the five languages, read by a text set.
template <class T = const char*>
using PerLanguage = std::array<T, textSetCount>;

}  // namespace suzu
