// A saved game as one small text file that moves between the desktop, the simulator and the page:
// every saved value, the format's version and a checksum; its checks and what an import replaces.
// Depends on SavedKeys (the table of the values), SavedValues (their checks), the cake and ladder tables, Files.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/SavedGames.h"
#include "scene/SavedKeys.h"

namespace suzu {

// Key and text of every saved value, in savedKeys() order.
using SavedSet = std::vector<std::pair<std::string, std::string>>;

using platform::DocumentReader;

// The saved game as the game would read it now: a missing, unreadable or damaged value as its
// default, numbers in their saved text form, a flag or language as the "1"/"0" or key it reads as.
SavedSet currentSavedGame(const DocumentReader& read);

inline constexpr int backupFormat = 1;

// The backup file of a saved game (as currentSavedGame gives it): a first line naming it, the format,
// one "KEY VALUE" line per value, and "checksum" with the CRC-32 of the lines before it.
std::string backupText(const SavedSet& values);

struct BackupCheck {
    bool ok = false;
    std::string problem;  // when not ok: why, to show the player ("is cut short: ...")
    SavedSet values;      // when ok: every saved value, in savedKeys() order
};

// Checks a backup wholly: its first line, format, checksum, that it holds every saved value once and
// each as the saving layer would read it undamaged. Line ends may be "\n" or "\r\n".
BackupCheck readBackup(std::string_view text);

// What restoring `incoming` over `current` changes, as lines for the question before it: coins and
// premium coins, the rung, the gifts and the cake in the oven (at wall-clock time `now`, seconds).
std::vector<std::string> replaceSummary(const SavedSet& current, const SavedSet& incoming, std::int64_t now);

// The checksum of the format: CRC-32 (IEEE 802.3, as zip and PNG use), 8 lowercase hex digits.
std::string backupChecksum(std::string_view text);

}  // namespace suzu
