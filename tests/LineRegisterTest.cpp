// Register of the lines: the forms a Korean, Japanese, Chinese or Cantonese line may use follow from the
// rungs that can hear it, which the line-choice rules decide. Depends on figure/ChatterRules,
// speech/LineTables, GoogleTest.
#include <gtest/gtest.h>

#include "support/Headless.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "figure/ChatterRules.h"
#include "speech/LineTables.h"

namespace suzu {
namespace {

using Rungs = std::set<std::string_view>;

// The two rungs at which she is the player's partner.
bool partnerHears(const Rungs& rungs) { return rungs.count("girlfriend") || rungs.count("lover"); }
bool strangerHears(const Rungs& rungs) { return rungs.count("stranger") > 0; }
// A close friend already hears her 반말 and casual forms in other lines, so even her polite ones are warm.
bool closeFriendHears(const Rungs& rungs) { return rungs.count("close friend") > 0; }
bool onlyPartnerHears(const Rungs& rungs) {
    return std::all_of(rungs.begin(), rungs.end(), [](std::string_view r) { return r == "girlfriend" || r == "lover"; });
}

// The rungs at which line n can be said. A chatter line is heard at a rung when some place and mood
// let the rules draw it there. Questions are asked on dates, and the classroom takes a date at every
// rung; the start line greets every start.
Rungs hearers(int n) {
    if (isQuestion(n) || n == startLine) return {chatterRungs().begin(), chatterRungs().end()};
    Rungs rungs;
    for (auto rung : chatterRungs())
        for (auto place : chatterPlaces())
            for (auto mood : chatterMoods)
                if (!chatterExcluded(n, place, rung, mood)) rungs.insert(rung);
    return rungs;
}

std::string describe(const Rungs& rungs) {
    std::string out;
    for (auto rung : chatterRungs())
        if (rungs.count(rung)) out += (out.empty() ? "" : ", ") + std::string(rung);
    return out.empty() ? "nobody" : out;
}

// UTF-8 code points, as far as the tables need them (their texts are valid UTF-8; the loader read them).
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

bool isHangul(char32_t c) { return 0xAC00 <= c && c <= 0xD7A3; }

// Runs of Hangul syllables: the words and the particles stuck to them.
std::vector<std::u32string> koreanWords(std::string_view text) {
    std::vector<std::u32string> words(1);
    for (char32_t c : codePoints(text)) {
        if (isHangul(c))
            words.back() += c;
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// A pronoun with any of the particles these lines attach to one.
bool isPronoun(const std::u32string& word, std::u32string_view stem, std::initializer_list<std::u32string_view> forms) {
    static constexpr std::array<std::u32string_view, 14> particles = {
        U"", U"는", U"도", U"를", U"랑", U"한테", U"한텐", U"만", U"만을", U"의", U"와", U"에게", U"밖에", U"처럼"};
    for (auto particle : particles)
        if (word == std::u32string(stem) + std::u32string(particle)) return true;
    return std::find(forms.begin(), forms.end(), word) != forms.end();
}

// Humble first person: 저 and 제 with their particles and contractions. 제일 ("most") and 저기 are
// other words; a bare 저 meaning "that" is caught too, so such a line says 그 or 저기 instead.
bool koreanHumbleI(std::string_view text) {
    for (const auto& w : koreanWords(text))
        if (isPronoun(w, U"저", {U"전", U"절", U"제", U"제가", U"제게", U"저희"})) return true;
    return false;
}

// Casual "you". 너무 ("too") is another word.
bool koreanCasualYou(std::string_view text) {
    for (const auto& w : koreanWords(text))
        if (isPronoun(w, U"너", {U"넌", U"널", U"네가", U"니가"})) return true;
    return false;
}

// The distant "you" of strangers. 그쪽 as "that way" is caught too; such a line says 저쪽.
bool koreanDistantYou(std::string_view text) {
    for (const auto& w : koreanWords(text))
        if (w.rfind(U"그쪽", 0) == 0 || w.rfind(U"당신", 0) == 0) return true;
    return false;
}

// A clause that ends in polite 요 or formal 니다. 요즘 and the like go on, and 필요 before a space is a noun.
bool koreanPoliteEnding(std::string_view text) {
    const std::vector<char32_t> c = codePoints(text);
    for (size_t i = 0; i < c.size(); ++i) {
        const bool ends =
            i + 1 == c.size() || std::u32string_view(U".!?,~…").find(c[i + 1]) != std::u32string_view::npos;
        if (!ends) continue;
        if (c[i] == U'요' || (c[i] == U'다' && i > 0 && c[i - 1] == U'니')) return true;
    }
    return false;
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return text.find(p) != text.npos; });
}

// です/ます and their forms; the causative 休ませて is no politeness.
bool japanesePolite(std::string_view text) {
    return containsAny(text, {"です", "でした", "ます", "ました", "ません", "ましょう", "ください", "でしょう"});
}

bool japaneseHumble(std::string_view text) {
    return containsAny(text, {"申し", "参り", "伺", "いたし", "致し", "おります", "拝見", "お会いし"});
}

bool japaneseAnata(std::string_view text) { return text.find("あなた") != text.npos; }

// Asking with the honorific 주세요, which keeps a partner at a distance; she says 줘요.
bool koreanHonorificAsk(std::string_view text) { return text.find("주세요") != text.npos; }

bool chineseFormalYou(std::string_view text) { return text.find("您") != text.npos; }

// Words of love: 愛你, 幸福 (happiness as bliss), 永遠. 可愛 and 愛情片 are other words.
bool chineseTender(std::string_view text) { return containsAny(text, {"愛你", "幸福", "永遠"}); }

// Written Cantonese forms: 嘅, never 既 (but 既然 "since" is a word), and 喺 "at", never 係 ("to be").
bool cantoneseMisspelt(std::string_view text) {
    for (size_t at = text.find("既"); at != text.npos; at = text.find("既", at + 1))
        if (text.substr(at, std::string_view("既然").size()) != "既然") return true;
    return containsAny(text, {"係到", "係度"});
}

using Mark = std::function<bool(std::string_view)>;

TEST(LineRegisterMarks, AreFoundInTheirWordsAndNotInLookAlikes) {
    struct Case {
        const char* what;
        Mark mark;
        const char* text;
        bool found;
    };
    const std::array<Case, 28> cases = {{
        {"humble I", koreanHumbleI, "솔직히 저 어떻게 생각해요?", true},
        {"humble I", koreanHumbleI, "제가 제일 좋아하는 꽃은 뭘까요?", true},
        {"humble I", koreanHumbleI, "전 완전 좋아해요!", true},
        {"humble I", koreanHumbleI, "저기, 제일 좋아하는 음식은 저녁이에요.", false},
        {"casual you", koreanCasualYou, "너랑 손잡고 있으면 너무 행복해.", true},
        {"casual you", koreanCasualYou, "흥. 너 방금 다른 여자 봤지!", true},
        {"casual you", koreanCasualYou, "너무 밀어붙이지 말아 주세요.", false},
        {"distant you", koreanDistantYou, "그쪽도 이 수업 들어요?", true},
        {"distant you", koreanDistantYou, "당신은 누구예요?", true},
        {"polite ending", koreanPoliteEnding, "쉿! 지금 공부하는 중이에요.", true},
        {"polite ending", koreanPoliteEnding, "감사합니다", true},
        {"polite ending", koreanPoliteEnding, "요즘 스트레스가 너무 심해서 그래.", false},
        {"polite ending", koreanPoliteEnding, "미안, 혼자 있을 시간이 좀 필요해.", false},
        {"polite", japanesePolite, "今日は何もかもどんよりしてますね", true},
        {"polite", japanesePolite, "ずっと一緒にいようね？", false},
        {"polite", japanesePolite, "今日はちょっと休ませて。", false},
        {"humble", japaneseHumble, "すずと申します", true},
        {"anata", japaneseAnata, "あなたといると楽しい", true},
        {"anata", japaneseAnata, "一緒にいると楽しい", false},
        {"honorific ask", koreanHonorificAsk, "그만해 주세요.", true},
        {"honorific ask", koreanHonorificAsk, "살살 해 줘요.", false},
        {"formal you", chineseFormalYou, "請問您是？", true},
        {"tender", chineseTender, "我愛你，真的真的好愛你。", true},
        {"tender", chineseTender, "你喜歡看愛情片嗎？麻糬好可愛。", false},
        {"misspelt", cantoneseMisspelt, "鈴鈴而家係你既", true},
        {"misspelt", cantoneseMisspelt, "你要成功係到約會過鈴鈴", true},
        {"misspelt", cantoneseMisspelt, "既然你鍾意，我哋喺度食啦", false},
        {"misspelt", cantoneseMisspelt, "我係鈴鈴！", false},
    }};
    for (const auto& c : cases) EXPECT_EQ(c.mark(c.text), c.found) << c.what << ": " << c.text;
}

TEST(LineHearers, FollowTheLineChoiceRules) {
    const Rungs every(chatterRungs().begin(), chatterRungs().end());
    EXPECT_EQ(hearers(2), Rungs{"stranger"});  // she tells her name
    EXPECT_EQ(hearers(54), Rungs{"lover"});
    EXPECT_EQ(hearers(16), (Rungs{"new friend", "close friend"}));
    EXPECT_EQ(hearers(startLine), every);
    EXPECT_EQ(hearers(firstQuestion), every);
    EXPECT_TRUE(hearers(75).empty());  // never drawn
}

class LineRegister : public testing::Test {
protected:
    // The tables as the game reads them, from the source tree's data/lines/.
    static LineTables load(const std::string& language) {
        platform::headless::SimOptions options;
        options.assetRoot = SUZU_SOURCE_DIR;
        test::HeadlessApp app({}, options);
        return loadLineTables(app.engine(), "data/lines/" + language + ".json");
    }

