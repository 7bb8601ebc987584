// The toolbar's labels in the five languages and the help alert's texts, as tables.
// Depends on Services (the records they fill) and the language table.
#include "scene/Labels.h"

#include <array>
#include <string_view>

#include "scene/Languages.h"

namespace suzu {

namespace {

// Rows in kToolLabels fill these fields by position, so moving a field here silently relabels the
// tools in every language unless all rows move with it.
struct LabelColumn {
    std::string_view handTool, eyeTool, dateTool, giftTool, sceneTool, cakeTool, setting;
};

// One column per text set (English, Korean, Japanese, Chinese, Cantonese).
constexpr PerLanguage<LabelColumn> kToolLabels{{
    {"Hand Tool", "Eye Tool", "Date", "Gift", "Scene", "Cakeshop", "language"},
    {"만지지", "참조", "데이트", "선물", "위치", "케이크 가게", "언어"},
    {"触れる", "視線", "デート", "賜物", "景色", "ケーキ屋", "言語"},
    {"摸摸", "看看", "約會", "禮物／道具", "場景", "蛋糕店", "語言"},
    {"摸摸", "看看", "約會", "禮物／道具", "場景", "蛋糕店", "語言"},
}};

}  // namespace

// The Game constructor can call this while petState still holds notChosenLanguage, so languageFor
// must yield a usable text set for that value too.
ToolLabels toolLabelsFor(const std::string& language) {
    // The text set picks the row, so row order must agree with textIndex; the returned strings are
    // copies, again matched to ToolLabels by position.
    const LabelColumn& c = kToolLabels[textIndex(languageFor(language).texts)];
    return {std::string(c.handTool),  std::string(c.eyeTool),  std::string(c.dateTool), std::string(c.giftTool),
            std::string(c.sceneTool), std::string(c.cakeTool), std::string(c.setting)};
}

// Every language is filled at once because the constructor runs before the first-run chooser;
// helpAlertFor picks the pair later.
HelpTexts makeHelpTexts() {
    HelpTexts t;
    t.engTitle = "This is a dating sim game";
    // Adjacent literals join with nothing between them, so each English piece carries its own
    // trailing space.
    t.english =
        "Try your best to satisfy Suzu. Swipe on her to pet her and make her happy. Suzu's mood will decrease as "
        "time progresses(even when the app is not running!) Increase relationship with her by petting her daily, "
        "sometimes giving items and datings! Different costumes and dialogues can be unlocked as relationship "
        "progresses. Good luck!";
    t.chiTitle = "這是一款模擬戀愛遊戲";
    t.chinese =
        "好好取悅鈴鈴。透過屏幕摸她可以使她快樂。鈴鈴的心情會隨時間下降（即使應用關掉了），一定要多陪她玩，送她禮物，"
        "約會她來使關係升級，隨著關係升級會有不同的衣服和對話啊！";
    t.japTitle = "仮想シミュレーションゲーム";
    t.japanese =
        "すずを満足ためにベストを尽くす。彼女の幸せを作るためにスズをタッチ！すずの気分は、時間的に減少します "
        "(アプリが動作していない場合であっても！)よくすずを扱う！すずアイテムやプレゼントを送る!"
        "衣装と対話がロックを解除することができます!頑張って!";
    return t;
}

// Returns title first, then message, the order in which startGame unpacks them for the alert.
std::pair<std::string, std::string> helpAlertFor(const HelpTexts& texts, const std::string& language) {
    switch (languageFor(language).help) {
        case HelpPair::Japanese:
            return {texts.japTitle, texts.japanese};
        case HelpPair::Chinese:
            return {texts.chiTitle, texts.chinese};
        case HelpPair::English:
            break;
    }
    // English leaves the switch to land here, so a value matching no case also gets the English
    // pair.
    return {texts.engTitle, texts.english};
}

}  // namespace suzu
