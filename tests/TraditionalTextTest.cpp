// Chinese (Taiwan) and Cantonese (Hong Kong) texts are written in Traditional characters: the lines,
// their quiz answers and every menu, label and help text. Depends on speech/LineTables, scene/MenuTables,
// hud/Labels, GoogleTest.
#include <gtest/gtest.h>

#include "support/Headless.h"

#include <string>
#include <string_view>
#include <vector>

#include "hud/Labels.h"
#include "scene/MenuTables.h"
#include "speech/LineTables.h"

namespace suzu {
namespace {

// Simplified forms that Traditional writing spells otherwise (给 for 給, 卧 for 臥, 温 for 溫 ...), the
// common ones a converted or mistyped text lets through. Characters that both scripts use (里, 后, 干,
// 只, 台, 吓 of 行吓) are not here.
constexpr std::string_view kSimplified =
    "给评卧这们说个么会时对爱欢开见过还没为吗边样关问话让谁认识觉东车马鸟鱼门间长头听写读书买卖钱饭饮"
    "电脑语经学习应该实现总变进远运连选妈猫动场处岁帮张弹当录忆战换数无旧显机杂条来极树桥梦楼气汤泪"
    "温满灯点热礼离种称笔简类紧红约级纸线练组细终结绝统续绿编罗联脸节药蓝虽装观视计记讲许论设访证"
    "试请课调谈谢负费贵资赛转轻较迟邮针钟钢铃银错键闪闭闹闻阳阴队际陆险随难静页顶顺须顾预领题颜风"
    "飞饼馆鸡鲜麦黄齐龄乐备够叶号厅双发历压华单员团园围图圣坏块墙夹奖宝宁导层岛师带广庆库废异归态"
    "怀恋惊惯愿戏护报担拥择挂挤据摆摇断晓暂术杀权构标检汉沟浅测浓涨渐湿滚灭灵烂烦烧牵独狮环画疗疯"
    "痒盐盖盘确积稳穷竞签粮纪纯纳纷织绍绕绘络继维综缓缘缩罚职聪肤胜胆脚艺苏荐获营虑虚补袜裤规览触"
    "订讨训议讯诉词译诗诚详误谊谜财责败货质贴贺赏赚赞赠赢赶跃轮软辆辈输辞达违递遗邻酱释锁锅镇闲闷"
    "阅阵隐项频额饰饱驾验骗鸣鸭齿丽亲伞体兴养冻净凉减别刚创办务劳势区医卫却厨参启响国圆执夸妆妇娱"
    "孙宽宾寻将尔尝尽帅帐忧怜恶扑扫扬扰抢挡损摄敌丢两严丰临举义乌乱争亏产仅从仓仪价众优传伤伟俩债"
    "倾儿决况凭凤击剧剑劝励劲协厉厌叠吴坚坟壮声壳复娇宠审寝寿尘尴属弃弯惨恼悦户拦拨晒枫樱残毕灾炉"
    "烟烫湾滩苹";

// Walks the text one UTF-8 character at a time and returns the simplified ones in order of
// appearance, repeats included. The text must start on a character boundary, as a stray
// continuation byte would be taken for the lead of a two-byte character.
std::vector<std::string> simplifiedIn(std::string_view text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character has: 给 is E7 BB 99, and E7 lies between
        // E0 and F0, so three.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // substr stops at the end of the text, so a character cut off there gives a shorter view
        // and no read past the end; i then passes the size and the loop ends.
        const std::string_view c = text.substr(i, length);
        // ASCII is skipped. In UTF-8 a lead byte never looks like a continuation byte, so a whole
        // character cannot match across two neighbours in kSimplified.
        if (length > 1 && kSimplified.find(c) != std::string_view::npos) found.emplace_back(c);
        i += length;
    }
    return found;
}

// Does not stop the test at a failure, so one run reports every offending text; of each text only
// the first simplified character is named.
void expectTraditional(const std::string& where, const std::string& text) {
    const auto found = simplifiedIn(text);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(found.empty()) << where << " \"" << text << "\" has the simplified " << found.front();
}

// Tries the checker itself, since a checker that finds nothing would let the other tests pass. The
// last text mixes Traditional forms, full-width punctuation and 吓, which both scripts use, and
// must give no find.
TEST(TraditionalText, TheCheckFindsSimplifiedFormsAndOnlyThem) {
    EXPECT_EQ(simplifiedIn("给SUZU评分!"), (std::vector<std::string>{"给", "评"}));
    EXPECT_EQ(simplifiedIn("卧室"), std::vector<std::string>{"卧"});
    EXPECT_TRUE(simplifiedIn("給SUZU評分！臥室 溫泉 出去行吓 這裡 後面").empty());
}

TEST(TraditionalText, LinesAndAnswersOfChineseAndCantonese) {
    platform::headless::SimOptions options;
    // The tables are named by a path relative to the asset root, so the root is set to the source
    // tree.
    options.assetRoot = SUZU_SOURCE_DIR;
    test::HeadlessApp app({}, options);
    for (const std::string language : {"chinese", "cantonese"}) {
        const LineTables t = loadLineTables(app.engine(), "data/lines/" + language + ".json");
        // The line number or answer key goes into the label, so that a failure leads straight to
        // the entry to correct.
        for (const auto& [n, text] : t.lineTexts) expectTraditional(language + " line " + std::to_string(n), text);
        for (const auto& [key, text] : t.answerTexts) expectTraditional(language + " answer " + key, text);
        for (const auto& [key, text] : t.wrongAnswerTexts) expectTraditional(language + " answer " + key, text);
    }
}

TEST(TraditionalText, MenuLabelAndHelpTextsOfChineseAndCantonese) {
    using menus::TextSet;
    // The first element spells out the pair type and the second takes it over. The string picks
    // the tool labels and help, the enum the menu texts, so both must mean the same language.
    for (const auto& [language, set] : {std::pair{"chinese", TextSet::Chinese}, {"cantonese", TextSet::Cantonese}}) {
        std::vector<std::string> texts;
        const auto m = menus::panelMessagesFor(set);
        texts.insert(texts.end(), {m.placeNotReady, m.notEnoughMoney, m.notFriendEnough, m.notFriendEnough2,
                                   m.youAre, m.cakeshop});
        for (size_t i = 0; i < menus::kPlaces.size(); ++i) texts.push_back(menus::placeName(i, set));
        for (size_t i = 0; i < menus::kGifts.size(); ++i) texts.push_back(menus::giftName(i, set));
        for (const auto& d : {menus::socialPageTexts(set), menus::rateUsTexts(set)})
            texts.insert(texts.end(), {d.title, d.subject, d.yes, d.no});
        const auto c = menus::cakeDataFor(set);
        texts.insert(texts.end(), c.names.begin(), c.names.end());
        texts.insert(texts.end(), {c.cakePriceTag, c.cakeTimeTag, c.cakeRevenueTag, c.makeLabel, c.sellLabel,
                                   c.cancelLabel, c.bigMoneyLabel, c.itemUseLabel, c.itemBuyLabel,
                                   c.notEnoughMoneyLabel, c.dunHaveLabel});
        const auto l = toolLabelsFor(language);
        texts.insert(texts.end(), {l.handTool, l.eyeTool, l.dateTool, l.giftTool, l.sceneTool, l.cakeTool, l.setting});
        const auto help = helpAlertFor(makeHelpTexts(), language);
        texts.insert(texts.end(), {help.first, help.second});
        // The label here is the language alone; the text quoted in the message is what identifies
        // the entry.
        for (const auto& text : texts) expectTraditional(language, text);
    }
}

}  // namespace
}  // namespace suzu
