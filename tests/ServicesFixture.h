// The scene services on the bare headless engine (no game), bound without any scene part,
// and small helpers to look at a documents folder. For the saved-value, stat and console tests.
// Depends on tests/support/Headless.h, SavedValues and the scene services.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/TempDir.h"
#include "scene/SavedValues.h"
#include "scene/Services.h"
#include "support/Headless.h"

namespace suzu::test {

inline std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Every file of a folder: name -> content.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file()) out[entry.path().filename().string()] = readFile(entry.path()).value_or("");
    return out;
}

inline platform::headless::SimOptions optionsOn(const std::filesystem::path& documents) {
    platform::headless::SimOptions options;
    options.documents = documents;
    return options;
}

class ServicesFixture {
public:
    ServicesFixture() : app_({}, optionsOn(folder_.path())), services_(app_.engine()) { bindServices(services_, {}); }
    HeadlessApp& app() { return app_; }
    Services& services() { return services_; }
    const std::filesystem::path& dir() const { return folder_.path(); }
    std::optional<std::string> file(const std::string& key) const { return readFile(dir() / key); }

private:
    platform::headless::TempDir folder_{"suzu-services-test"};
    HeadlessApp app_;
    Services services_;
};

}  // namespace suzu::test
