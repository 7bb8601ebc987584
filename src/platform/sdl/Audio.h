// Sound on the desktop: SDL_mixer plays asset files, several at once.
// Depends on SDL2 and SDL2_mixer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

struct Mix_Chunk;

namespace suzu::platform::sdl {

class Audio {
public:
    explicit Audio(std::filesystem::path assetRoot);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Plays an asset once on a free channel. False when the file is missing (logged once); a
    // machine without a sound device plays nothing but still answers whether the file exists.
    bool play(const std::string& assetPath);

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Loaded {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
        std::uint64_t lastPlayed = 0;
    };
    static bool isPlaying(const Mix_Chunk* chunk);
    void forgetOldChunks();

    std::filesystem::path root_;
    bool open_ = false;
    std::uint64_t plays_ = 0;
    std::map<std::string, Loaded> chunks_;
    std::set<std::string> reported_;
};

}  // namespace suzu::platform::sdl
