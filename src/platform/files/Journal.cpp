// The journal of a commit: its text form with a checksum, and the commit itself over a store (journal
// durable first, then the documents, then the journal dropped; replayed or dropped at the next start).
// Depends on Journal.h and Files.h.
#include "platform/files/Journal.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace suzu::platform {

namespace {

constexpr std::string_view kHeader = "suzu journal 1\n";
constexpr std::string_view kEnd = "end ";
// The most writes one journal holds: every saved value several times over.
constexpr std::size_t kMaxJournalWrites = 1024;

// FNV-1a, 64 bits: enough to tell a cut or scrambled journal from a whole one.
std::uint64_t checksum(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    char buffer[17];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    return std::string(buffer, end);
}

// Reads a whole number up to `stop` from the front of `text` and the stop itself; false when there
// is none or it is larger than `bound`.
bool take(std::string_view& text, char stop, std::size_t bound, std::size_t& out) {
    const auto at = text.find(stop);
    if (at == std::string_view::npos || at == 0) return false;
    std::uint64_t value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + at, value);
    if (error != std::errc() || ptr != text.data() + at || value > bound) return false;
    out = static_cast<std::size_t>(value);
    text.remove_prefix(at + 1);
    return true;
}

FileWrite failed(std::string problem) { return FileWrite{false, std::move(problem)}; }

// What no store may hold: the same limits on every backend.
FileWrite checkWrite(const DocumentWrite& write) {
    if (!isDocumentName(write.name)) return failed("\"" + write.name + "\" is no name of a document");
    if (write.content.size() > maxDocumentBytes)
        return failed(write.name + " is longer than " + std::to_string(maxDocumentBytes) + " bytes");
    if (write.content.find('\0') != std::string::npos) return failed(write.name + " holds a NUL byte");
    return FileWrite{true, {}};
}

}  // namespace

std::string encodeJournal(const DocumentWrites& writes) {
    std::string text(kHeader);
    for (const DocumentWrite& write : writes) {
        text += std::to_string(write.name.size()) + " " + std::to_string(write.content.size()) + "\n";
        text += write.name;
        text += write.content;
        text += "\n";
    }
    const std::uint64_t sum = checksum(text);
    text += std::string(kEnd) + std::to_string(writes.size()) + " " + hex(sum) + "\n";
    return text;
}

std::optional<DocumentWrites> decodeJournal(std::string_view text) {
    if (text.size() > kMaxJournalBytes || !text.starts_with(kHeader)) return std::nullopt;
    // The last line: "end COUNT CHECKSUM\n", over everything before it.
    if (text.empty() || text.back() != '\n') return std::nullopt;
    const auto lastLine = text.rfind('\n', text.size() - 2);
    if (lastLine == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(0, lastLine + 1);
    std::string_view tail = text.substr(lastLine + 1);
    if (!tail.starts_with(kEnd)) return std::nullopt;
    tail.remove_prefix(kEnd.size());
    std::size_t count = 0;
    if (!take(tail, ' ', kMaxJournalWrites, count)) return std::nullopt;
    std::uint64_t stated = 0;
    const auto end = tail.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const auto [ptr, error] = std::from_chars(tail.data(), tail.data() + end, stated, 16);
    if (error != std::errc() || ptr != tail.data() + end || end + 1 != tail.size()) return std::nullopt;
    if (checksum(body) != stated) return std::nullopt;

    std::string_view rest = body.substr(kHeader.size());
    DocumentWrites writes;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t nameBytes = 0, contentBytes = 0;
        if (!take(rest, ' ', kMaxDocumentName, nameBytes) || !take(rest, '\n', maxDocumentBytes, contentBytes))
            return std::nullopt;
        if (rest.size() < nameBytes + contentBytes + 1 || rest[nameBytes + contentBytes] != '\n') return std::nullopt;
        writes.push_back(DocumentWrite{std::string(rest.substr(0, nameBytes)),
                                       std::string(rest.substr(nameBytes, contentBytes))});
        rest.remove_prefix(nameBytes + contentBytes + 1);
    }
    if (!rest.empty()) return std::nullopt;
    return writes;
}

DocumentWrites lastWrites(const DocumentWrites& writes) {
    DocumentWrites out;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        bool later = false;
        for (std::size_t j = i + 1; j < writes.size() && !later; ++j) later = writes[j].name == writes[i].name;
        if (!later) out.push_back(writes[i]);
    }
    return out;
}

void JournaledDocuments::recover() {
    const FileRead found = store_.readJournal();
    if (found.status == ReadStatus::Missing) return;
    const std::optional<DocumentWrites> writes = found.ok() ? decodeJournal(found.content) : std::nullopt;
    if (!writes) {
        // Only a journal that was never whole (or was damaged since) is not replayed: its commit did
        // not happen, and none of its documents had been touched.
        store_.log("dropping an unfinished save journal" + (found.ok() ? std::string() : " (" + found.problem + ")"));
        store_.dropJournal();
        return;
    }
    store_.log("finishing a save of " + std::to_string(writes->size()) + " values that the last run left");
    held_ = *writes;
    if (apply(*writes).ok) {
        store_.dropJournal();
        held_.reset();
    }
}

FileWrite JournaledDocuments::apply(const DocumentWrites& writes) {
    for (const DocumentWrite& write : writes) {
        FileWrite done = store_.put(write.name, write.content);
        if (!done.ok) return done;
    }
    return FileWrite{true, {}};
}

FileWrite JournaledDocuments::commit(const DocumentWrites& given) {
    for (const DocumentWrite& write : given) {
        FileWrite check = checkWrite(write);
        if (!check.ok) return check;
    }
    DocumentWrites writes = given;
    if (held_) writes.insert(writes.begin(), held_->begin(), held_->end());
    writes = lastWrites(writes);
    for (const DocumentWrite& write : writes) {
        FileWrite ready = store_.prepare(write.name);
        if (!ready.ok) return writes.size() > 1 ? failed(write.name + ": " + ready.problem) : ready;
    }
    // One document alone needs no journal: its write is whole already.
    if (writes.size() == 1 && !held_) return store_.put(writes.front().name, writes.front().content);
    const std::string text = encodeJournal(writes);
    if (text.size() > kMaxJournalBytes) return failed("more than " + std::to_string(kMaxJournalBytes) + " bytes at once");
    FileWrite journalled = store_.putJournal(text);
    if (!journalled.ok) return failed("cannot write the save journal: " + journalled.problem);
    // From here the commit has happened: a kill now is finished by the next start's replay.
    held_ = writes;
    FileWrite applied = apply(writes);
    if (!applied.ok) return applied;
    store_.dropJournal();
    held_.reset();
    return applied;
}

FileWrite JournaledDocuments::write(const std::string& name, const std::string& content) {
    return commit(DocumentWrites{DocumentWrite{name, content}});
}

}  // namespace suzu::platform
