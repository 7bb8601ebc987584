// Offscreen: the shared Renderer drawing into a software surface of the design screen (or twice it
// at content scale 2), written out as a PNG. Depends on: Renderer.h, SDL2, SDL2_image.
#pragma once

#include <filesystem>
#include <memory>

namespace suzu::platform {
class Engine;
class Fonts;
}  // namespace suzu::platform

namespace suzu::platform::headless {

class Offscreen {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    Offscreen(Fonts& fonts, const std::filesystem::path& assetRoot, int contentScale);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    int width() const;  // pixels
    int height() const;
    // Draws the current frame and writes it; throws std::runtime_error with SDL's reason on failure.
    void writePNG(Engine& engine, const std::filesystem::path& path);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace suzu::platform::headless
