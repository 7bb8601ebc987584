// A game on the headless backend with a prepared documents folder, for scene tests.
// Depends on tests/support/Headless.h and the scene module Game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/Game.h"
#include "platform/headless/TempDir.h"
#include "support/Headless.h"

namespace suzu::test {

using Saved = std::map<std::string, std::string>;

// The app of a run: the game, started; `game` points at it while the run lasts.
inline platform::headless::AppStarter startGameInto(Game*& game) {
    return [&game](platform::Engine& engine) {
        auto started = std::make_shared<Game>(engine);
        game = started.get();
        started->startGame();
        return std::shared_ptr<void>(started);
    };
}

class GameFixture {
public:
    // Saved values to write before the first run; "language.data" defaults to "english" so that
    // the scene starts at once.
    // `options` sets the platform and the store; its documents and clock are the fixture's.
    explicit GameFixture(std::map<std::string, std::string> saved = {}, std::int64_t clock = 1'700'000'000,
                         platform::headless::SimOptions options = {})
        : folder_("suzu-game-test"), dir_(folder_.path()) {
        if (!saved.count("language.data")) saved["language.data"] = "english";
        for (const auto& [key, value] : saved) std::ofstream(dir_ / key) << value;
        options.documents = dir_;
        options.clock = clock;
        app_ = std::make_unique<HeadlessApp>(startGameInto(game_), options);
    }
    ~GameFixture() { app_.reset(); }  // the app goes before its documents folder

    HeadlessApp& app() { return *app_; }
    Game& game() { return *game_; }
    Services& services() { return game_->services; }
    PetState& pet() { return game_->services.petState; }
    std::string saved(const std::string& key) const {
        std::ifstream in(dir_ / key);
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return s;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    platform::headless::TempDir folder_;
    std::filesystem::path dir_;
    Game* game_ = nullptr;
    std::unique_ptr<HeadlessApp> app_;
};

}  // namespace suzu::test
