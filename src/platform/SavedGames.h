// The saved game as one backup file, for the programs (desktop, simulator, page): what the game
// offers them, defined by the game as startApp is. Depends on Files.h only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace suzu::platform {

// A backup is far smaller (33 short lines); a file above this is no backup and is not read.
inline constexpr std::size_t maxBackupFileBytes = 16384;

// Reads one document as the backend does, without creating a missing one.
using DocumentReader = std::function<FileRead(const std::string& name)>;

// The backup file of the saved game the reader sees: every saved value, as the game reads it.
std::string exportSavedGame(const DocumentReader& read);

struct SavedGameImport {
    bool ok = false;
    std::string problem;               // when not ok, why, to follow the file's name: "is cut short: ..."
    std::vector<std::string> summary;  // when ok, what it replaces: coins, rung, gifts, the cake ("Coins: 100 -> 250")
    DocumentWrites writes;             // when ok, every saved value, to be committed as one
};

// Checks a backup wholly and says what restoring it over the saved game the reader sees would
// replace, at wall-clock time `now` (seconds). Nothing is written.
SavedGameImport checkSavedGame(std::string_view backup, const DocumentReader& read, std::int64_t now);

}  // namespace suzu::platform
