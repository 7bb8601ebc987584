// The engine over the headless backend: alerts answered by their 1-based button, platform queries,
// sounds looked up under the asset root, the purchase service, web pages and the documents folder,
// each also seen as an event. Depends on: the engine core, the headless backend, tests/support.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Store.h"
#include "platform/headless/TempDir.h"
#include "support/CaseName.h"
#include "support/Headless.h"

namespace suzu::platform {
namespace {

using headless::SimError;
using headless::SimOptions;
using test::HeadlessApp;

// An answer is legal only while an alert is open and only from 1 to the number of buttons. Refused
// answers throw SimError and leave everything as it was.
TEST(AlertTest, AnswerPassesTheOneBasedButtonAndClosesTheAlert) {
    HeadlessApp app;
    std::vector<int> pressed;
    app.engine().showAlert("Oops", "Not enough coins.", {"OK", "Shop", "Later"},
                           [&](int index) { pressed.push_back(index); });

    const auto shown = app.events("alert");
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0]["title"], "Oops");
    EXPECT_EQ(shown[0]["buttons"], (headless::Event{"OK", "Shop", "Later"}));
    EXPECT_EQ(app.state()["alert"]["message"], "Not enough coins.");

    // Three buttons make 1 to 3 the valid answers, so 0 and 4 lie just outside. Neither may call
    // the callback or close the alert, or the answer(2) below would have nothing left to close.
    EXPECT_THROW(app.answer(0), SimError);
    EXPECT_THROW(app.answer(4), SimError);
    EXPECT_TRUE(pressed.empty());
    app.answer(2);
    EXPECT_EQ(pressed, std::vector<int>{2});
    EXPECT_TRUE(app.state()["alert"].is_null());
    EXPECT_THROW(app.answer(1), SimError);  // none is open now
}

TEST(AlertTest, AlertsQueueAndOneShownFromACallbackOpensNext) {
    HeadlessApp app;
    std::vector<std::string> log;
    app.engine().showAlert("First", "", {"OK"}, [&](int) {
        log.emplace_back("first");
        app.engine().showAlert("From callback", "", {"OK"}, [&](int) { log.emplace_back("from callback"); });
    });
    app.engine().showAlert("Second", "", {"Yes", "No"}, [&](int i) { log.push_back("second " + std::to_string(i)); });
    // Second is already waiting when the callback of First runs, so the alert shown there lines up
    // behind it. The opening order is First, Second, From callback: answer(2) goes to Second and
    // the last answer(1) to the alert made in the callback.
    app.answer(1);
    EXPECT_EQ(app.state()["alert"]["title"], "Second");
    app.answer(2);
    app.answer(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second 2", "from callback"}));
}

TEST(AlertTest, AlertWithoutCallbackStillCloses) {
    HeadlessApp app;
    app.engine().showAlert("Note", "Saved.", {"OK"});
    app.answer(1);
    // The callback argument was left out of showAlert, so closing must not depend on having one;
    // openAlert() is null once no alert is open.
    EXPECT_EQ(app.backend().openAlert(), nullptr);
}

// key goes into SimOptions::platform, and platformName is what the engine must then report. The
// two may differ: "ios" reports "iPhone OS".
struct PlatformCase {
    const char* name;
    const char* key;
    const char* platformName;
    bool simulator;
};

const std::vector<PlatformCase> kPlatformCases = {
    {"android", "android", "Android", false},
    {"ios", "ios", "iPhone OS", false},
    {"simulator", "simulator", "simulator", true},
};

class PlatformTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformTest, QueriesAnswerAsTheNamedPlatform) {
    const PlatformCase& c = GetParam();
    SimOptions options;
    options.platform = c.key;
    HeadlessApp app({}, options);
    EXPECT_EQ(app.engine().platformName(), c.platformName);
    EXPECT_EQ(app.engine().isSimulator(), c.simulator);
}

// Each row becomes a test of its own, so one failing platform does not hide the others. A new
// platform needs only a new row, with a name no other row has.
INSTANTIATE_TEST_SUITE_P(Platforms, PlatformTest, ::testing::ValuesIn(kPlatformCases), test::CaseName());

TEST(PlatformKeyTest, UnknownPlatformIsRefused) {
    SimOptions options;
    options.platform = "windows";
    // The platform key is checked while the app is being built, so a bad one leaves no app behind.
    // The error is std::invalid_argument, whereas the simulated actions refused in these tests
    // throw SimError.
    EXPECT_THROW(HeadlessApp({}, options), std::invalid_argument);
}

TEST(SoundTest, FoundOnlyWhenTheAssetExistsUnderTheRoot) {
    headless::TempDir assets;
    std::filesystem::create_directories(assets.path() / "sounds/iphone");
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before the app starts. Four bytes are no playable sound: found depends on the file being
    // there, not on what it holds.
    std::ofstream(assets.path() / "sounds/iphone/click.wav") << "RIFF";
    SimOptions options;
    options.assetRoot = assets.path();
    HeadlessApp app({}, options);

    app.engine().playSound("sounds/iphone/click.wav");
    // Loading a sound that is not there does not throw, and playing it still counts. Loading and
    // then playing gives one event, not two, hence two events in all for the two sounds.
    const Sound missing = app.engine().loadSound("sounds/iphone/english999.wav");
    app.engine().play(missing);

    const auto sounds = app.events("sound");
    ASSERT_EQ(sounds.size(), 2U);
    EXPECT_EQ(sounds[0]["path"], "sounds/iphone/click.wav");
    EXPECT_EQ(sounds[0]["found"], true);
    EXPECT_EQ(sounds[1]["path"], "sounds/iphone/english999.wav");
    EXPECT_EQ(sounds[1]["found"], false);
    EXPECT_EQ(app.backend().playedSounds().size(), 2U);
}

