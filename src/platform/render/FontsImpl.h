// The inside of Fonts: fontconfig faces per language and the opened SDL_ttf fonts, shared by the
// renderer (which rasterises texts) and the font tests (which check the face used for each text).
// Depends on fontconfig and SDL2_ttf.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/Fonts.h"
#include "platform/render/SdlHandles.h"

namespace suzu::platform {

// One face of a font file (a .ttc holds several) with the characters it can show.
struct FontFace {
    std::string file;
    int index = 0;
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
    SdlPtr<FcCharSet> charset;

    bool covers(const std::vector<char32_t>& text) const;
    size_t coverage(const std::vector<char32_t>& text) const;
};

// The face chosen for a text, with whether SDL_ttf must embolden it (bold asked, no bold face).
struct FontChoice {
    const FontFace* face = nullptr;
    bool syntheticBold = false;
};

struct Fonts::Impl {
    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    FontChoice choose(std::string_view text, const std::string& lang, const std::string& family, bool bold);
    // The font for a text at `size` design points, rasterised at `scale` pixels a point; nullptr
    // only when the machine has no usable font at all.
    // The font stays at that size until the next call: use it before asking for another.
    TTF_Font* font(std::string_view text, double size, int scale, const std::string& lang, const std::string& family,
                   bool bold);
    TTF_Font* open(const FontChoice& choice, int pixelSize);
    void forgetUnused();  // see Fonts::forgetUnused

private:
    // Every face fontconfig offers for a request, best first.
    const std::vector<FontFace>& faces(const char* fcLang, const std::string& family, bool bold);

    struct TtfSession {
        TtfSession();
        ~TtfSession();
        TtfSession(const TtfSession&) = delete;
        TtfSession& operator=(const TtfSession&) = delete;
        bool ok = false;
    };
    using FaceKey = std::tuple<std::string, std::string, bool>;  // fontconfig lang, family, bold
    using FontKey = std::tuple<std::string, int, int, bool>;     // file, face, pixels (0: every size), embolden
    using FaceView = std::tuple<std::string_view, std::string_view, bool>;
    using FontView = std::tuple<std::string_view, int, int, bool>;
    // Orders keys and their views alike, so that a lookup with views allocates nothing.
    struct KeyLess {
        using is_transparent = void;
        static FaceView view(const FaceKey& k) { return {std::get<0>(k), std::get<1>(k), std::get<2>(k)}; }
        static FaceView view(const FaceView& k) { return k; }
        static FontView view(const FontKey& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)};
        }
        static FontView view(const FontView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
    };

    TtfSession ttf_;  // first: outlives every font below
    SdlPtr<FcConfig> config_;
    std::map<FaceKey, std::vector<FontFace>, KeyLess> faces_;
    // An opened font, at the size it was last asked in, and the period it was last asked for (see
    // Fonts::forgetUnused).
    struct OpenFont {
        SdlPtr<TTF_Font> font;
        int pixels = 0;
        std::uint64_t lastUsed = 0;
    };
    std::map<FontKey, OpenFont, KeyLess> fonts_;
    // Whether a font file is large enough that one font serves all its sizes (see open), by file.
    bool oneFontForAllSizes(const std::string& file);
    std::map<std::string, bool, std::less<>> largeFiles_;
    std::uint64_t period_ = 0;
    std::map<std::string, bool> familyInstalled_;
    std::set<std::string> loggedFamilies_;
    std::set<std::string> loggedFailures_;
};

}  // namespace suzu::platform
