// The backup file of a saved game: writing it from the saved values, checking it line by line, and
// the summary of what restoring it replaces. Depends on SavedValues, SavedText, CakeClock (formatTime),
// the language table, the relationship ladder and the menus' gift, place and cake tables.
#include "state/SavedGame.h"

#include <array>
#include <cmath>
#include <map>
#include <set>

#include "scene/CakeClock.h"
#include "scene/Ladder.h"
#include "scene/Languages.h"
#include "scene/MenuTables.h"
#include "scene/SavedText.h"
#include "scene/SavedValues.h"

namespace suzu {

namespace {

constexpr std::string_view kTitle = "Suzu saved game";
// The trailing space belongs to the word, so cutting off the word's length leaves the bare version
// or digits.
constexpr std::string_view kFormatWord = "format ";
constexpr std::string_view kChecksumWord = "checksum ";
// The three bytes an editor may put before UTF-8 text. readBackup drops them before it compares
// the first line, so they count neither for the title nor for the checksum.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSet = "1";
constexpr std::string_view kClear = "0";

// Entry n is byte n after eight shift steps of the reflected CRC-32, where a 1 bit shifted out
// folds in the polynomial 0xEDB88320. For n = 0x80, seven shifts leave 1 and the eighth gives
// 0xEDB88320.
std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
        table[n] = c;
    }
    return table;
}

// The text the game reads `text` as, for a value of that kind; false when the game would read it as
// damaged (its default), with why in `fault`.
bool readsAs(const SavedKey& row, const std::string& text, std::string& out, std::string& fault) {
    switch (row.kind) {
        case SavedKind::Language:
            if (text == notChosenLanguage || isLanguageKey(text)) {
                out = text;
                return true;
            }
            fault = "which is no language of the game";
            return false;
        case SavedKind::Number:
        case SavedKind::Count: {
            double value = 0;
            if (!checkSavedNumber(row.key, text, value, fault)) return false;
            if (row.kind == SavedKind::Count && !isSavedCount(value)) {
                fault = "which is no count of a gift";
                return false;
            }
            // The number goes out as numberText writes it, not as it was spelled, so the saved
            // game and a backup are compared in one form.
            out = numberText(value);
            return true;
        }
        case SavedKind::Accepted:
        case SavedKind::Unlocked:
            if (text == kSet || text == kClear) {
                out = text;
                return true;
            }
            fault = "which is neither 0 nor 1";
            return false;
    }
    return false;
}

// What the game makes of a value it cannot take as it is: the default, except that a flag or a
// language read as something else keeps that meaning ("yes" unlocks a place, "french" speaks English).
std::string fallbackFor(const SavedKey& row, const platform::FileRead& file) {
    // Accepted and Unlocked lean opposite ways: only an exact "1" counts as accepted, only an
    // exact "0" as locked. A damaged "yes" therefore gives "0" for the one and "1" for the other.
    // Numbers, counts and files that could not be read fall through to the row's default.
    if (file.ok()) {
        if (row.kind == SavedKind::Accepted) return std::string(file.content == kSet ? kSet : kClear);
        if (row.kind == SavedKind::Unlocked) return std::string(file.content == kClear ? kClear : kSet);
        if (row.kind == SavedKind::Language) return std::string(gameLanguages[0].key);
    }
    return row.defaultText;
}

// The lines are views into the caller's text, which must outlive them. "a\r\nb\n" gives "a" and
// "b": a final line end adds no empty line, but blank lines further up are kept. Empty text gives
// no lines.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Without this break the loop would never end: npos + 1 wraps to 0, so nothing would be
        // removed from the text.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

BackupCheck refused(std::string problem) { return BackupCheck{false, std::move(problem), {}}; }

std::string shownText(std::string_view text) {
    constexpr std::size_t kShown = 40;  // a long line is cut in the message
    // Appended piece by piece: GCC 12's flow warnings misread the "..." + std::string form when optimising.
    std::string shown = "\"";
    shown.append(text.substr(0, kShown));
    shown.append(text.size() > kShown ? "...\"" : "\"");
    return shown;
}

// --- The summary -------------------------------------------------------------------------------------

struct Facts {
    // Finished texts rather than numbers, so replaceSummary can both compare and print them.
    std::string coins, rung, gifts, cake;
};

// A key the set lacks counts as its default from the table of saved values.
double numberOf(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? textToNumber(savedDefault(key), 0) : textToNumber(it->second, 0);
}

double numberOf(const std::map<std::string, std::string>& values, SavedValue entry) {
    return numberOf(values, savedKey(entry).key);
}

