// Voices: a recording for every line of every voiced language and the click, display times that
// outlast each recording by 500 ms, the voice tools' checks of what the voice is fed and the sound rules
// of the feed. Depends on speech/LineTables, GoogleTest, the built sounds/, and Python 3 with
// tools/make-voices, voice-review and voice-rules.
#include "speech/LineTables.h"
#include "support/LineTableFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "LanguageParam.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace suzu {
namespace {

namespace fs = std::filesystem;

// Each sound is looked for twice below this folder: as .wav under iphone, where its length is
// measured, and as .ogg under android, where just its signature is checked.
const fs::path soundRoot = fs::path(SUZU_ASSET_ROOT) / "sounds";

// Reads four bytes, lowest first, whatever the byte order of the machine: 44 AC 00 00 gives
// 0xAC44, which is 44100. The caller must have four bytes at p.
std::uint32_t little32(const char* p) {
    std::uint32_t value = 0;
    // Without the cast a byte from 0x80 up could be a negative char, and its sign bits would
    // overwrite the higher bytes already gathered.
    for (int i = 3; i >= 0; --i) value = value << 8U | static_cast<unsigned char>(p[i]);
    return value;
}

// Length of a RIFF WAV file in milliseconds from its fmt and data chunks; nothing when unreadable.
std::optional<double> wavMilliseconds(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> riff{};
    // A file that is missing or shorter than 12 bytes fails the read and counts as unreadable too.
    // The size in bytes 4 to 7 is not looked at.
    if (!in.read(riff.data(), riff.size()) || std::string(riff.data(), 4) != "RIFF" ||
        std::string(riff.data() + 8, 4) != "WAVE")
        return std::nullopt;
    // Zero means that no usable fmt chunk has been seen so far.
    std::uint32_t bytesPerSecond = 0;
    std::array<char, 8> header{};
    // Goes from chunk to chunk, each with a four-letter id and a 32-bit size. Every branch that
    // stays in the loop must leave the stream at the next header, or sound bytes would be read as
    // an id.
    while (in.read(header.data(), header.size())) {
        const std::string id(header.data(), 4);
        const std::uint32_t size = little32(header.data() + 4);
        if (id == "fmt ") {
            std::array<char, 16> fmt{};
            if (size < fmt.size() || !in.read(fmt.data(), fmt.size())) return std::nullopt;
            // The byte rate follows the format and channel count, two bytes each, and the sample
            // rate, four bytes.
            bytesPerSecond = little32(fmt.data() + 8);
            // Skips what is left of a longer fmt chunk and the pad byte that follows an odd size:
            // with a size of 18, two bytes remain after the 16 read.
            in.seekg(size - fmt.size() + (size & 1U), std::ios::cur);
        } else if (id == "data") {
            // Guards the division below, both when data comes before fmt and when the byte rate is
            // given as zero.
            if (bytesPerSecond == 0) return std::nullopt;
            // Uses the size the header declares without reading the samples. 88200 bytes at 44100
            // bytes a second give 2000 ms; the 1000.0 makes it floating point, so the product
            // cannot overflow 32 bits.
            return 1000.0 * size / bytesPerSecond;
        } else {
            // Chunks of other kinds may stand before the data; one of 5 bytes takes up 6 in the
            // file because of its padding.
            in.seekg(size + (size & 1U), std::ios::cur);
        }
    }
    // The file ended before a data chunk came.
    return std::nullopt;
}

// Looks at the first four bytes alone; a file that is missing or shorter gives false. Nothing is
// decoded, so the length of the Ogg recording is not compared with anything.
bool isOgg(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> magic{};
    return in.read(magic.data(), magic.size()) && std::string(magic.data(), magic.size()) == "OggS";
}

// Runs its tests once for each entry of gameLanguages. The key of a language names its line table,
// while its voice names the recordings, and the two can differ.
class Voices : public testing::TestWithParam<Language> {
protected:
    // A skip in SetUp also keeps the test body from running, so the body may rely on table_ naming
    // a file that exists.
    void SetUp() override {
#ifndef SUZU_VOICES
        GTEST_SKIP() << "built with SUZU_ASSETS=OFF: no voices were recorded";
#endif
        table_ = fs::path(SUZU_SOURCE_DIR) / "data" / "lines" / (std::string(GetParam().key) + ".json");
        // A language that is listed before its table has been written is skipped instead of
        // failing.
        if (!fs::exists(table_)) GTEST_SKIP() << table_ << " not written yet";
    }
    fs::path table_;
};

// Checks with EXPECT throughout, so that one run lists every recording and duration that needs
// work. The length comes from the WAV and is held against the display time in the table.
TEST_P(Voices, EveryLineHasBothRecordingsAndOutlastsItsVoice) {
    const LineTables t = test::tablesInFile(table_);
    // The recordings the language speaks with (Japanese: the English ones).
    const std::string voice(GetParam().voice);
    // Both ends are included, so the last line needs its recordings as well.
    for (int n = firstLine; n <= lastLine; ++n) {
        const fs::path wav = soundRoot / "iphone" / (voice + std::to_string(n) + ".wav");
        const fs::path ogg = soundRoot / "android" / (voice + std::to_string(n) + ".ogg");
        EXPECT_TRUE(isOgg(ogg)) << ogg << " missing or not Ogg; build the target voices";
        const auto ms = wavMilliseconds(wav);
        // Without a length there is nothing to compare, and reading *ms would be undefined; the
        // loop goes on with the next line.
        if (!ms) {
            ADD_FAILURE() << wav << " missing or not WAV; build the target voices";
            continue;
        }
        EXPECT_GT(*ms, 200.0) << wav << " is too short to hold a voice";
        // A voice of 1800 ms needs a display time of at least 2300 ms; exactly 2300 passes.
        EXPECT_GE(t.lineDurations.at(n), *ms + 500)
            << "line " << n << " is shown " << t.lineDurations.at(n) << " ms but its voice lasts " << *ms
            << " ms; run tools/line-timing " << GetParam().key;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Voices, testing::ValuesIn(gameLanguages),
                         [](const testing::TestParamInfo<Language>& language) {
                             // The key becomes part of the test name, so it must be unique and
                             // made of letters, digits and underscores.
                             return std::string(language.param.key);
                         });

TEST(Click, IsRecordedForBothPlatforms) {
#ifndef SUZU_VOICES
    GTEST_SKIP() << "built with SUZU_ASSETS=OFF: no sounds were recorded";
#endif
    const auto ms = wavMilliseconds(soundRoot / "iphone" / "click.wav");
    // Has to be an ASSERT, since the lines below read the value.
    ASSERT_TRUE(ms.has_value()) << "sounds/iphone/click.wav missing or not WAV";
    // The lower bound catches a file with a sound header but next to no sound in it.
    EXPECT_GT(*ms, 5.0);
    EXPECT_LT(*ms, 200.0) << "a click is short";
    EXPECT_TRUE(isOgg(soundRoot / "android" / "click.ogg"));
}

// What the voice is fed: LANG-voice.json beside the line tables, checked by the tools before they
// record anything.
struct ToolRun {
    // Stays at -1 when the tool could not be started, did not exit normally or there is no Python
    // in the build, so a check for 0 fails in all these cases.
    int status = -1;
    std::string output;  // standard output and error together
};

// Wraps a text in single quotes for the shell, where nothing inside them is special except the
// quote itself. That one closes the quoting, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'. The rule cases need this, as their phonemes hold quotes and their sentences
// spaces and question marks.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a script from tools/ with the Python of the build and waits for it to end. Failures come
// back in the result and not as test failures, as some callers expect the tool to fail.
ToolRun runTool(const std::string& tool, const std::vector<std::string>& args) {
    ToolRun run;
#ifdef SUZU_PYTHON
    std::string command = quoted(SUZU_PYTHON) + " " + quoted(std::string(SUZU_SOURCE_DIR) + "/tools/" + tool);
    for (const auto& arg : args) command += " " + quoted(arg);
    // popen hands over standard output only, so standard error is joined to it; otherwise the
    // error messages the tests search for would be lost.
    FILE* out = ::popen((command + " 2>&1").c_str(), "r");
    if (out == nullptr) return run;
    std::array<char, 4096> chunk{};
    // A tool that loops printing must not fill memory: a few hundred kilobytes is far more than any report.
    constexpr std::size_t maxOutput = 1U << 20U;
    // Beyond the limit the output is still read but dropped, so the tool can finish and give its
    // own exit status. The size is tested before a chunk is added, so the kept text may pass the
    // limit by less than one chunk.
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), out)) > 0;)
        if (run.output.size() < maxOutput) run.output.append(chunk.data(), got);
    const int status = ::pclose(out);
    // pclose returns a wait status, not the exit code, which has to be taken out of it.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    (void)tool;
    (void)args;
