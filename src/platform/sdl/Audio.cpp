// SDL_mixer playback of the game's voices and clicks on a sound thread, with a cache of decoded
// sounds bounded in bytes. Depends on SDL2 and SDL2_mixer.
#include "platform/sdl/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace suzu::platform::sdl {

namespace {
// The voices' own format, so that a decoded line is as small as its file's samples: 22.05 kHz mono,
// 16 bits. SDL converts to whatever the device wants as it plays.
constexpr int kFrequency = 22050;  // Hz
constexpr int kChannelsOut = 1;
constexpr int kChunkSize = 512;  // samples: about 23 ms of latency
constexpr int kChannels = 16;    // voice, click and badges overlap; 16 is plenty
// Requests waiting for the sound thread; one asked for longer ago than this many others is late
// enough to drop.
constexpr std::size_t kMaxAsked = 32;

// Channels whose next mixed samples are reported (SUZU_TRACE_SOUND), one flag a channel.
std::array<std::atomic<bool>, kChannels> traceArmed{};

void reportFirstMix(int channel, void* /*stream*/, int /*length*/, void* /*unused*/) {
    if (channel < 0 || channel >= kChannels || !traceArmed[static_cast<size_t>(channel)].exchange(false)) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("voice-start %.6f\n", static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9);
    std::fflush(stdout);
}
}  // namespace

void Audio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

Audio::Audio(std::filesystem::path assetRoot)
    : root_(std::move(assetRoot)), trace_(std::getenv("SUZU_TRACE_SOUND") != nullptr) {
    thread_ = SDL_CreateThread(
        [](void* self) {
            static_cast<Audio*>(self)->run();
            return 0;
        },
        "SuzuSound", this);
    if (thread_ == nullptr) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: no sound thread (%s); sounds are silent", SDL_GetError());
    }
}

Audio::~Audio() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    SDL_WaitThread(thread_, nullptr);
}

bool Audio::open() {
    // Opening can take a while (a sound server to reach), and failing longer (SDL waits for its
    // device watcher when the audio part shuts down): neither holds up a frame here.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: no sound device (%s); sounds are silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannelsOut, kChunkSize) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: cannot open the mixer (%s); sounds are silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

void Audio::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void Audio::run() {
    open_ = open();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !asked_.empty(); });
        if (stopping_) break;
        const std::string path = std::move(asked_.front());
        asked_.pop_front();
        lock.unlock();
        if (open_) playNow(path);
        lock.lock();
    }
    lock.unlock();
    close();
}

bool Audio::isPlaying(const Mix_Chunk* chunk) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) return true;
    }
    return false;
}

void Audio::forgetOldChunks() {
    while (keptBytes_ > kKeptBytes) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (!isPlaying(it->second.chunk.get()) &&
                (oldest == chunks_.end() || it->second.lastPlayed < oldest->second.lastPlayed)) {
                oldest = it;
            }
        }
        if (oldest == chunks_.end()) return;  // all are playing
        keptBytes_ -= oldest->second.bytes;
        chunks_.erase(oldest);
    }
}

void Audio::playNow(const std::string& assetPath) {
    auto found = chunks_.find(assetPath);
    if (found == chunks_.end()) {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV((root_ / assetPath).c_str()));
        if (!chunk) {
            if (undecodable_.insert(assetPath).second) {
                SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: cannot decode %s (%s)", assetPath.c_str(), Mix_GetError());
            }
            return;
        }
        const std::size_t bytes = chunk->alen;
        found = chunks_.emplace(assetPath, Loaded{std::move(chunk), bytes, 0}).first;
        keptBytes_ += bytes;
    }
    found->second.lastPlayed = ++plays_;
    const int channel = Mix_PlayChannel(-1, found->second.chunk.get(), 0);
    if (channel < 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: no free channel for %s", assetPath.c_str());
    } else if (trace_ && channel < kChannels) {
        Mix_UnregisterAllEffects(channel);
        traceArmed[static_cast<size_t>(channel)] = true;
        Mix_RegisterEffect(channel, reportFirstMix, nullptr, nullptr);
    }
    forgetOldChunks();
}

bool Audio::play(const std::string& assetPath) {
    const std::filesystem::path file = root_ / assetPath;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        if (reported_.insert(assetPath).second) {
            SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "Audio: missing sound %s (looked for %s)", assetPath.c_str(),
                        file.c_str());
        }
        return false;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (asked_.size() >= kMaxAsked) asked_.pop_front();
        asked_.push_back(assetPath);
    }
    wake_.notify_one();
    return true;
}

}  // namespace suzu::platform::sdl
