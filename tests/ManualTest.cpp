// The simulator's manual (docs/simulator.md) cannot go stale: every example in it runs through the
// suzu-sim program with the options its first line gives, ends with status 0 and no error, and prints
// the events shown after it, in that order; every console service is named in it; every picture in
// docs/ is linked and every link found. Depends on the
// suzu-sim program (SUZU_SIM), the source folder (SUZU_SOURCE_DIR), nlohmann::json and the console table.
#include <gtest/gtest.h>

#ifdef SUZU_SIM
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/TempDir.h"
#include "scene/Services.h"
#include "support/SimRun.h"

namespace {

constexpr const char* kScriptTag = "suzu-sim";   // a fenced block of a script
constexpr const char* kEventsTag = "jsonl";      // the events that the script before it prints
constexpr const char* kOptionsLead = "# suzu-sim";  // the script's first line: its options

std::string manualText() {
    std::ifstream in(std::filesystem::path(SUZU_SOURCE_DIR) / "docs" / "simulator.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Block {
    std::string tag;
    std::string body;
    int line = 0;  // of the opening fence, 1-based
};

// The fenced blocks of a Markdown text, in order. A fence left open runs to the end of the text.
std::vector<Block> fencedBlocks(const std::string& text) {
    std::vector<Block> blocks;
    std::istringstream lines(text);
    std::string line;
    Block* open = nullptr;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.rfind("```", 0) == 0) {
            if (open == nullptr) {
                blocks.push_back({line.substr(3), "", number});
                open = &blocks.back();
            } else {
                open = nullptr;
            }
        } else if (open != nullptr) {
            open->body += line + "\n";
        }
    }
    return blocks;
}

struct Example {
    int line = 0;
    std::string options;
    std::string script;
    std::vector<nlohmann::json> expected;
};

std::vector<Example> examples() {
    std::vector<Example> out;
    const std::vector<Block> blocks = fencedBlocks(manualText());
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].tag != kScriptTag) continue;
        Example example{blocks[i].line, "", blocks[i].body, {}};
        const std::string first = example.script.substr(0, example.script.find('\n'));
        if (first.rfind(kOptionsLead, 0) == 0) example.options = first.substr(std::string(kOptionsLead).size());
        if (i + 1 < blocks.size() && blocks[i + 1].tag == kEventsTag) {
            std::istringstream events(blocks[i + 1].body);
            for (std::string e; std::getline(events, e);)
                if (!e.empty()) example.expected.push_back(nlohmann::json::parse(e));
        }
        out.push_back(std::move(example));
    }
    return out;
}

// Runs the script in its own folder (screenshots land there) on a fresh documents folder.
suzu::test::SimRun runExample(const Example& example, const std::filesystem::path& dir) {
    const std::filesystem::path script = dir / "play.txt";
    std::ofstream(script) << example.script;
    return suzu::test::runSimCommand("cd '" + dir.string() + "' && " + SUZU_SIM + " " + example.options + " --documents '" +
                         (dir / "documents").string() + "' play.txt 2>/dev/null");
}

// Whether every field of `expected` is in `event` with the same value.
bool matches(const nlohmann::json& event, const nlohmann::json& expected) {
    if (!event.is_object()) return false;
    for (const auto& [key, value] : expected.items())
        if (!event.contains(key) || event[key] != value) return false;
    return true;
}

TEST(ManualExamples, TheManualHasAnExampleOfEachKindOfPlay) {
    const std::vector<Example> all = examples();
    EXPECT_GE(all.size(), 6U) << "a stroke, a date, a gift, a cake, a purchase and a restart at least";
    for (const Example& example : all) EXPECT_FALSE(example.expected.empty()) << "example at line " << example.line;
}

TEST(ManualExamples, EachRunsAndPrintsTheEventsItShows) {
    for (const Example& example : examples()) {
        SCOPED_TRACE("docs/simulator.md, example at line " + std::to_string(example.line));
        suzu::platform::headless::TempDir dir("suzu-manual");
        const suzu::test::SimRun run = runExample(example, dir.path());
        EXPECT_EQ(run.status, 0);
        size_t next = 0;
        for (const nlohmann::json& event : run.events) {
            EXPECT_FALSE(event.is_discarded()) << "a line of the output is no JSON";
            EXPECT_NE(event.value("event", ""), "error") << event.dump();
        }
        for (const nlohmann::json& expected : example.expected) {
            while (next < run.events.size() && !matches(run.events[next], expected)) ++next;
            ASSERT_LT(next, run.events.size()) << "not printed (in this order): " << expected.dump();
            ++next;
        }
    }
}

TEST(ManualExamples, NamesEveryConsoleService) {
    const std::string text = manualText();
    for (const suzu::ConsoleService& service : suzu::consoleServices())
        EXPECT_NE(text.find(std::string("`") + service.name + "`"), std::string::npos) << service.name;
}

// Every picture in docs/ is linked from the README or a page of docs/, and every picture they link exists.
TEST(ManualPictures, EveryPictureIsLinkedAndEveryLinkFound) {
    const std::filesystem::path root(SUZU_SOURCE_DIR);
    std::string pages;
    for (const std::filesystem::path& page : {root / "README.md", root / "docs" / "simulator.md"}) {
        std::ifstream in(page);
        std::stringstream text;
        text << in.rdbuf();
        pages += text.str();
    }
    for (const auto& entry : std::filesystem::directory_iterator(root / "docs")) {
        if (entry.path().extension() != ".png") continue;
        const std::string link = "docs/" + entry.path().filename().string();
        EXPECT_NE(pages.find("(" + link + ")"), std::string::npos) << link << " is linked from nowhere";
    }
    for (size_t at = pages.find("](docs/"); at != std::string::npos; at = pages.find("](docs/", at + 1)) {
        const size_t end = pages.find(')', at);
        ASSERT_NE(end, std::string::npos);
        const std::string link = pages.substr(at + 2, end - at - 2);
        EXPECT_TRUE(std::filesystem::exists(root / link)) << link << " is linked but missing";
    }
}

}  // namespace

#endif
