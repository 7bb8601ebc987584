// The contract between the engine core and a backend (desktop window, headless simulator).
// The core never reads a clock or touches the OS: everything outside comes through here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Geometry.h"  // InkBox, answered by value

namespace suzu::platform {

// Defined in Files.h and Store.h (DocumentWrites is a vector of DocumentWrite); a backend includes them where it makes or reads one.
struct DocumentWrite;
struct FileRead;
struct FileWrite;
struct Transaction;

class Backend {
public:
    virtual ~Backend() = default;

    // Platform queries. platformName is "iPhone OS", "Android" or "simulator".
    virtual std::string platformName() const = 0;
    virtual bool isSimulator() const = 0;
    virtual void hideStatusBar() {}

    // Plays an asset once (several may play at once); false when the file is missing.
    virtual bool playSound(const std::string& assetPath) = 0;

    // The app's documents folder: one file per name, no subfolders. Only regular files of at most
    // maxDocumentBytes read as Ok; a name that does not exist is Missing, anything else Damaged.
    virtual FileRead readDocument(const std::string& name) = 0;
    // Replaces the whole file in one step (temporary file, flush to disk, rename), so that a crash
    // leaves the old or the new content, never a mix. An empty folder of that name is replaced too.
    virtual FileWrite writeDocument(const std::string& name, const std::string& content) = 0;
    // Writes several documents as one: when it returns ok, all of them are saved; after a crash or a
    // kill at any moment, the next run finds all of them written or none (a journal made durable
    // first and replayed at the next start, or dropped when it was never whole). Not ok, with
    // nothing of it written, for a bad name, a content that is too long, or a folder with files in
    // the place of one of them. A name given twice keeps its last content.
    virtual FileWrite commitDocuments(const std::vector<DocumentWrite>& writes) = 0;
    // A shipped file by its asset path ("data/lines/english.json"); only the backend knows the asset
    // root. At most maxAssetBytes.
    virtual FileRead readAsset(const std::string& assetPath) = 0;
    // One debug line, without its line end, to wherever the platform keeps them (standard error).
    virtual void log(const std::string& line) = 0;

    // A native alert; the event loop keeps running while it is open. onButton gets the 1-based index.
    virtual void showAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, std::function<void(int)> onButton) = 0;

    // The BCP 47 tag ("en", "ja", "zh-HK", ...) of the language the game shows, for what the platform
    // shows on its behalf (alerts): the tag picks their glyph forms. A backend that draws its own
    // panels keeps it; native ones need nothing.
    virtual void setLanguage(const std::string& tag) { static_cast<void>(tag); }
    // Assets the game will ask for later in this run and in later ones (the voices of its language):
    // a backend that loads assets over a network fetches them ahead and keeps them for play without
    // one, in place of what it kept at the last call. Files on disk need nothing.
    virtual void keepAssets(const std::vector<std::string>& assetPaths) { static_cast<void>(assetPaths); }

    virtual void openURL(const std::string& address) = 0;
    virtual void closeURL() = 0;

    // In-app purchases.
    virtual void storeInit(std::function<void(const Transaction&)> onTransaction) = 0;  // a TransactionHandler
    virtual bool storeCanMakePurchases() const = 0;
    virtual void storePurchase(const std::vector<std::string>& products) = 0;
    virtual void storeFinish(const Transaction& transaction) = 0;

    // Width and line height of one line of text in the system font chosen for `lang`.
    virtual double measureText(const std::string& text, double size, const std::string& lang, const std::string& family,
                               bool bold) = 0;
    virtual double lineHeight(double size, const std::string& lang) = 0;
    // Where the drawn glyphs of one line lie (see InkBox). A backend that cannot tell answers the
    // whole line box.
    virtual InkBox inkBox(const std::string& text, double size, const std::string& lang, const std::string& family,
                            bool bold) {
        return {0.5, 0.5, measureText(text, size, lang, family, bold), lineHeight(size, lang)};
    }
};

}  // namespace suzu::platform
