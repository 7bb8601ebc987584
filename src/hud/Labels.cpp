// The toolbar's labels in the five languages and the help alert's texts, as tables.
// Depends on Services (the records they fill) and the language table.
#include "hud/Labels.h"

#include "scene/Languages.h"

namespace suzu {

namespace {

// One row per label, in English, Korean, Japanese, Chinese and Cantonese; toolLabelsFor names every
// field it fills, so that a missing or misplaced row does not compile.
struct LabelRows {
    PerLanguage<> handTool, eyeTool, dateTool, giftTool, sceneTool, cakeTool, setting;
};

constexpr LabelRows kToolLabels{
    .handTool = {"Hand Tool", "만지기", "触れる", "摸摸", "摸摸"},
    .eyeTool = {"Eye Tool", "시선", "視線", "看看", "看看"},
    .dateTool = {"Date", "데이트", "デート", "約會", "約會"},
    .giftTool = {"Gift", "선물", "贈り物", "禮物／道具", "禮物／道具"},
    .sceneTool = {"Scene", "장소", "場所", "場景", "場景"},
    .cakeTool = {"Cakeshop", "케이크 가게", "ケーキ屋", "蛋糕店", "蛋糕店"},
    .setting = {"language", "언어", "言語", "語言", "語言"},
};

}  // namespace

ToolLabels toolLabelsFor(const std::string& language) {
    const size_t i = textIndex(languageFor(language).texts);
    const LabelRows& r = kToolLabels;
    return {.handTool = r.handTool[i],
            .eyeTool = r.eyeTool[i],
            .dateTool = r.dateTool[i],
            .giftTool = r.giftTool[i],
            .sceneTool = r.sceneTool[i],
            .cakeTool = r.cakeTool[i],
            .setting = r.setting[i]};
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
        "盡力讓鈴鈴開心吧！用手指在她身上滑動就能摸摸她，讓她心情變好。鈴鈴的心情會隨著時間變差（就算沒有開著App也一樣"
        "！）。"
        "每天摸摸她，偶爾送她禮物、約她出去，你們的關係就會越來越好！關係越好，就能解鎖更多服裝和對話。祝你好運！";
    t.japTitle = "これは恋愛シミュレーションゲームです";
    t.japanese =
        "すずに満足してもらえるよう、がんばろう！すずをなでて、ごきげんにしてあげよう。すずの気分は時間とともに下がって"
        "いきます"
        "（アプリを閉じているあいだも！）。毎日なでたり、ときどきプレゼントをあげたり、デートに誘ったりして、仲を深めよ"
        "う！"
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
