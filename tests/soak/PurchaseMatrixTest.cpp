// Every purchase report: each transaction state for each of the six packs and an unknown product, on
// iOS and Android, with the coin shop open, closed and sliding out. A pack is credited exactly once and
// only when purchased under its platform's name, announced then, and every report is finished once.
// Until the coin shop is in the game the cases skip with a note. Depends on: soak/Plays.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Store.h"
#include "soak/Plays.h"
#include "soak/SoakSupport.h"

namespace suzu::soak {
namespace {

struct Pack {
    const char* ios;
    const char* android;
    double coins;
    double premium;
};

// The six packs; the last holds both kinds of coin.
const std::vector<Pack> kPacks = {
    // clang-format off
    {"suzu.packOf300Coins", "suzu.packof300coins", 300, 0},   {"suzu.packOf800Coins", "suzu.packof800coins", 800, 0},
    {"suzu.packOf2000Coins", "suzu.packof2000coins", 2000, 0}, {"suzu.standardWallet", "suzu.standardwallet", 0, 20},
    {"suzu.bigFatWallet", "suzu.bigfatwallet", 0, 50},         {"suzu.millionaire", "suzu.millionaire", 2000, 50},
    // clang-format on
};

enum class ShopIs { Open, Closed, SlidingOut };

struct Case {
    std::string platform;
    std::string state;
    std::string product;
    ShopIs shop;
    double coins = 0, premium = 0;  // the credit the report must give
    bool announced = false;
};

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (const std::string platform : {"ios", "android"}) {
        for (const std::string state : {"purchased", "restored", "cancelled", "failed", "deferred"}) {
            for (const ShopIs shop : {ShopIs::Open, ShopIs::Closed, ShopIs::SlidingOut}) {
                std::vector<std::pair<std::string, const Pack*>> products;
                for (const Pack& pack : kPacks) {
                    products.emplace_back(platform == "ios" ? pack.ios : pack.android, &pack);
                    // The other store's spelling is no product here (the millionaire is spelt alike).
                    const std::string other = platform == "ios" ? pack.android : pack.ios;
                    if (other != products.back().first) products.emplace_back(other, nullptr);
                }
                products.emplace_back("suzu.unknownPack", nullptr);
                for (const auto& [product, pack] : products) {
                    Case c{platform, state, product, shop};
                    if (state == "purchased") {
                        c.announced = true;
                        if (pack != nullptr) {
                            c.coins = pack->coins;
                            c.premium = pack->premium;
                        }
                    }
                    out.push_back(c);
                }
            }
        }
    }
    return out;
}

std::string describe(const Case& c) {
    const char* shop = c.shop == ShopIs::Open ? "open" : c.shop == ShopIs::Closed ? "closed" : "sliding out";
    return c.platform + ", " + c.state + " " + c.product + ", coin shop " + shop;
}

double savedNumber(Player& p, const char* key) { return std::stod(readAll(p.sim().documentsDir() / key)); }

TEST(PurchaseMatrix, EveryReportIsCreditedAsItsPackSaysFinishedAndNeverTwice) {
    const std::vector<Case> cases = allCases();
    long run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        ScratchDir folder("suzu-purchases");
        writeAll(folder.path() / "language.data", "english");
        writeAll(folder.path() / "money.data", "40");
        writeAll(folder.path() / "bigMoney.data", "3");
        Player p(folder.path(), 1'700'000'000, c.platform);
        settle(p);
        if (!openPanel(p, "giftButton", "coinShopButton")) GTEST_SKIP() << "the gift menu has no coin-shop button yet";
        p.run("tap coinShopButton");
        p.run("wait 500ms");
        if (!p.isVisible("shop:back")) GTEST_SKIP() << "the coin shop has no back button yet";
        if (c.shop != ShopIs::Open) p.run("tap shop:back");
        if (c.shop == ShopIs::Closed) p.run("wait 500ms");
        if (c.shop == ShopIs::SlidingOut) p.run("wait 100ms");  // of the 300 ms slide
        p.clearKept();

        p.run("purchase " + c.state + " " + c.product);
        p.run("wait 500ms");
        const auto alerts = p.kept("alert");
        const auto finished = p.kept("finish-transaction");
        EXPECT_EQ(savedNumber(p, "money.data"), 40 + c.coins);
        EXPECT_EQ(savedNumber(p, "bigMoney.data"), 3 + c.premium);
        ASSERT_EQ(finished.size(), 1U);
        EXPECT_EQ(finished[0]["product"], c.product);
        EXPECT_EQ(finished[0]["state"], c.state);
        ASSERT_EQ(alerts.size(), c.announced ? 1U : 0U);
        if (c.announced) {
            EXPECT_EQ(alerts[0]["title"], "Transaction");
            EXPECT_EQ(alerts[0]["message"], "Completed Successfully");
            p.run("answer 1");
        }
        EXPECT_FALSE(p.isVisible("shop:processing"));
        // Nothing is credited a second time later, and the wallet shows what is saved.
        p.run("wait 2s");
        EXPECT_EQ(savedNumber(p, "money.data"), 40 + c.coins);
        EXPECT_EQ(p.kept("finish-transaction").size(), 1U);
        ++run;
    }
    std::printf("purchase matrix: %ld of %zu cases run\n", run, cases.size());
}

// While a request is pending a second buy is refused, and the report of the first frees the shop.
TEST(PurchaseMatrix, OneRequestAtATimeAndEachReportFreesTheShop) {
    for (const std::string state : {"purchased", "cancelled", "failed", "restored", "deferred"}) {
        SCOPED_TRACE(state);
        ScratchDir folder("suzu-purchases");
        writeAll(folder.path() / "language.data", "english");
        Player p(folder.path(), 1'700'000'000, "android");
        if (!openPanel(p, "giftButton", "coinShopButton")) GTEST_SKIP() << "the gift menu has no coin-shop button yet";
        p.run("tap coinShopButton");
        p.run("wait 500ms");
        if (!p.isVisible("shop:buy:1")) GTEST_SKIP() << "the coin shop has no buy buttons yet";
        p.clearKept();
        p.run("tap shop:buy:1");
        EXPECT_TRUE(p.isVisible("shop:processing"));
        p.attempt("tap shop:buy:2");
        p.attempt("tap shop:back");
        EXPECT_EQ(p.kept("purchase-request").size(), 1U);
        p.run("wait 500ms");
        EXPECT_TRUE(p.isVisible("shop:back")) << "the back button is refused while processing";
        p.run("purchase " + state + " suzu.packof300coins");
        settle(p);
        EXPECT_FALSE(p.isVisible("shop:processing"));
        p.run("tap shop:buy:2");
        EXPECT_EQ(p.kept("purchase-request").size(), 2U);
    }
}

}  // namespace
}  // namespace suzu::soak
