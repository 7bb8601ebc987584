// TempDir: a new empty folder under the system's temporary folder, removed with everything in it
// when the owner goes. Depends on: the standard library only.
#pragma once

#include <filesystem>
#include <string>

namespace suzu::platform::headless {

class TempDir {
public:
    // `prefix` starts the folder's name, so that a leftover folder says who made it.
    explicit TempDir(const std::string& prefix = "suzu");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) noexcept;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace suzu::platform::headless
