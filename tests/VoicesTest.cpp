// Voices: a recording for every line of every voiced language and the click, and display times that
// outlast each recording by 500 ms. Depends on speech/LineTables, GoogleTest, the built sounds/.
#include "speech/LineTables.h"

#include <gtest/gtest.h>

#include "LanguageParam.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace suzu {
namespace {

namespace fs = std::filesystem;

const fs::path soundRoot = fs::path(SUZU_ASSET_ROOT) / "sounds";

std::uint32_t little32(const char* p) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8U | static_cast<unsigned char>(p[i]);
    return value;
}

// Length of a RIFF WAV file in milliseconds from its fmt and data chunks; nothing when unreadable.
std::optional<double> wavMilliseconds(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> riff{};
    if (!in.read(riff.data(), riff.size()) || std::string(riff.data(), 4) != "RIFF" ||
        std::string(riff.data() + 8, 4) != "WAVE")
        return std::nullopt;
    std::uint32_t bytesPerSecond = 0;
    std::array<char, 8> header{};
    while (in.read(header.data(), header.size())) {
        const std::string id(header.data(), 4);
        const std::uint32_t size = little32(header.data() + 4);
        if (id == "fmt ") {
            std::array<char, 16> fmt{};
            if (size < fmt.size() || !in.read(fmt.data(), fmt.size())) return std::nullopt;
            bytesPerSecond = little32(fmt.data() + 8);
            in.seekg(size - fmt.size() + (size & 1U), std::ios::cur);
        } else if (id == "data") {
            if (bytesPerSecond == 0) return std::nullopt;
            return 1000.0 * size / bytesPerSecond;
        } else {
            in.seekg(size + (size & 1U), std::ios::cur);
        }
    }
    return std::nullopt;
}

bool isOgg(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> magic{};
    return in.read(magic.data(), magic.size()) && std::string(magic.data(), magic.size()) == "OggS";
}

class Voices : public testing::TestWithParam<Language> {
protected:
    void SetUp() override {
#ifndef SUZU_VOICES
        GTEST_SKIP() << "built with SUZU_ASSETS=OFF: no voices were recorded";
#endif
        table_ = fs::path(SUZU_SOURCE_DIR) / "data" / "lines" / (std::string(GetParam().key) + ".json");
        if (!fs::exists(table_)) GTEST_SKIP() << table_ << " not written yet";
    }
    fs::path table_;
};

TEST_P(Voices, EveryLineHasBothRecordingsAndOutlastsItsVoice) {
    const LineTables t = loadLineTables(table_);
    // The recordings the language speaks with (Japanese: the English ones).
    const std::string voice(GetParam().voice);
    for (int n = firstLine; n <= lastLine; ++n) {
        const fs::path wav = soundRoot / "iphone" / (voice + std::to_string(n) + ".wav");
        const fs::path ogg = soundRoot / "android" / (voice + std::to_string(n) + ".ogg");
        EXPECT_TRUE(isOgg(ogg)) << ogg << " missing or not Ogg; build the target voices";
        const auto ms = wavMilliseconds(wav);
        if (!ms) {
            ADD_FAILURE() << wav << " missing or not WAV; build the target voices";
            continue;
        }
        EXPECT_GT(*ms, 200.0) << wav << " is too short to hold a voice";
        EXPECT_GE(t.lineDurations.at(n), *ms + 500)
            << "line " << n << " is shown " << t.lineDurations.at(n) << " ms but its voice lasts " << *ms
            << " ms; run tools/line-timing " << GetParam().key;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Voices, testing::ValuesIn(gameLanguages),
                         [](const testing::TestParamInfo<Language>& language) {
                             return std::string(language.param.key);
                         });

TEST(Click, IsRecordedForBothPlatforms) {
#ifndef SUZU_VOICES
    GTEST_SKIP() << "built with SUZU_ASSETS=OFF: no sounds were recorded";
#endif
    const auto ms = wavMilliseconds(soundRoot / "iphone" / "click.wav");
    ASSERT_TRUE(ms.has_value()) << "sounds/iphone/click.wav missing or not WAV";
    EXPECT_GT(*ms, 5.0);
    EXPECT_LT(*ms, 200.0) << "a click is short";
    EXPECT_TRUE(isOgg(soundRoot / "android" / "click.ogg"));
}

}  // namespace
}  // namespace suzu
