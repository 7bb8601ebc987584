// SDL_mixer playback of the game's voices and clicks, with a bounded cache of decoded sounds.
// Depends on SDL2 and SDL2_mixer.
#include "platform/sdl/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace suzu::platform::sdl {

namespace {
constexpr int kFrequency = 44100;  // Hz
constexpr int kChunkSize = 1024;   // samples: about 23 ms of latency
constexpr int kChannels = 16;      // voice, click and badges overlap; 16 is plenty
// Decoded sounds kept for replay. Each voice line is its own file, so without a bound a long
// session would keep every line it ever said.
constexpr size_t kKeptSounds = 48;
}  // namespace

void Audio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

Audio::Audio(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: no sound device (%s); sounds are silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: cannot open the mixer (%s); sounds are silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

Audio::~Audio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::isPlaying(const Mix_Chunk* chunk) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) return true;
    }
    return false;
}

void Audio::forgetOldChunks() {
    while (chunks_.size() > kKeptSounds) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (!isPlaying(it->second.chunk.get()) &&
                (oldest == chunks_.end() || it->second.lastPlayed < oldest->second.lastPlayed)) {
                oldest = it;
            }
        }
        if (oldest == chunks_.end()) return;  // all are playing
        chunks_.erase(oldest);
    }
}

bool Audio::play(const std::string& assetPath) {
    const std::filesystem::path file = root_ / assetPath;
    const auto missing = [&] {
        if (reported_.insert(assetPath).second) {
            SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: missing sound %s (looked for %s)", assetPath.c_str(),
                        file.c_str());
        }
        return false;
    };
    if (!open_) {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error) || missing();
    }
    auto found = chunks_.find(assetPath);
    if (found == chunks_.end()) {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(file.c_str()));
        if (!chunk) return missing();
        found = chunks_.emplace(assetPath, Loaded{std::move(chunk), 0}).first;
    }
    found->second.lastPlayed = ++plays_;
    if (Mix_PlayChannel(-1, found->second.chunk.get(), 0) < 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: no free channel for %s", assetPath.c_str());
    }
    forgetOldChunks();
    return true;
}

}  // namespace suzu::platform::sdl