// The thresholds are those of a freshly made PetState, not of the running game. They are tried
// from the bottom up and the last one reached wins; below them all the first rung stands.
std::string rungFor(double exp) {
    const PetState thresholds;
    std::string_view rung = relationshipLadder[0].key;
    for (std::size_t i = 1; i < relationshipLadder.size(); ++i)
        if (exp >= thresholds.*relationshipLadder[i].threshold) rung = relationshipLadder[i].key;
    return std::string(rung);
}

Facts factsOf(const SavedSet& set, std::int64_t now) {
    const std::map<std::string, std::string> values(set.begin(), set.end());
    Facts f;
    f.coins = numberText(numberOf(values, SavedValue::money)) + " and " +
              numberText(numberOf(values, SavedValue::bigMoney)) + " premium";
    f.rung = rungFor(numberOf(values, SavedValue::exp));
    double total = 0;
    std::string kinds;
    for (std::size_t i = 0; i < menus::kGifts.size(); ++i) {
        const double count = numberOf(values, quantityKey(menus::kGifts[i].quantityKey));
        // Gifts the player has none of are left out of both the list and the total. Counts of 2
        // and 3 for two gifts give "5 (first 2, second 3)", with their English names; no gifts at
        // all give a plain zero.
        if (count <= 0) continue;
        total += count;
        kinds += (kinds.empty() ? "" : ", ") + menus::giftName(i, TextSet::English) + " " + numberText(count);
    }
    f.gifts = numberText(total) + (kinds.empty() ? "" : " (" + kinds + ")");
    const double cake = numberOf(values, SavedValue::cakeInMade);
    // The saved cake number counts from 1, with anything below meaning an empty oven. This range
    // check must come before the cast and the - 1 below, which index the table.
    if (cake < 1 || cake > static_cast<double>(menus::kCakes.size())) {
        f.cake = "none";
    } else {
        const auto& row = menus::kCakes[static_cast<std::size_t>(cake) - 1];
        // A checkpoint of 0 (none yet) counts as now, as the game's start takes it.
        const double checkpoint = numberOf(values, SavedValue::absoluteSuspendStartTime);
        // The remaining time was true at the checkpoint, so the seconds since then come off it:
        // 600 left at checkpoint 1000 is 350 at time 1250.
        const double left = numberOf(values, SavedValue::remainTime) -
                            (checkpoint == 0 ? 0 : static_cast<double>(now) - checkpoint);
        // A cake is ready by its saved flag or by its time having run out meanwhile. Past this
        // point the time left is above 0, and rounding it up shows at least one second to go.
        const bool ready = numberOf(values, SavedValue::cakeReady) == 1 || left <= 0;
        f.cake = std::string(row.names[textIndex(TextSet::English)]) +
                 (ready ? ", ready" : ", " + CakeClock::formatTime(std::ceil(left)) + " to go");
    }
    return f;
}

}  // namespace

SavedSet currentSavedGame(const DocumentReader& read) {
    SavedSet out;
    for (const SavedKey& row : savedKeys()) {
        const platform::FileRead file = read(row.key);
        std::string value;
        std::string fault;
        // A value that cannot be taken is replaced here and its fault dropped, so each row yields
        // a pair. readBackup refuses the whole file in the same case.
        if (!file.ok() || !readsAs(row, file.content, value, fault)) value = fallbackFor(row, file);
        out.emplace_back(row.key, std::move(value));
    }
    return out;
}

// The register starts as all ones and is inverted at the end, as the standard CRC-32 asks;
// "123456789" gives "cbf43926".
std::string backupChecksum(std::string_view text) {
    static const std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = 0xFFFFFFFFU;
    for (const char ch : text) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFFU] ^ (c >> 8U);
    c ^= 0xFFFFFFFFU;
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string hex(8, '0');
    // Filled from the right, lowest four bits first. The width stays at eight with leading zeros,
    // because readBackup compares the checksum as text.
    for (int i = 7; i >= 0; --i, c >>= 4U) hex[static_cast<std::size_t>(i)] = kHex[c & 0xFU];
    return hex;
}

std::string backupText(const SavedSet& values) {
    std::string body = std::string(kTitle) + "\n" + std::string(kFormatWord) + std::to_string(backupFormat) + "\n";
    // Nothing is escaped: the first space ends the key and the line break ends the value. A key
    // may therefore hold no space and a value no line break, while spaces inside a value survive.
    for (const auto& [key, value] : values) body.append(key).append(" ").append(value).append("\n");
    return body + std::string(kChecksumWord) + backupChecksum(body) + "\n";
}

