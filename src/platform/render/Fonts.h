// Fonts: the system font through fontconfig, per language, rendered with SDL_ttf; what both backends
// measure text with. Depends on fontconfig and SDL2_ttf (in Fonts.cpp).
#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"

namespace suzu::platform {

class Fonts {
public:
    Fonts();
    ~Fonts();
    double measure(const std::string& text, double size, const std::string& lang, const std::string& family, bool bold);
    double lineHeight(double size, const std::string& lang);
    // The ink of a line as the renderer draws it: its centre as fractions of the drawn line, its size.
    InkBox inkBox(const std::string& text, double size, const std::string& lang, const std::string& family, bool bold);
    // Path and face index of the font chosen for a text (for tests and logs).
    std::string describe(const std::string& text, const std::string& lang);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace suzu::platform