#endif
    return run;
}

// Gives each test a folder of its own with a copy of the English line table, beside which a test
// may put a voice table. The data in the source tree is only read.
class VoiceTable : public testing::Test {
protected:
    void SetUp() override {
#ifndef SUZU_PYTHON
        GTEST_SKIP() << "no Python 3: the voice tools cannot run";
#endif
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::path(testing::TempDir()) / ("suzu-voice-tables-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        fs::copy_file(fs::path(SUZU_SOURCE_DIR) / "data" / "lines" / "english.json", dir_ / "english.json",
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the voice table where the tool expects it, beside english.json, and replaces the one
    // from an earlier call.
    fs::path writeVoice(const std::string& text) const {
        const fs::path file = dir_ / "english-voice.json";
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before a tool is started.
        std::ofstream(file) << text;
        return file;
    }
    // Points the tool at the folder of the test, so it sees what writeVoice wrote last, or no
    // voice table at all.
    ToolRun check() const { return runTool("make-voices", {"--check", "--tables", dir_.string(), "english"}); }

    fs::path dir_;
};

// Leaves out --tables, so the tool is not sent to the test folder and the copy there plays no
// part.
TEST_F(VoiceTable, ShippedVoiceTablesPassTheToolsChecks) {
    const ToolRun run = runTool("make-voices", {"--check"});
    EXPECT_EQ(run.status, 0) << run.output;
}

// No writeVoice comes before the check, so the folder holds english.json alone, and that must be
// accepted.
TEST_F(VoiceTable, AMissingFileMeansNoSubstitutions) {
    const ToolRun run = check();
    EXPECT_EQ(run.status, 0) << run.output;
}

// Each case writes a voice table with one fault and asks for three things: a failing exit status,
// the path of the file and the message for that fault.
TEST_F(VoiceTable, AFaultStopsTheToolNamingTheFileAndTheItem) {
    struct Case {
        const char* fault;
        std::string file;
        std::string message;
    };
    // Opens the JSON object and leaves it open, so each case adds its own fields and the closing
    // brace. The case of the other language writes its whole object itself.
    const std::string head = R"({"language": "english", )";
    const std::vector<Case> cases = {
        {"unknown line", head + R"("words": [], "lines": [{"n": 999, "voice": "x", "why": "y"}]})",
         "lines entry 1 (line 999): no line 999 in the english table"},
        {"line as text", head + R"("words": [], "lines": [{"n": "12", "voice": "x", "why": "y"}]})",
         R"(no line "12" in the english table)"},
        {"line twice", head + R"("lines": [{"n": 12, "voice": "x", "why": "y"}, {"n": 12, "voice": "z", "why": "y"}]})",
         "lines entry 2 (line 12): line 12 is given twice"},
        {"word in no line", head + R"("words": [{"shown": "Zorblax", "voice": "x", "why": "y"}]})",
         R"(words entry 1 ("Zorblax") occurs in no line)"},
        {"word only in a line replaced whole",
         head + R"("words": [{"shown": "Hmph. I'm not", "voice": "x", "why": "y"}],)"
                R"( "lines": [{"n": 68, "voice": "x", "why": "y"}]})",
         R"(words entry 1 ("Hmph. I'm not") occurs in no line)"},
        {"no reason", head + R"("words": [{"shown": "Mochi", "voice": "Moe-chee"}]})",
         R"(words entry 1 ("Mochi") has no why text)"},
        {"empty voice", head + R"("words": [{"shown": "Mochi", "voice": " ", "why": "y"}]})",
         R"(words entry 1 ("Mochi") has no voice text)"},
        {"unclosed phonemes", head + R"("words": [{"shown": "Mochi", "voice": "[[m'oUtSi:", "why": "y"}]})",
         "unbalanced [[ ]]"},
        {"misspelt field", head + R"("word": []})", "unknown field 'word'"},
        {"other language", R"({"language": "korean", "words": [], "lines": []})",
         R"("language" is "korean" (expected "english"))"},
        {"cut short", head + R"("words": [)", "broken JSON"},
    };
    for (const auto& c : cases) {
        const fs::path file = writeVoice(c.file);
        const ToolRun run = check();
        // A tool that never ran has the status -1 and would pass this check; the two searches
        // below show that it did run and spoke about this file.
        EXPECT_NE(run.status, 0) << c.fault;
        EXPECT_NE(run.output.find(file.string()), std::string::npos) << c.fault << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.fault << ": " << run.output;
    }
}

// The longest shown word wins where two overlap, and no substitution is made inside another's output.
TEST_F(VoiceTable, FedTextTakesEachSubstitutionOnceAndWholeLinesAsGiven) {
#ifndef SUZU_VOICES
    GTEST_SKIP() << "built with SUZU_ASSETS=OFF: espeak-ng may be missing";
#endif
    writeVoice(R"({"language": "english", "words": [)"
               R"({"shown": "Mochi", "voice": "Moe-chee cat", "why": "y"},)"
               R"({"shown": "cat", "voice": "kat", "why": "y"},)"
               R"({"shown": "cat Mochi", "voice": "kitty [[m'oUtSi:]]", "why": "y"}],)"
               R"( "lines": [{"n": 12, "voice": "[[h'@m]] did you want something?", "why": "y"}]})");
    const ToolRun run = runTool("voice-review", {"--tables", dir_.string(), "english", "12", "52", "113", "1"});
    // Stops here on failure, since searching the output of a failed run would only add misleading
    // failures.
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("fed    [[h'@m]] did you want something?"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fed    My kitty [[m'oUtSi:]] sleeps all day long."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fed    I wonder if Moe-chee cat misses me."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fed    = shown"), std::string::npos) << "line 1 is fed as shown: " << run.output;
    // The phonemes must follow the fed text: this is the start of "My kitty", not of the "My cat"
    // that is shown.
    EXPECT_NE(run.output.find("says   maI k'It"), std::string::npos) << run.output;
}

// The sound rules of the voice feed, a table of cases per language: what each rule makes of a text, and
// the look-alikes it must leave as they are.
struct RuleCase {
    // Serves the failure message only and takes no part in the comparison, so several cases may
    // share it.
    const char* rule;
    const char* shown;
    const char* fed;
};

// Every text through tools/voice-rules at once; the fed texts come back one a line, in order.
void expectRules(const char* language, const std::vector<RuleCase>& cases) {
    // The language comes first, then one argument for each text. The order matters, because
    // results are matched to cases by position alone.
    std::vector<std::string> args = {language};
    for (const auto& c : cases) args.emplace_back(c.shown);
    const ToolRun run = runTool("voice-rules", args);
    // A failed ASSERT in a helper leaves the helper only; the calling test goes on after the call.
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> fed;
    // Each line must end in a newline to count, so a remainder without one is dropped. An empty
    // line is kept as an empty text, which holds the later ones in their places.
    for (size_t start = 0, end; (end = run.output.find('\n', start)) != std::string::npos; start = end + 1)
        fed.push_back(run.output.substr(start, end - start));
    // Needed before the loop, which indexes both lists with the same i. Standard error is in the
    // output too, so a warning from the tool would add a line and be caught here.
    ASSERT_EQ(fed.size(), cases.size()) << run.output;
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(fed[i], cases[i].fed) << language << ", " << cases[i].rule << ": " << cases[i].shown;
}

// Needs Python but no folder, since the texts are passed on the command line.
class VoiceRules : public testing::Test {
protected:
    void SetUp() override {
#ifndef SUZU_PYTHON
        GTEST_SKIP() << "no Python 3: the voice tools cannot run";
#endif
    }
};

TEST_F(VoiceRules, KoreanSaysTheSoundChangesOfSpeech) {
    // Where shown and fed are equal, the case guards against a rule reaching too far: 수 is tensed
    // in 할 수 있어 but not in 매일 수영했어요. Rules also work across a space, as 못 해 becomes 모 태. In the
    // last case the phonemes in brackets pass unchanged while 먹는 right after them still becomes
    // 멍는.
    expectRules("korean", {
        {"ㄱ before ㄴ/ㅁ is ㅇ", "먹는", "멍는"},
        {"ㄱ before ㄴ/ㅁ is ㅇ", "살짝만이라도.", "살짱만이라도."},
        {"ㄱ before ㄴ/ㅁ is ㅇ", "기억나요", "기엉나요"},
        {"ㄺ said ㄱ before ㄴ is ㅇ", "읽는", "잉는"},
        {"ㅂ before ㄴ/ㅁ is ㅁ", "합니다", "함니다"},
        {"ㅄ said ㅂ before ㄴ is ㅁ", "없네", "엄네"},
        {"ㄱ/ㅂ before ㄹ: ㅇ/ㅁ and ㄴ", "백로", "뱅노"},
        {"ㄱ/ㅂ before ㄹ: ㅇ/ㅁ and ㄴ", "협력", "혐녁"},
        {"ㄹ after ㅁ/ㅇ is ㄴ", "심리", "심니"},
        {"ㄹ after ㅁ/ㅇ is ㄴ", "장르", "장느"},
        {"ㄴ and ㄹ meet as ㄹㄹ", "원래", "월래"},
        {"ㄴ and ㄹ meet as ㄹㄹ", "별난", "별란"},
        {"ㅅ/ㅈ and ㅎ merge", "따뜻하게", "따뜨타게"},
        {"ㅅ/ㅈ and ㅎ merge", "잊히다", "이치다"},
        {"a final ㅎ merges", "하얗고", "하야코"},
        {"a final ㅎ merges", "좋다!", "조타!"},
        {"a final ㅎ before ㄴ is ㄴ", "좋네", "존네"},
        {"ㄺ before ㄱ", "읽고", "일꼬"},
        {"못 with the verb after it", "못 마시는", "몬 마시는"},
        {"못 with the verb after it", "못 해", "모 태"},
        {"tense after the future ㄹ", "할 수 있어", "할 쑤 있어"},
        {"tense after the future ㄹ", "먹을 거예요.", "먹을 꺼예요."},
        {"tense after the future ㄹ", "적당히 좀 할 줄 몰라?", "적당히 좀 할 쭐 몰라?"},
        {"tense after the future ㄹ", "잘 맞을 것 같아요!", "잘 맞을 껏 같아요!"},
        {"the endings ㄹ게, ㄹ걸", "금방 나갈게요.", "금방 나갈께요."},
        {"the endings ㄹ게, ㄹ걸", "그냥 할걸!", "그냥 할껄!"},
        {"a noun's ㄹ tenses nothing", "매일 수영했어요.", "매일 수영했어요."},
        {"the particle 를 tenses nothing", "바닷가를 걸을 때", "바닷가를 걸을 때"},
        {"ㄹ게 before a verb is lax", "늘 울게 돼요.", "늘 울게 돼요."},
        {"what espeak-ng already says", "학교 같이 있는", "학교 같이 있는"},
        {"no rule applies", "히히, 간지러워!", "히히, 간지러워!"},
        {"phonemes are left alone", "[[m'@kn]]먹는", "[[m'@kn]]멍는"},
    });
}

TEST_F(VoiceRules, CantoneseReadsThisAndTheResultativeColloquially) {
    // What follows decides about 呢: in 呢個位 a word comes next and it is replaced, while in 係呢，你 the
    // comma ends the clause first and it stays. For 到 it is what stands before: after 識, 見 or 留意
    // it is replaced, after 遲 or 走 it is kept.
    expectRules("cantonese", {
        {"呢 before a word is this", "呢個位", "[[n'i1]]個位"},
        {"呢 before a word is this", "我哋喺呢度", "我哋喺[[n'i1]]度"},
        {"呢 at a clause's end is the particle", "咁你呢？", "咁你呢？"},
        {"呢 at a clause's end is the particle", "係呢，你係邊度人？", "係呢，你係邊度人？"},
        {"到 after seeing or reaching is dou2", "好開心識到你！", "好開心識[[d'ou2]]你！"},
        {"到 after seeing or reaching is dou2", "每次見到你", "每次見[[d'ou2]]你"},
        {"到 after seeing or reaching is dou2", "冇留意到", "冇留意[[d'ou2]]"},
        {"到 as arriving stays", "你又遲到", "你又遲到"},
        {"到 as arriving stays", "啲沙走到周圍都係", "啲沙走到周圍都係"},
        {"phonemes are left alone", "[[g'aa4]]呢個", "[[g'aa4]][[n'i1]]個"},
    });
}

// The Mandarin rule reads the next syllable's tone through espeak-ng, which the recordings need anyway.
TEST_F(VoiceRules, MandarinYiAndBuTakeTheToneOfTheNextSyllable) {
#ifndef SUZU_VOICES
    GTEST_SKIP() << "built with SUZU_ASSETS=OFF: espeak-ng may be missing";
#endif
    // The digit is the tone, with 5 for none. 不 is left as a character where its own fourth tone
    // is right, but 一 has first tone by itself and so is written out as yi4 before the other
    // tones. A number keeps it even before a fourth tone, as in 三月一號. In 不yao4 the digit of the
    // syllable gives the tone, hence bu2.
    expectRules("chinese", {
        {"不 before a fourth tone is bú", "不要", "bu2要"},
        {"不 before a fourth tone is bú", "我又不是你的玩具！", "我又bu2是你的玩具！"},
        {"不 before a fourth tone is bú", "心情不太好", "心情bu2太好"},
        {"不 before the other tones stays bù", "不好意思", "不好意思"},
        {"不 before the other tones stays bù", "現在不行", "現在不行"},
        {"不 before the other tones stays bù", "我不想", "我不想"},
        {"一 before a fourth tone is yí", "一定", "yi2定"},
        {"一 before a fourth tone is yí", "一切", "yi2切"},
        {"一 before a toneless 個 is yí", "一個人", "yi2個人"},
        {"一 before the other tones is yì", "一起", "yi4起"},
        {"一 before the other tones is yì", "有一天", "有yi4天"},
        {"一 before the other tones is yì", "一年當中", "yi4年當中"},
        {"一 before the other tones is yì", "一點", "yi4點"},
        {"一 as a number keeps yī", "第一", "第一"},
        {"一 as a number keeps yī", "十一", "十一"},
        {"一 as a number keeps yī", "之一喔！", "之一喔！"},
        {"一 as a number keeps yī", "三月一號", "三月一號"},
        {"a clause's end keeps the tone", "唯一。", "唯一。"},
        {"a doubled verb leaves them toneless", "好不好？", "好bu5好？"},
        {"a doubled verb leaves them toneless", "靜一靜", "靜yi5靜"},
        {"a fed pinyin syllable gives its tone", "受不liao3", "受不liao3"},
        {"a fed pinyin syllable gives its tone", "不yao4", "bu2yao4"},
    });
}

TEST_F(VoiceRules, EnglishIsFedAsShown) {
    // A language without rules must still give back one line for each text, unchanged down to the
    // punctuation.
    expectRules("english", {{"no rules", "Hmm? Did you want something?", "Hmm? Did you want something?"}});
}

}  // namespace
}  // namespace suzu
