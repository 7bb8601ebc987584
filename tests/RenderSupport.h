// Shared by the font, render and allocation tests and the render benchmark: a backend that measures
// text with the real fonts and records nothing else, and an offscreen software canvas whose pixels
// can be read. Depends on SDL2, Fonts and the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Store.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlHandles.h"

namespace suzu::testing {

class FontBackend final : public platform::Backend {
public:
    std::string platformName() const override { return "simulator"; }
    bool isSimulator() const override { return true; }
    bool playSound(const std::string&) override { return false; }
    platform::FileRead readDocument(const std::string&) override { return {}; }
    platform::FileWrite writeDocument(const std::string&, const std::string&) override { return {}; }
    platform::FileWrite commitDocuments(const platform::DocumentWrites&) override { return {}; }
    platform::FileRead readAsset(const std::string&) override { return {}; }
    void log(const std::string&) override {}
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&,
                   std::function<void(int)>) override {}
    void openURL(const std::string&) override {}
    void closeURL() override {}
    void storeInit(platform::TransactionHandler) override {}
    bool storeCanMakePurchases() const override { return false; }
    void storePurchase(const std::vector<std::string>&) override {}
    void storeFinish(const platform::Transaction&) override {}
    double measureText(const std::string& text, double size, const std::string& lang, const std::string& family,
                       bool bold) override {
        return fonts.measure(text, size, lang, family, bold);
    }
    double lineHeight(double size, const std::string& lang) override { return fonts.lineHeight(size, lang); }
    platform::InkBox inkBox(const std::string& text, double size, const std::string& lang, const std::string& family,
                            bool bold) override {
        return fonts.inkBox(text, size, lang, family, bold);
    }

    platform::Fonts fonts;
};

struct Rgba {
    int r, g, b, a;
};

// A software renderer drawing into a 32-bit surface of the design screen's size times `scale`.
class Canvas {
public:
    explicit Canvas(int scale = 1, int width = 320, int height = 480)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width * scale, height * scale, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr) {
        if (!renderer_) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
        SDL_RenderSetScale(renderer_.get(), static_cast<float>(scale), static_cast<float>(scale));
    }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_Surface* surface() const { return surface_.get(); }
    // The pixel at a surface position (pixels, not points), after everything queued was drawn.
    Rgba at(int x, int y) const {
        SDL_RenderFlush(renderer_.get());
        const auto* row =
            static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
        const std::uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    platform::SdlPtr<SDL_Surface> surface_;
    platform::SdlPtr<SDL_Renderer> renderer_;
};

}  // namespace suzu::testing