BackupCheck readBackup(std::string_view text) {
    if (text.size() > platform::maxBackupFileBytes)
        return refused("is longer than any saved game (" + std::to_string(text.size()) + " bytes)");
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.find('\0') != std::string_view::npos) return refused("is no text file");
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.empty() || lines[0] != kTitle) return refused("is no saved game of Suzu");
    if (lines.size() < 2 || !lines[1].starts_with(kFormatWord)) return refused("is cut short: it has no format line");
    const std::string_view format = lines[1].substr(kFormatWord.size());
    double version = 0;
    // The version must be a whole number from 1 up, so "0" and "1.5" are refused as unreadable. It
    // is judged before the checksum, so a file of a newer format is reported as such and not as
    // damaged.
    if (!parseNumber(std::string(format), version) || version != std::floor(version) || version < 1)
        return refused("has a format line this game cannot read: " + shownText(lines[1]));
    if (version > backupFormat)
        return refused("was made by a newer version of the game (format " + std::string(format) +
                       "; this one reads format " + std::to_string(backupFormat) + ")");

    // The checksum line is the last: a file cut anywhere before it has none.
    std::size_t last = lines.size();
    while (last > 0 && lines[last - 1].empty()) --last;
    // Blank lines at the end were skipped above. As neither the title nor the format line starts
    // with the checksum word, at least three lines are known to exist from here on.
    if (last == 0 || !lines[last - 1].starts_with(kChecksumWord))
        return refused("is cut short: its last line, the checksum, is missing");
    std::string body;
    // Rebuilds the text that backupText summed, each line closed by "\n", so a file whose line
    // ends became "\r\n" still matches.
    for (std::size_t i = 0; i + 1 < last; ++i) body += std::string(lines[i]) + "\n";
    if (lines[last - 1].substr(kChecksumWord.size()) != backupChecksum(body))
        return refused("is damaged: its checksum does not match what it holds");

    std::map<std::string, std::string, std::less<>> given;
    // Runs from after the title and format lines to before the checksum. A blank line among the
    // values has no space and is refused.
    for (std::size_t i = 2; i + 1 < last; ++i) {
        const std::string_view line = lines[i];
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) return refused("has a line that holds no value: " + shownText(line));
        const std::string key(line.substr(0, space));
        if (!given.emplace(key, std::string(line.substr(space + 1))).second)
            return refused("holds " + key + " twice");
    }
    BackupCheck out{true, {}, {}};
    // Going by the table rather than the file puts the result in savedKeys() order, however the
    // file's lines were arranged.
    for (const SavedKey& row : savedKeys()) {
        const auto it = given.find(row.key);
        if (it == given.end()) return refused("lacks the saved value " + row.key);
        std::string value;
        std::string fault;
        if (!readsAs(row, it->second, value, fault))
            return refused("holds " + shownText(it->second) + " for " + row.key + ", " + fault);
        out.values.emplace_back(row.key, std::move(value));
        // Taking out each key that was matched leaves only unknown ones for the check after the
        // loop.
        given.erase(it);
    }
    if (!given.empty()) return refused("holds " + given.begin()->first + ", which is no saved value of the game");
    return out;
}

std::vector<std::string> replaceSummary(const SavedSet& current, const SavedSet& incoming, std::int64_t now) {
    const Facts was = factsOf(current, now);
    const Facts will = factsOf(incoming, now);
    // Gives "Cake: none (the same)" for equal texts, otherwise the old and the new text with an
    // arrow between them.
    const auto line = [](const char* label, const std::string& a, const std::string& b) {
        return std::string(label) + ": " + a + (a == b ? " (the same)" : " \u2192 " + b);
    };
    return {line("Coins", was.coins, will.coins), line("Rung", was.rung, will.rung),
            line("Gifts", was.gifts, will.gifts), line("Cake", was.cake, will.cake)};
}

}  // namespace suzu

namespace suzu::platform {

std::string exportSavedGame(const DocumentReader& read) { return backupText(currentSavedGame(read)); }

// Writes nothing itself: the caller gets the summary to ask with and the writes to carry out. The
// current game is read only once the backup has passed its checks.
SavedGameImport checkSavedGame(std::string_view backup, const DocumentReader& read, std::int64_t now) {
    BackupCheck check = readBackup(backup);
    if (!check.ok) return SavedGameImport{false, std::move(check.problem), {}, {}};
    // The summary must be made before the loop below, which moves the values out of the checked
    // set.
    SavedGameImport out{true, {}, replaceSummary(currentSavedGame(read), check.values, now), {}};
    for (auto& [key, value] : check.values) out.writes.push_back(DocumentWrite{key, std::move(value)});
    return out;
}

}  // namespace suzu::platform