    // Every line that a forbidden audience can hear must be free of the mark.
    static void expectAbsent(const LineTables& tables, const char* mark, const Mark& has,
                             const std::function<bool(const Rungs&)>& forbidden, const char* because) {
        for (const auto& [n, text] : tables.lineTexts) {
            const Rungs rungs = hearers(n);
            if (rungs.empty() || !forbidden(rungs)) continue;
            EXPECT_FALSE(has(text)) << "line " << n << " \"" << text << "\" uses " << mark << ", but "
                                    << describe(rungs) << " hear it: " << because;
        }
    }
};

TEST_F(LineRegister, KoreanLinesKeepTheirRegisterForEveryRungThatHearsThem) {
    const LineTables t = load("korean");
    // Humble and distant forms only where nobody closer than a new friend hears the line.
    const auto warm = [](const Rungs& r) { return partnerHears(r) || closeFriendHears(r) || !strangerHears(r); };
    expectAbsent(t, "the humble 저/제", koreanHumbleI, warm,
                 "she humbles herself only to a stranger, never to a close friend or her partner");
    expectAbsent(t, "the distant 그쪽/당신", koreanDistantYou, warm, "a close friend or her partner is not kept at a distance");
    expectAbsent(t, "the casual 너", koreanCasualYou, strangerHears, "a stranger is not called 너");
    expectAbsent(t, "the honorific 주세요", koreanHonorificAsk, partnerHears, "she asks her partner with 줘요");
    expectAbsent(
        t, "a polite ending", koreanPoliteEnding, [](const Rungs& r) { return !strangerHears(r); },
        "lines that only friends and closer hear are casual");
}

TEST_F(LineRegister, JapaneseLinesKeepTheirRegisterForEveryRungThatHearsThem) {
    const LineTables t = load("japanese");
    const auto casual = [](const Rungs& r) { return !strangerHears(r); };
    expectAbsent(t, "です/ます", japanesePolite, casual, "lines that only friends and closer hear are casual");
    expectAbsent(
        t, "a humble form", japaneseHumble, [&](const Rungs& r) { return partnerHears(r) || casual(r); },
        "she does not humble herself to a friend or her partner");
    expectAbsent(
        t, "あなた", japaneseAnata, [&](const Rungs& r) { return partnerHears(r) || casual(r); },
        "あなた is distant with her partner and stiff among friends; she leaves the listener unnamed");
}

TEST_F(LineRegister, ChineseAndCantoneseLinesSayYouAndLoveAsTheRungsAllow) {
    for (const char* language : {"chinese", "cantonese"}) {
        SCOPED_TRACE(language);
        const LineTables t = load(language);
        expectAbsent(
            t, "您", chineseFormalYou, [](const Rungs&) { return true; }, "she says 你 to a peer, at every rung");
        expectAbsent(
            t, "a word of love", chineseTender, [](const Rungs& r) { return !onlyPartnerHears(r); },
            "tender words are for her girlfriend and lover lines");
    }
    expectAbsent(
        load("cantonese"), "既 or 係 for 嘅 or 喺", cantoneseMisspelt, [](const Rungs&) { return true; },
        "written Cantonese spells the particle 嘅 and 'at' 喺");
}

}  // namespace
}  // namespace suzu
