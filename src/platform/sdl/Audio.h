// Sound on the desktop: SDL_mixer plays asset files, several at once, from a thread of its own that
// opens the sound device and decodes each file, so that neither blocks a frame.
// Depends on SDL2 and SDL2_mixer.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

struct Mix_Chunk;
struct SDL_Thread;

namespace suzu::platform::sdl {

class Audio {
public:
    explicit Audio(std::filesystem::path assetRoot);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Plays an asset once on a free channel, as soon as the sound thread has decoded it. False
    // when the file is missing (logged once); a machine without a sound device plays nothing but
    // still answers whether the file exists.
    bool play(const std::string& assetPath);

    // Decoded sounds are kept for replay up to this many bytes in all.
    static constexpr std::size_t kKeptBytes = std::size_t{1} << 20U;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Loaded {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
        std::size_t bytes = 0;
        std::uint64_t lastPlayed = 0;
    };

    // The sound thread: opens the device, then plays what is asked until told to stop.
    void run();
    bool open();
    void close();
    void playNow(const std::string& assetPath);
    static bool isPlaying(const Mix_Chunk* chunk);
    void forgetOldChunks();

    std::filesystem::path root_;
    std::set<std::string> reported_;  // missing files already logged; the caller's thread only

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> asked_;  // asset paths to play, oldest first
    bool stopping_ = false;

    // The sound thread's own.
    bool open_ = false;
    std::uint64_t plays_ = 0;
    std::size_t keptBytes_ = 0;
    std::map<std::string, Loaded> chunks_;
    std::set<std::string> undecodable_;  // logged once each
    bool trace_ = false;                 // SUZU_TRACE_SOUND: print "voice-start SECONDS" when a sound first mixes

    // An SDL thread, so that SDL frees what it keeps per thread (its error texts) when it ends.
    SDL_Thread* thread_ = nullptr;  // last: started once everything it uses exists
};

}  // namespace suzu::platform::sdl