TEST(StoreTest, PurchaseFlowReachesTheGameAndIsReported) {
    HeadlessApp app;
    EXPECT_THROW(app.purchase("purchased", "coins1"), SimError);  // not initialised yet

    std::vector<Transaction> delivered;
    app.engine().storeInit([&](const Transaction& t) {
        delivered.push_back(t);
        // The transaction is finished from inside its own delivery, so the service must accept
        // that call while the callback is still running.
        app.engine().storeFinish(t);
    });
    EXPECT_TRUE(app.engine().storeCanMakePurchases());
    // The request only records what the game asked for. app.purchase then plays the store's part
    // and delivers a transaction in the state it is given, which is why exactly one has arrived by
    // the check below.
    app.engine().storePurchase({"com.example.coins1"});
    app.purchase("cancelled", "com.example.coins1");

    ASSERT_EQ(delivered.size(), 1U);
    EXPECT_EQ(delivered[0].product, "com.example.coins1");
    EXPECT_EQ(delivered[0].state, "cancelled");
    const auto requests = app.events("purchase-request");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0]["products"], headless::Event{"com.example.coins1"});
    const auto finished = app.events("finish-transaction");
    ASSERT_EQ(finished.size(), 1U);
    // A cancelled purchase has to be finished like any other, and its state travels with it into
    // the event.
    EXPECT_EQ(finished[0]["state"], "cancelled");
    EXPECT_EQ(app.backend().finishedTransactions().size(), 1U);
}

TEST(StoreTest, StoreOffSaysPurchasesCannotBeMade) {
    SimOptions options;
    options.store = false;
    HeadlessApp app({}, options);
    EXPECT_FALSE(app.engine().storeCanMakePurchases());
}

TEST(PageTest, OpenAndCloseAreKeptAndReported) {
    HeadlessApp app;
    app.engine().openURL("https://example.com/suzu");
    EXPECT_EQ(app.backend().openPage(), "https://example.com/suzu");
    app.engine().closeURL();
    // The open page is an optional that closeURL empties, while the events are a history: the
    // "url" event is still there after the close.
    EXPECT_FALSE(app.backend().openPage().has_value());
    ASSERT_EQ(app.events("url").size(), 1U);
    EXPECT_EQ(app.events("url")[0]["address"], "https://example.com/suzu");
    EXPECT_EQ(app.events("url-close").size(), 1U);
}

TEST(DocumentsTest, GivenFolderIsCreatedAndDefaultFolderIsFreshAndRemoved) {
    headless::TempDir scratch;
    SimOptions options;
    // Neither "deep" nor "docs" exists yet, so the app has to create the parent folder too.
    options.documents = scratch.path() / "deep" / "docs";
    {
        // The inner scope destroys the app before the next check, which therefore sees what is
        // left on disk after shutdown.
        HeadlessApp app({}, options);
        EXPECT_TRUE(std::filesystem::is_directory(options.documents));
        EXPECT_TRUE(app.engine().writeDocument("money.data", "100"));
    }
    EXPECT_TRUE(std::filesystem::exists(options.documents / "money.data"));  // a given folder stays

    // Declared outside the scope so that the path can still be checked once the app that owned the
    // folder is gone.
    std::filesystem::path temporary;
    {
        HeadlessApp app;
        temporary = app.backend().documentsDir();
        EXPECT_TRUE(std::filesystem::is_empty(temporary));
        EXPECT_NE(temporary, options.documents);
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST(EventTest, EveryEventCarriesTheEngineTime) {
    HeadlessApp app;
    app.wait(500);
    app.engine().observe("say", {{"line", 191}, {"text", "Hi!"}, {"language", "english"}});
    const auto said = app.events("say");
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said[0]["t"], 500);
    EXPECT_EQ(said[0]["line"], 191);
    EXPECT_EQ(said[0].begin().key(), "t");  // "t" and "event" lead each line
    EXPECT_EQ(std::next(said[0].begin()).key(), "event");
}

// One frame is 1000 / 60 ms, written as 16.667. In the payload 160.0 becomes 160, 1.0 becomes 1
// and -0.0 becomes 0 without its sign, while 12.5 and 0.25 keep their fractions, also inside
// nested lists. After "t" and "event" the keys come alphabetically, not in the order given:
// "nested" is passed last but printed second among them.
TEST(EventTest, WholeNumbersPrintWithoutAFraction) {
    HeadlessApp app;
    app.frames(1);
    app.engine().observe(
        "badge",
        {{"kind", "exp"}, {"text", "+2"}, {"x", 160.0}, {"y", 12.5}, {"nested", {{"list", {1.0, -0.0, 0.25}}}}});
    EXPECT_EQ(app.events("badge").at(0).dump(),
              R"({"t":16.667,"event":"badge","kind":"exp","nested":{"list":[1,0,0.25]},"text":"+2","x":160,"y":12.5})");
}

}  // namespace
}  // namespace suzu::platform
