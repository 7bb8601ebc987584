// The menu tables, quoted exactly; trailing spaces belong to the texts.
// Depends on MenuTables.h and the relationship ladder.
#include "menus/MenuTables.h"

#include "scene/Ladder.h"

namespace suzu::menus {

// The tables keep one row a line, however wide its texts.
// clang-format off

namespace {
// Message texts: English, Korean, Japanese, Chinese, Cantonese.
const std::array<Texts5, 6> kPanelMessageTexts = {{
    {"You have to successfully date Suzu here first to change to this scene.", "당신은 성공적으로이 장면을 변경하려면 처음에 이곳에 스즈 데이트를해야합니다.", "あなたは、すずを付けました！", "你要先成功在此約會過鈴鈴才可轉為此場景。", "你要成功係到約會過鈴鈴先可以轉呢個場景。"},  // placeNotReady
    {"You have not enough money.", "당신은 충분한 돈이 없어요.", "あなたは十分なお金を持っていない.", "你沒有足夠的金錢。", "你唔夠錢。"},  // notEnoughMoney
    {"You have to reach ", "당신은 도달해야 ", "あなたが到達しなければならない", "你要達到 ", "你要達到 "},  // notFriendEnough
    {" to date Suzu here.", "여기 스즈 날짜를합니다.", " すずとデートします.", " 等級才可與鈴鈴在此約會。", " 等級先可以同鈴鈴係到約會。"},  // notFriendEnough2
    {"Suzu is now your ", "스즈 은 지금 당신의 ", "すずは今あるあなたの ", "鈴鈴現在是你的", "鈴鈴而家係你既"},  // youAre
    {"Make and sell cakes to earn", "확인하고 적립 케이크를 판매하고 있습니다", "稼ぐケーキを販売", "製作及售賣蛋糕以賺取金錢", "製作及售賣蛋糕以賺取金錢"},  // cakeshop
}};
// Rows are found by position, not by name: cakeDataFor reads 0, 1, 3 and 4, so a row inserted or
// moved here must be matched there. Nothing fails to compile if it isn't, since every cell is
// text.
const std::array<Texts5, 5> kGiftLabelTexts = {{
    {"USE", "사용", "使用", "使用", "使用"},  // itemUseLabel
    {"BUY", "구매", "購入", "購買", "購買"},  // itemBuyLabel
    {"CANCEL", "취소", "取消", "取消", "取消"},  // cancelLabel
    {"Not enough money", "충분하지 돈", "お金が足りない", "錢不夠", "唔夠錢"},  // notEnoughMoneyLabel
    {"You don't have any ", "당신은 어떤이 없습니다 ", "あなたはいずれかを持っていない ", "你沒有", "你無"},  // dunHaveLabel
}};
// Row order is the field order of DialogTexts. The yes text goes in as the alert's first button,
// which GiftMenu takes as consent by its position, 1, whatever the wording.
const std::array<Texts5, 4> kSocialPageTexts = {{
    {"Like PebbleStudio on Facebook", "Facebook에Pebble Studio를따라", "Pebble Studioの公式Facebookページです", "關注Pebble Studio的Facebook主頁", "Like我哋嘅Fans Page"},  // title
    {"Are you sure?", "계속 하시겠습니까?", "私達のページが好きですか？", "你是否確定？", "你是否確定？"},  // subject
    {"Yes", "확인", "確認", "確認", "Yes"},  // yes
    {"Later", "취소", "キャンセル", "取消", "Later"},  // no
}};
// The subject promises three drinks in all five languages. The number actually credited is
// kRateUsReward in GiftMenu.cpp, so a change to one needs the other.
const std::array<Texts5, 4> kRateUsTexts = {{
    {"Rate Suzu Now!", "지금 율 Suzu!", "レート今SUZU!", "给SUZU评分!", "給SUZU評分!"},  // title
    {"Rate 5 Stars to Receive 3 Energy Drinks for FREE!", "율 5 무료 3 에너지 음료를 수신하기 위해 별!", "レート無料3エネルギードリンクを受信するための5つ星！", "给5星评分可以免费有3瓶能量饮品!", "給5星評分可以免費有3支能量飲品!"},  // subject
    {"Yes", "확인", "確認", "確認", "Yes"},  // yes
    {"Later", "취소", "キャンセル", "取消", "Later"},  // no
}};
const std::array<Texts5, 7> kCakeLabelTexts = {{
    {"Cost: ", "비용: ", "価格: ", "成本: ", "成本: "},  // cakePriceTag
    {"Time needed: ", "시간이 필요: ", "時間が必要: ", "所需時間: ", "所需時間: "},  // cakeTimeTag
    {"Earnings: ", "수입: ", "売上: ", "收益: ", "收益: "},  // cakeRevenueTag
    {"MAKE", "하다", "製作", "製作", "製作"},  // makeLabel
    {"SELL", "판매", "売る", "賣", "賣"},  // sellLabel
    {"CANCEL", "취소", "取消", "取消", "取消"},  // cancelLabel
    {"INSTANT", "즉시", "インスタント", "馬上完成", "即刻搞掂"},  // bigMoneyLabel
}};

// The column of a text set within a row. Every lookup in these tables goes through it, so the five
// columns must stay in the order of TextSet.
size_t idx(TextSet set) { return textIndex(set); }
}  // namespace

// There is no check of the key here: the fallback to English for an unknown one comes from
// languageFor.
TextSet textSetFor(const std::string& language) { return languageFor(language).texts; }

PanelMessages panelMessagesFor(TextSet set) {
    const size_t i = idx(set);
    const auto& t = kPanelMessageTexts;
    // Filled by position, so the rows must keep the order of the fields in PanelMessages. Rows 2
    // and 3 are the two halves of one sentence, with the rung's label between them.
    return {t[0][i], t[1][i], t[2][i], t[3][i], t[4][i], t[5][i]};
}

// Takes no text set: a rung's label is the same in every language, even inside a translated
// message.
std::string rankLabel(const std::string& rung) {
    for (const Rung& r : relationshipLadder)
        if (rung == r.key) return std::string(r.rankLabel);
    return rung;
}

// The index fixes the place in the grid: nightclub, index 2, stands in the second row on the left.
// Keys are also compared with the favouriteScene of kGifts, so renaming one here alone ends that
// gift's bonus.
const std::array<Place, 10> kPlaces = {{
    {"classroom", 0, false, "uniform", "",
     {"Classroom", "교실", "教室", "課室", "班房"}},
    {"cakeshop", 6, true, "uniform", "",
     {"Cakeshop", "케이크 숍", "ケーキ屋", "蛋糕店", "蛋糕店"}},
    {"nightclub", 16, true, "dress", "new friend",
     {"Night Club", "나이트 클럽", "ナイトクラブ", "夜店", "Club"}},
    {"countryside", 10, true, "uniform", "new friend",
     {"Countryside", "시골", "田舎", "郊外", "郊外"}},
    {"beach", 20, true, "bikini", "close friend",
     {"Beach", "바닷가", "ビーチ", "海灘", "海灘"}},
    {"ballroom", 40, true, "dress", "close friend",
     {"Ballroom", "사교 댄스", "ボールルーム", "舞會", "舞會"}},
    {"bedroom", 0, true, "tank", "girlfriend",
     {"Bedroom", "침실", "ベッドルーム", "卧室", "睡房"}},
    {"changingroom", 0, true, "bra", "girlfriend",
     {"Changing Room", "옷 룸 변경", "更衣室", "更衣室", "更衣室"}},
    {"bathroom", 0, true, "towel", "lover",
     {"Bathroom", "욕실", "バスルーム", "浴室", "浴室"}},
    {"hotspring", 100, true, "towel", "lover",
     {"Hotspring", "온천", "温泉", "溫泉", "溫泉"}},
}};

// at() throws std::out_of_range for an index of 10 or more instead of reading past the table.
std::string placeName(size_t index, TextSet set) { return kPlaces.at(index).names[idx(set)]; }
// The key isn't looked up in kPlaces, so a new place needs a picture named after it, as
// beachThumbnail.png is for beach.
std::string placeThumbnail(const std::string& key) { return "images/" + key + "Thumbnail.png"; }

// The row index is shared with PanelRecords::quantities and the gift menu's grid, so reordering
// moves buttons but not saved counts, which go by quantityKey; a changed quantityKey loses sight
// of the count saved under the old one. A row with energy other than 0 gives energy only, and its
// mood and exp are ignored. Otherwise the favourite scene multiplies both by 1.5, losses too: a
// cocktail (60, -50) in the nightclub gives 90 mood and -75 exp. The key energyDrink is what the
// rate-us reward searches for.
const std::array<GiftItem, 12> kGifts = {{
    {"cocktail", "images/cocktail.png", 20, 60, -50, 0, "nightclub", "cocktailQuantity",
     {"Cocktail", "칵테일", "カクテルl", "雞尾酒", "雞尾酒"}},
    {"loveLetter", "images/loveLetter.png", 10, 10, 200, 0, "classroom", "loveLetterQuantity",
     {"Love Letter", "연애 편지", "ラブレター", "情信", "情信"}},
    {"bouquet", "images/bouquet.png", 30, 25, 300, 0, "ballroom", "bouquetQuantity",
     {"Bouquet", "꽃다발", "花束", "花", "花"}},
    {"suntanLotion", "images/suntanOil.png", 30, 20, 300, 0, "beach", "suntanLotionQuantity",
     {"Suntan Lotion", "선탠 로션", "日焼け止め", "防曬油", "太陽油"}},
    {"moistureMask", "images/moistureMask.png", 50, 5, 400, 0, "bathroom", "moistureMaskQuantity",
     {"Moisture Mask", "수분 마스크", "モイスチャーマスク", "臉膜", "臉膜"}},
    {"underwear", "images/underwear.png", 40, -50, 400, 0, "changingroom", "underwearQuantity",
     {"Underwear", "속옷", "下着", "內衣", "內衣"}},
    {"fragranceOil", "images/fragranceOil.png", 40, 20, 300, 0, "bedroom", "fragranceOilQuantity",
     {"Fragrance Oil", "향기 오일", "フレグランスオイル", "香薰", "香薰"}},
    {"mug", "images/mug.png", 20, 10, 250, 0, "cakeshop", "mugQuantity",
     {"Mug", "컵", "マグカップ", "杯", "杯"}},
    {"sunglasses", "images/sunglasses.png", 20, 45, 10, 0, "countryside", "sunglassesQuantity",
     {"Sunglasses", "색안경", "サングラス", "墨鏡", "超"}},
    {"luxuryHandbag", "images/luxuryHandbag.png", 100, 30, 450, 0, "", "luxuryHandbagQuantity",
     {"Luxury Handbag", "럭셔리 핸드백", "ハンドバッグ", "名牌包包", "名牌手袋"}},
    {"milk", "images/milk.png", 50, 20, 300, 0, "hotspring", "milkQuantity",
     {"Milk", "우유", "牛乳", "牛奶", "牛奶"}},
    {"energyDrink", "images/energyDrink.png", 25, 0, 0, 100, "", "energyDrinkQuantity",
     {"Energy Drink", "에너지 음료", "栄養ドリンク", "能量飲料", "能量飲品"}},
}};

std::string giftName(size_t index, TextSet set) { return kGifts.at(index).names[idx(set)]; }

DialogTexts socialPageTexts(TextSet set) {
    const size_t i = idx(set);
    const auto& t = kSocialPageTexts;
    return {t[0][i], t[1][i], t[2][i], t[3][i]};
}

DialogTexts rateUsTexts(TextSet set) {
    const size_t i = idx(set);
    const auto& t = kRateUsTexts;
    return {t[0][i], t[1][i], t[2][i], t[3][i]};
}

// Longer baking earns more per cake but less per hour: a cupcake brings 3 coins in 180 s, or 60 an
// hour, a chocolate cake 34 in 43200 s (12 hours), under 3 an hour.
const std::array<Cake, 6> kCakes = {{
    {"images/cupcake.png", 180, 3, 0,
     {"Cupcake", "컵케잌은", "カップケーキ", "杯形餅", "蛋糕仔"}},
    {"images/bananasplit.png", 1800, 5, 0,
     {"Banana Split", "바나나 분할", "バナナスプリット", "香蕉船冰淇淋", "香蕉船"}},
    {"images/blueberrycake.png", 3600, 9, 0,
     {"Blueberry Cake", "블루 베리 케이크", "ブルーベリーケーキ", "藍莓蛋糕", "藍莓蛋糕"}},
    {"images/chocolatesundae.png", 10800, 15, 0,
     {"Chocolate Sundae", "초콜릿 아이스크림", "チョコレートサンデー", "巧克力聖代", "朱古力新地"}},
    {"images/blueberrycheesecake.png", 28800, 23, 0,
     {"Blueberry Cheesecake", "블루 베리 치즈", "ブルーベリーチーズケーキ", "藍莓芝士蛋糕", "藍莓芝士蛋糕"}},
    {"images/chocolatecake.png", 43200, 34, 0,
     {"Chocolate Cake", "초콜릿 케이크", "チョコレートケーキ", "巧克力蛋糕", "朱古力蛋糕"}},
}};

// Copies one column of three tables into a record of its own, so a record already built keeps its
// language when the game's changes.
CakeData cakeDataFor(TextSet set) {
    const size_t i = idx(set);
    CakeData d;
    // The bound is the size of names while kCakes is indexed unchecked, so the two arrays must
    // grow together.
    for (size_t c = 0; c < d.names.size(); ++c) d.names[c] = kCakes[c].names[i];
    const auto& l = kCakeLabelTexts;
    d.cakePriceTag = l[0][i];
    d.cakeTimeTag = l[1][i];
    d.cakeRevenueTag = l[2][i];
    d.makeLabel = l[3][i];
    d.sellLabel = l[4][i];
    // Also the cancel button of the gift menu's purchase question, which is why row 2 of the gift
    // labels is passed over below.
    d.cancelLabel = l[5][i];
    d.bigMoneyLabel = l[6][i];
    const auto& g = kGiftLabelTexts;
    d.itemUseLabel = g[0][i];
    // Serves twice in the gift menu: after the price on the button, and with a question mark as
    // the purchase question.
    d.itemBuyLabel = g[1][i];
    d.notEnoughMoneyLabel = g[3][i];
    // The gift's name is appended directly, so the trailing space in the English text keeps the
    // words apart.
    d.dunHaveLabel = g[4][i];
    return d;
}

// clang-format on
}  // namespace suzu::menus
