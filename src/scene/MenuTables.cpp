// The menu tables, quoted exactly; trailing spaces belong to the texts.
// Depends on MenuTables.h and the relationship ladder.
#include "scene/MenuTables.h"

#include "scene/Ladder.h"

namespace suzu::menus {

// The tables keep one row a line, however wide its texts.
// clang-format off

namespace {
// Each text table is a record with a named row per text, the row holding that text in English,
// Korean, Japanese, Chinese and Cantonese. Its reader names every field it fills from a row, in the
// record's order, so that a missing or misplaced row does not compile (GCC warns of a missing one).
// The panel's messages.
struct PanelMessageTexts {
    // notFriendEnough and notFriendEnough2 are the two ends of one sentence with a gap for the
    // rank between them, so a translation has to be edited as a pair: Korean and Japanese open a
    // quotation mark in the first and close it in the second. youAre is likewise an opening that a
    // rank completes.
    Texts5 placeNotReady, notEnoughMoney, notFriendEnough, notFriendEnough2, youAre, cakeshop;
};
// Each row needs all five strings in TextSet order. A shorter row would still compile and leave
// null pointers at its end, and building a std::string from null is undefined behaviour.
constexpr PanelMessageTexts kPanelMessageTexts = {
    .placeNotReady = {"You have to successfully date Suzu here first to change to this scene.", "이곳에서 스즈와 데이트에 성공해야 이 장소로 바꿀 수 있어요.", "まずここですずとのデートに成功すると、この場所に切り替えられます。", "你要先成功和鈴鈴在這裡約會過，才能切換到這個場景。", "你要先喺呢度同鈴鈴約會成功，先可以轉去呢個場景。"},
    .notEnoughMoney = {"You have not enough money.", "돈이 부족해요.", "お金が足りません。", "你的錢不夠。", "你唔夠錢。"},
    .notFriendEnough = {"You have to reach ", "관계 단계가 '", "関係が「", "你們的關係要達到 ", "你哋嘅關係要去到 "},
    .notFriendEnough2 = {" to date Suzu here.", "' 이상이어야 이곳에서 스즈와 데이트할 수 있어요.", "」以上になると、ここですずとデートできます。", " 等級，才能在這裡和鈴鈴約會。", " 等級，先可以喺呢度同鈴鈴約會。"},
    .youAre = {"Suzu is now your ", "지금 스즈와의 관계: ", "今のすずとの関係：", "鈴鈴現在是你的", "鈴鈴而家係你嘅"},
    .cakeshop = {"Make and sell cakes to earn", "케이크를 만들어 팔고 돈을 벌어요", "ケーキを作って売り、お金を稼ごう", "製作並販售蛋糕來賺錢", "整蛋糕嚟賣，賺啲錢"},
};
// The gift menu's labels, kept with the cake data (its CANCEL is the cake shop's cancelLabel).
struct GiftLabelTexts {
    // dunHaveLabel is the start of a sentence that a name has to complete. English and Korean
    // therefore end in a space, while Chinese and Cantonese run straight on without one.
    Texts5 itemUseLabel, itemBuyLabel, notEnoughMoneyLabel, dunHaveLabel;
};
constexpr GiftLabelTexts kGiftLabelTexts = {
    .itemUseLabel = {"USE", "사용", "使用", "使用", "使用"},
    .itemBuyLabel = {"BUY", "구매", "購入", "購買", "購買"},
    .notEnoughMoneyLabel = {"Not enough money", "돈이 부족해요", "お金が足りません", "錢不夠", "唔夠錢"},
    .dunHaveLabel = {"You don't have any ", "남은 수량이 없어요: ", "在庫がありません：", "你沒有", "你冇"},
};
// The social-page and rating questions of the gift menu.
struct DialogTextRows {
    Texts5 title, subject, yes, no;
};
// Both questions answer with the same two buttons.
constexpr Texts5 kDialogYes = {"Yes", "확인", "はい", "確定", "Yes"};
constexpr Texts5 kDialogNo = {"Later", "나중에", "あとで", "稍後", "Later"};
constexpr DialogTextRows kSocialPageTexts = {
    .title = {"Like PebbleStudio on Facebook", "Facebook에서 Pebble Studio에 좋아요를 눌러 주세요", "FacebookでPebble Studioに「いいね！」しよう", "到Facebook幫Pebble Studio按讚", "Like我哋嘅Fans Page"},
    .subject = {"Are you sure?", "계속하시겠습니까?", "よろしいですか？", "確定嗎？", "確定？"},
    .yes = kDialogYes,
    .no = kDialogNo,
};
constexpr DialogTextRows kRateUsTexts = {
    .title = {"Rate Suzu Now!", "Suzu를 평가해 주세요!", "今すぐSUZUを評価しよう！", "給SUZU評分！", "幫SUZU評分！"},
    .subject = {"Rate 5 Stars to Receive 3 Energy Drinks for FREE!", "별점 5개를 주시면 에너지 드링크 3개를 무료로 드려요!", "星5つで評価すると、栄養ドリンク3本を無料でプレゼント！", "給5顆星評分，就能免費獲得3瓶能量飲料！", "畀5粒星評分，就可以免費攞3支能量飲品！"},
    .yes = kDialogYes,
    .no = kDialogNo,
};
// The cake shop's tags and button labels.
struct CakeLabelTexts {
    // The three tags are prefixes for a value and carry their own colon and space; the other four
    // stand alone.
    Texts5 cakePriceTag, cakeTimeTag, cakeRevenueTag, makeLabel, sellLabel, cancelLabel, bigMoneyLabel;
};
constexpr CakeLabelTexts kCakeLabelTexts = {
    .cakePriceTag = {"Cost: ", "비용: ", "費用: ", "成本: ", "成本: "},
    .cakeTimeTag = {"Time needed: ", "소요 시간: ", "所要時間: ", "所需時間: ", "所需時間: "},
    .cakeRevenueTag = {"Earnings: ", "수익: ", "売上: ", "收益: ", "收益: "},
    .makeLabel = {"MAKE", "만들기", "作る", "製作", "製作"},
    .sellLabel = {"SELL", "판매", "売る", "賣出", "賣出"},
    .cancelLabel = {"CANCEL", "취소", "やめる", "取消", "取消"},
    .bigMoneyLabel = {"INSTANT", "즉시 완성", "すぐ完成", "馬上完成", "即刻搞掂"},
};

// Expects one of the five declared text sets. The rows are read with [], which does not check the
// range, so a value cast from some other number would read past the array.
size_t idx(TextSet set) { return textIndex(set); }
}  // namespace

TextSet textSetFor(const std::string& language) { return languageFor(language).texts; }

// Takes the same column from each row: for TextSet::Japanese i is 2, so every field gets the third
// string of its row. The record holds its own copies and does not follow a later change of
// language; it has to be built again.
PanelMessages panelMessagesFor(TextSet set) {
    const size_t i = idx(set);
    const auto& t = kPanelMessageTexts;
    return {.placeNotReady = t.placeNotReady[i],
            .notEnoughMoney = t.notEnoughMoney[i],
            .notFriendEnough = t.notFriendEnough[i],
            .notFriendEnough2 = t.notFriendEnough2[i],
            .youAre = t.youAre[i],
            .cakeshop = t.cakeshop[i]};
}

// Matches on the rung's key, never on its label, and the two can differ: "girlfriend" comes back
// as "boyfriend". The result is for display and must not be passed on as a rung key.
std::string rankLabel(const std::string& rung) {
    for (const Rung& r : relationshipLadder)
        if (rung == r.key) return std::string(r.rankLabel);
    // An empty lowestRung, as the classroom has, also ends here and gives an empty label.
    return rung;
}

// The position of a row is the index placeName takes, and it fixes the grid cell: indexes 0 and 1
// form the first row, 8 and 9 the fifth. lowestRung must be spelled exactly like a ladder key,
// because rungIndex answers 5, above every real rung, for other text. A cost of 0 does not mean
// open to all: the bedroom is free but asks for "girlfriend".
const std::array<Place, 10> kPlaces = {{
    {"classroom", 0, false, "uniform", "",
     {"Classroom", "교실", "教室", "教室", "班房"}},
    {"cakeshop", 6, true, "uniform", "",
     {"Cakeshop", "케이크 가게", "ケーキ屋", "蛋糕店", "蛋糕店"}},
    {"nightclub", 16, true, "dress", "new friend",
     {"Night Club", "나이트클럽", "ナイトクラブ", "夜店", "Club"}},
    {"countryside", 10, true, "uniform", "new friend",
     {"Countryside", "시골", "田舎", "郊外", "郊外"}},
    {"beach", 20, true, "bikini", "close friend",
     {"Beach", "바닷가", "ビーチ", "海灘", "海灘"}},
    {"ballroom", 40, true, "dress", "close friend",
     {"Ballroom", "무도회장", "舞踏会場", "舞會", "舞會"}},
    {"bedroom", 0, true, "tank", "girlfriend",
     {"Bedroom", "침실", "寝室", "臥室", "睡房"}},
    {"changingroom", 0, true, "bra", "girlfriend",
     {"Changing Room", "탈의실", "更衣室", "更衣室", "更衣室"}},
    {"bathroom", 0, true, "towel", "lover",
     {"Bathroom", "욕실", "お風呂", "浴室", "浴室"}},
    {"hotspring", 100, true, "towel", "lover",
     {"Hotspring", "온천", "温泉", "溫泉", "溫泉"}},
}};

// at() throws std::out_of_range for an index of 10 or more, so a bad index fails here instead of
// reading stray memory.
std::string placeName(size_t index, TextSet set) { return kPlaces.at(index).names[idx(set)]; }
// The key goes into the path unchanged: "beach" gives "images/beachThumbnail.png". Renaming a
// place key therefore means renaming its image too.
std::string placeThumbnail(const std::string& key) { return "images/" + key + "Thumbnail.png"; }

// The four numbers are price, mood, experience and energy. Effects can be negative: a cocktail
// costs 20, adds 60 mood and takes 50 experience, while underwear takes 50 mood and adds 400
// experience. favouriteScene has to repeat a key from kPlaces exactly, or be empty. The image name
// is not always the key (suntanLotion uses suntanOil.png), so it cannot be derived. quantityKey
// names the saved value, so changing one would cut off counts already saved under the old name.
const std::array<GiftItem, 12> kGifts = {{
    {"cocktail", "images/cocktail.png", 20, 60, -50, 0, "nightclub", "cocktailQuantity",
     {"Cocktail", "칵테일", "カクテル", "雞尾酒", "雞尾酒"}},
    {"loveLetter", "images/loveLetter.png", 10, 10, 200, 0, "classroom", "loveLetterQuantity",
     {"Love Letter", "연애편지", "ラブレター", "情書", "情信"}},
    {"bouquet", "images/bouquet.png", 30, 25, 300, 0, "ballroom", "bouquetQuantity",
     {"Bouquet", "꽃다발", "花束", "花束", "花束"}},
    {"suntanLotion", "images/suntanOil.png", 30, 20, 300, 0, "beach", "suntanLotionQuantity",
     {"Suntan Lotion", "선탠 로션", "日焼け止め", "防曬油", "太陽油"}},
    {"moistureMask", "images/moistureMask.png", 50, 5, 400, 0, "bathroom", "moistureMaskQuantity",
     {"Moisture Mask", "수분 마스크", "保湿パック", "保濕面膜", "保濕面膜"}},
    {"underwear", "images/underwear.png", 40, -50, 400, 0, "changingroom", "underwearQuantity",
     {"Underwear", "속옷", "下着", "內衣", "內衣"}},
    {"fragranceOil", "images/fragranceOil.png", 40, 20, 300, 0, "bedroom", "fragranceOilQuantity",
     {"Fragrance Oil", "아로마 오일", "アロマオイル", "香氛精油", "香薰油"}},
    {"mug", "images/mug.png", 20, 10, 250, 0, "cakeshop", "mugQuantity",
     {"Mug", "머그컵", "マグカップ", "馬克杯", "馬克杯"}},
    {"sunglasses", "images/sunglasses.png", 20, 45, 10, 0, "countryside", "sunglassesQuantity",
     {"Sunglasses", "선글라스", "サングラス", "墨鏡", "太陽眼鏡"}},
    {"luxuryHandbag", "images/luxuryHandbag.png", 100, 30, 450, 0, "", "luxuryHandbagQuantity",
     {"Luxury Handbag", "명품 핸드백", "高級バッグ", "名牌包包", "名牌手袋"}},
    {"milk", "images/milk.png", 50, 20, 300, 0, "hotspring", "milkQuantity",
     {"Milk", "우유", "牛乳", "牛奶", "牛奶"}},
    {"energyDrink", "images/energyDrink.png", 25, 0, 0, 100, "", "energyDrinkQuantity",
     {"Energy Drink", "에너지 드링크", "栄養ドリンク", "能量飲料", "能量飲品"}},
}};

// Valid indexes are 0 to 11, in the order of kGifts; 11 in English gives "Energy Drink". A larger
// one throws, as in placeName.
std::string giftName(size_t index, TextSet set) { return kGifts.at(index).names[idx(set)]; }

namespace {
// Both questions are read through this one function, so a field added to DialogTexts is filled in
// a single place for the two of them.
DialogTexts dialogTexts(const DialogTextRows& t, TextSet set) {
    const size_t i = idx(set);
    return {.title = t.title[i], .subject = t.subject[i], .yes = t.yes[i], .no = t.no[i]};
}
}  // namespace

DialogTexts socialPageTexts(TextSet set) { return dialogTexts(kSocialPageTexts, set); }
DialogTexts rateUsTexts(TextSet set) { return dialogTexts(kRateUsTexts, set); }

// Rows run from the quickest cake to the slowest, with time in seconds and then coins. A cupcake
// takes 180 s, or 3 minutes, for 3 coins; a chocolate cake takes 43200 s, or 12 hours, for 34.
// Slower cakes pay more each but less per hour, 60 coins against about 2.8, which matters when
// changing either number.
const std::array<Cake, 6> kCakes = {{
    {"images/cupcake.png", 180, 3, 0,
     {"Cupcake", "컵케이크", "カップケーキ", "杯子蛋糕", "蛋糕仔"}},
    {"images/bananasplit.png", 1800, 5, 0,
     {"Banana Split", "바나나 스플릿", "バナナスプリット", "香蕉船冰淇淋", "香蕉船"}},
    {"images/blueberrycake.png", 3600, 9, 0,
     {"Blueberry Cake", "블루베리 케이크", "ブルーベリーケーキ", "藍莓蛋糕", "藍莓蛋糕"}},
    {"images/chocolatesundae.png", 10800, 15, 0,
     {"Chocolate Sundae", "초콜릿 선데", "チョコレートサンデー", "巧克力聖代", "朱古力新地"}},
    {"images/blueberrycheesecake.png", 28800, 23, 0,
     {"Blueberry Cheesecake", "블루베리 치즈케이크", "ブルーベリーチーズケーキ", "藍莓起司蛋糕", "藍莓芝士蛋糕"}},
    {"images/chocolatecake.png", 43200, 34, 0,
     {"Chocolate Cake", "초콜릿 케이크", "チョコレートケーキ", "巧克力蛋糕", "朱古力蛋糕"}},
}};

// Gathers the names and labels of one language from three tables. Times, earnings and pictures are
// not copied, so a reader pairs names[c] with kCakes[c] by index.
CakeData cakeDataFor(TextSet set) {
    const size_t i = idx(set);
    // This must be the same array type as CakeData::names, which is declared with six entries. A
    // change in the number of cakes has to be made there as well, or the return below does not
    // compile.
    std::array<std::string, kCakes.size()> names;
    for (size_t c = 0; c < names.size(); ++c) names[c] = kCakes[c].names[i];
    const auto& l = kCakeLabelTexts;
    const auto& g = kGiftLabelTexts;
    return {.names = names,
            .cakePriceTag = l.cakePriceTag[i],
            .cakeTimeTag = l.cakeTimeTag[i],
            .cakeRevenueTag = l.cakeRevenueTag[i],
            .makeLabel = l.makeLabel[i],
            .sellLabel = l.sellLabel[i],
            .cancelLabel = l.cancelLabel[i],
            .bigMoneyLabel = l.bigMoneyLabel[i],
            .itemUseLabel = g.itemUseLabel[i],
            .itemBuyLabel = g.itemBuyLabel[i],
            .notEnoughMoneyLabel = g.notEnoughMoneyLabel[i],
            .dunHaveLabel = g.dunHaveLabel[i]};
}

// clang-format on
}  // namespace suzu::menus
