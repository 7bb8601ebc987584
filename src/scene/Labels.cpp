// The toolbar's labels in the five languages and the help alert's texts, as tables.
// Depends on Services (the records they fill) and the language table.
#include "scene/Labels.h"

#include <array>
#include <string_view>

#include "scene/Languages.h"

namespace suzu {

namespace {

// Turns a language key into ready-to-show strings for the toolbar and the help alert. Both lookups
// go through languageFor but read different fields of its row: the toolbar uses the text set as a
// column index, the alert uses the help pair. Korean therefore has its own toolbar labels yet gets
// the English help text. makeHelpTexts fills one record with all three title and message pairs,
// and helpAlertFor is handed that record to pick from.
struct LabelColumn {
    std::string_view handTool, eyeTool, dateTool, giftTool, sceneTool, cakeTool, setting;
};

// One column per text set (English, Korean, Japanese, Chinese, Cantonese).
constexpr PerLanguage<LabelColumn> kToolLabels{{
    {"Hand Tool", "Eye Tool", "Date", "Gift", "Scene", "Cakeshop", "language"},
    {"만지기", "시선", "데이트", "선물", "장소", "케이크 가게", "언어"},
    {"触れる", "視線", "デート", "贈り物", "場所", "ケーキ屋", "言語"},
    {"摸摸", "看看", "約會", "禮物／道具", "場景", "蛋糕店", "語言"},
    {"摸摸", "看看", "約會", "禮物／道具", "場景", "蛋糕店", "語言"},
}};

}  // namespace

ToolLabels toolLabelsFor(const std::string& language) {
    // The rows of kToolLabels must stay in TextSet order: "japanese" gives index 2, the third row.
    // An unknown key such as "0" reads as English, so the index stays in range.
    const LabelColumn& c = kToolLabels[textIndex(languageFor(language).texts)];
    // Values are matched by position, so their order must follow the members of ToolLabels.
    return {std::string(c.handTool),  std::string(c.eyeTool),  std::string(c.dateTool), std::string(c.giftTool),
            std::string(c.sceneTool), std::string(c.cakeTool), std::string(c.setting)};
}

HelpTexts makeHelpTexts() {
    HelpTexts t;
    t.engTitle = "This is a dating sim game";
    t.english =
        "Try your best to satisfy Suzu. Swipe on her to pet her and make her happy. Suzu's mood will decrease as "
        "time progresses(even when the app is not running!) Increase relationship with her by petting her daily, "
        "sometimes giving items and datings! Different costumes and dialogues can be unlocked as relationship "
        "progresses. Good luck!";
    t.chiTitle = "這是一款模擬戀愛遊戲";
    t.chinese =
        "盡力讓鈴鈴開心吧！用手指在她身上滑動就能摸摸她，讓她心情變好。鈴鈴的心情會隨著時間變差（就算沒有開著App也一樣！）。"
        "每天摸摸她，偶爾送她禮物、約她出去，你們的關係就會越來越好！關係越好，就能解鎖更多服裝和對話。祝你好運！";
    t.japTitle = "これは恋愛シミュレーションゲームです";
    t.japanese =
        "すずに満足してもらえるよう、がんばろう！すずをなでて、ごきげんにしてあげよう。すずの気分は時間とともに下がっていきます"
        "（アプリを閉じているあいだも！）。毎日なでたり、ときどきプレゼントをあげたり、デートに誘ったりして、仲を深めよう！"
        "仲が深まると、新しい衣装や会話が解放されます。がんばってね！";
    return t;
}

std::pair<std::string, std::string> helpAlertFor(const HelpTexts& texts, const std::string& language) {
    switch (languageFor(language).help) {
        case HelpPair::Japanese:
            return {texts.japTitle, texts.japanese};
        case HelpPair::Chinese:
            return {texts.chiTitle, texts.chinese};
        case HelpPair::English:
            break;
    }
    return {texts.engTitle, texts.english};
}

}  // namespace suzu
