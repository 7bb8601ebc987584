// Fonts: the system font through fontconfig, per language, rendered with SDL_ttf; what both backends
// measure text with. Depends on fontconfig and SDL2_ttf (in Fonts.cpp).
#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"

namespace suzu::platform {

// Calls of Fonts::forgetUnused a font is kept without use: 5, 10 s at the renderer's pace.
inline constexpr unsigned kFontKeptPeriods = 5;

class Fonts {
public:
    Fonts();
    ~Fonts();
    double measure(const std::string& text, double size, const std::string& lang, const std::string& family, bool bold);
    double lineHeight(double size, const std::string& lang);
    // The ink of a line as the renderer draws it: its centre as fractions of the drawn line, its size.
    InkBox inkBox(const std::string& text, double size, const std::string& lang, const std::string& family, bool bold);
    // Closes the fonts that no measure or drawing asked for since the last kFontKeptPeriods calls
    // (the renderer calls it every 2 s): each size of a face is a font of its own, and a CJK face
    // holds megabytes of tables, so the language menu's faces would otherwise stay for the run.
    void forgetUnused();
    // Path and face index of the font chosen for a text (for tests and logs).
    std::string describe(const std::string& text, const std::string& lang);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace suzu::platform
