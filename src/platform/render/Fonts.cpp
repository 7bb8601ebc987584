// The system font per language: fontconfig picks the face (the language's own glyph forms, then one
// that covers the text's characters), SDL_ttf opens it. Depends on fontconfig and SDL2_ttf.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/render/Fonts.h"
#include "platform/render/FontsImpl.h"
#include "platform/render/Utf8.h"

namespace suzu::platform {

namespace {

// Text language tag (BCP 47) -> fontconfig language, which selects the regional glyph forms of Han
// characters (Noto Sans CJK holds one face per region).
struct LanguageForms {
    std::string_view lang;
    const char* fcLang;
};
constexpr LanguageForms kLanguageForms[] = {
    {"ko", "ko"},
    {"ja", "ja"},
    {"zh-TW", "zh-tw"},  // Taiwan forms
    {"zh-HK", "zh-hk"},  // Hong Kong forms
};
constexpr const char* kLatin = "en";

const char* fcLangFor(std::string_view lang) {
    for (const auto& forms : kLanguageForms) {
        if (forms.lang == lang) return forms.fcLang;
    }
    return kLatin;
}

bool isCjk(const char* fcLang) { return std::string_view(fcLang) != kLatin; }

struct Range {
    char32_t first, last;
};
constexpr Range kHangul[] = {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF}};
constexpr Range kKana[] = {{0x3040, 0x30FF}, {0x31F0, 0x31FF}, {0xFF66, 0xFF9F}};
constexpr Range kHan[] = {{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0x20000, 0x3FFFF}};

template <size_t N>
bool inAny(char32_t cp, const Range (&ranges)[N]) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

// The forms a text's own script asks for when the language's face cannot show it, as on the
// first-run chooser, where every language's name is written in its own script. Han alone reads as
// Traditional Chinese, the script of the game's two Chinese languages.
const char* scriptLang(const std::vector<char32_t>& text) {
    bool kana = false;
    bool han = false;
    for (char32_t cp : text) {
        if (inAny(cp, kHangul)) return "ko";
        kana = kana || inAny(cp, kKana);
        han = han || inAny(cp, kHan);
    }
    if (kana) return "ja";
    if (han) return "zh-tw";
    return nullptr;
}

std::string patternString(FcPattern* pattern, const char* object, int n = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

bool hasFamily(FcPattern* pattern, const std::string& family) {
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    }
    return false;
}

constexpr double kMinPixels = 1;

}  // namespace

bool FontFace::covers(const std::vector<char32_t>& text) const {
    return std::all_of(text.begin(), text.end(),
                       [this](char32_t cp) { return cp < 0x20 || FcCharSetHasChar(charset.get(), cp) != FcFalse; });
}

size_t FontFace::coverage(const std::vector<char32_t>& text) const {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [this](char32_t cp) { return FcCharSetHasChar(charset.get(), cp) != FcFalse; }));
}

Fonts::Impl::TtfSession::TtfSession() : ok(TTF_Init() == 0) {
    if (!ok) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Fonts: TTF_Init failed: %s", TTF_GetError());
}

Fonts::Impl::TtfSession::~TtfSession() {
    if (ok) TTF_Quit();  // counted: quits only with the last session
}

Fonts::Impl::Impl() : config_(FcInitLoadConfigAndFonts()) {
    if (!config_) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Fonts: fontconfig could not load its configuration");
}

Fonts::Impl::~Impl() = default;

const std::vector<FontFace>& Fonts::Impl::faces(const char* fcLang, const std::string& family, bool bold) {
    const auto found = faces_.find(FaceView{fcLang, family, bold});
    if (found != faces_.end()) return found->second;
    std::vector<FontFace>& list = faces_[FaceKey{fcLang, family, bold}];
    if (!config_) return list;

    SdlPtr<FcPattern> pattern(FcPatternCreate());
    const std::string asked = family.empty() ? "sans-serif" : family;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(asked.c_str()));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(fcLang));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // Untrimmed: a face that adds no characters to the ones before it may still be the only one
    // that covers a whole text in the right forms.
    SdlPtr<FcFontSet> set(FcFontSort(config_.get(), pattern.get(), FcFalse, nullptr, &result));
    if (!set) return list;

    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcBool scalable = FcFalse;
        FcCharSet* charset = nullptr;
        FontFace face;
        face.file = patternString(font, FC_FILE);
        if (face.file.empty() || FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable == FcFalse) continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &face.weight);
        face.family = patternString(font, FC_FAMILY);
        face.charset.reset(FcCharSetCopy(charset));
        if (i == 0 && !family.empty()) familyInstalled_[family] = hasFamily(font, family);
        list.push_back(std::move(face));
    }
    return list;
}

FontChoice Fonts::Impl::choose(std::string_view text, const std::string& lang, const std::string& family, bool bold) {
    const char* fcLang = fcLangFor(lang);
    const bool heavy = bold || !family.empty();
    // fontconfig answers a missing family with whatever is closest, which may be a symbol font; a
    // title asks for a heavy display face, so a bold sans stands in.
    const std::vector<FontFace>* named = family.empty() ? nullptr : &faces(fcLang, family, heavy);
    const bool installed = named != nullptr && familyInstalled_[family];
    if (named != nullptr && !installed && loggedFamilies_.insert(family).second) {
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "Fonts: no family \"%s\" installed, using a bold sans",
                    family.c_str());
    }
    const std::vector<FontFace>& own = installed ? *named : faces(fcLang, "", heavy);
    if (own.empty()) return {};
    const auto choice = [heavy](const FontFace& face) {
        return FontChoice{&face, heavy && face.weight < FC_WEIGHT_DEMIBOLD};
    };

    const std::vector<char32_t> cps = codePoints(text);
    if (own.front().covers(cps)) return choice(own.front());

    // The language's own forms first when it is a CJK language (its face shows all three
    // scripts); otherwise the forms of the text's script before any other face of the language.
    std::vector<const std::vector<FontFace>*> order{&own};
    if (const char* script = scriptLang(cps)) {
        const std::vector<FontFace>& scriptFaces = faces(script, "", heavy);
        if (isCjk(fcLang)) {
            order.push_back(&scriptFaces);
        } else {
            order.insert(order.begin(), &scriptFaces);
        }
    }
    for (const auto* list : order) {
        for (const FontFace& face : *list) {
            if (face.covers(cps)) return choice(face);
        }
    }
    // Nothing shows every character: the face that shows the most.
    const FontFace* best = &own.front();
    size_t bestCount = best->coverage(cps);
    for (const FontFace& face : own) {
        const size_t count = face.coverage(cps);
        if (count > bestCount) {
            best = &face;
            bestCount = count;
        }
    }
    return choice(*best);
}

// A font file of at least this many bytes (the CJK faces: 4.7 to 19 MiB here; a Latin face is under
// 1 MiB) is opened once for all the sizes of a face and sized for each text: a font opened for each
// size holds its own copy of the face's tables, megabytes for a CJK face. A smaller face keeps a font
// for each size, whose glyphs stay cached from text to text.
constexpr std::uintmax_t kOneFontForAllSizesBytes = std::uintmax_t{2} * 1024 * 1024;

bool Fonts::Impl::oneFontForAllSizes(const std::string& file) {
    const auto found = largeFiles_.find(file);
    if (found != largeFiles_.end()) return found->second;
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    return largeFiles_[file] = !error && bytes >= kOneFontForAllSizesBytes;
}

TTF_Font* Fonts::Impl::open(const FontChoice& choice, int pixelSize) {
    if (choice.face == nullptr || !ttf_.ok) return nullptr;
    const int keyPixels = oneFontForAllSizes(choice.face->file) ? 0 : pixelSize;
    const auto found = fonts_.find(FontView{choice.face->file, choice.face->index, keyPixels, choice.syntheticBold});
    if (found != fonts_.end()) {
        OpenFont& opened = found->second;
        if (opened.pixels != pixelSize) {
            if (TTF_SetFontSize(opened.font.get(), pixelSize) != 0) {
                const std::string what =
                    choice.face->file + "#" + std::to_string(choice.face->index) + " at " + std::to_string(pixelSize);
                if (loggedFailures_.insert(what).second) {
                    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Fonts: cannot size %s pixels: %s", what.c_str(),
                                 TTF_GetError());
                }
                return nullptr;
            }
            opened.pixels = pixelSize;
        }
        opened.lastUsed = period_;
        return opened.font.get();
    }
    SdlPtr<TTF_Font> font(TTF_OpenFontIndex(choice.face->file.c_str(), pixelSize, choice.face->index));
    if (!font) {
        const std::string what = choice.face->file + "#" + std::to_string(choice.face->index);
        if (loggedFailures_.insert(what).second) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Fonts: cannot open %s: %s", what.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    if (choice.syntheticBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    OpenFont& opened = fonts_[FontKey{choice.face->file, choice.face->index, keyPixels, choice.syntheticBold}];
    opened = {std::move(font), pixelSize, period_};
    return opened.font.get();
}

void Fonts::Impl::forgetUnused() {
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (period_ - it->second.lastUsed >= kFontKeptPeriods) {
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
    ++period_;
}

TTF_Font* Fonts::Impl::font(std::string_view text, double size, int scale, const std::string& lang,
                            const std::string& family, bool bold) {
    const int pixels = static_cast<int>(std::lround(std::max(kMinPixels, size * scale)));
    return open(choose(text, lang, family, bold), pixels);
}

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {}
void Fonts::forgetUnused() { impl_->forgetUnused(); }
Fonts::~Fonts() = default;

double Fonts::measure(const std::string& text, double size, const std::string& lang, const std::string& family,
                      bool bold) {
    if (text.empty()) return 0;
    TTF_Font* font = impl_->font(text, size, 1, lang, family, bold);
    int width = 0;
    if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) return 0;
    return width;
}

double Fonts::lineHeight(double size, const std::string& lang) {
    TTF_Font* font = impl_->font({}, size, 1, lang, {}, false);
    return font == nullptr ? size : TTF_FontLineSkip(font);
}

// Rendered at kInkScale times the size and read from the pixels, so that what the renderer draws, with
// the face chosen for the text, is what is measured; a tenth of a point is then still seen. The
// renderer puts the drawn line's corner at (box - drawn) * anchor within the text's box, so the anchor
// that centres the ink is the ink's centre as a fraction of the drawn line.
InkBox Fonts::inkBox(const std::string& text, double size, const std::string& lang, const std::string& family,
                     bool bold) {
    constexpr int kInkScale = 4;
    constexpr Uint8 kInkAlpha = 32;  // lighter pixels are the anti-aliased fringe
    const InkBox box{0.5, 0.5, measure(text, size, lang, family, bold), lineHeight(size, lang)};
    if (text.empty()) return box;
    TTF_Font* font = impl_->font(text, size, kInkScale, lang, family, bold);
    if (font == nullptr) return box;
    SdlPtr<SDL_Surface> drawn(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!drawn) return box;
    SdlPtr<SDL_Surface> argb(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0 || SDL_LockSurface(argb.get()) != 0) return box;
    int left = argb->w, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if (static_cast<Uint8>(row[x] >> 24) < kInkAlpha) continue;
            if (top < 0) top = y;
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    const double drawnWidth = argb->w;
    const double drawnHeight = argb->h;
    SDL_UnlockSurface(argb.get());
    if (top < 0) return {0.5, 0.5, 0, 0};  // spaces only: nothing drawn
    return {(left + right + 1) / 2.0 / drawnWidth, (top + bottom + 1) / 2.0 / drawnHeight,
            (right + 1 - left) / static_cast<double>(kInkScale), (bottom + 1 - top) / static_cast<double>(kInkScale)};
}

std::string Fonts::describe(const std::string& text, const std::string& lang) {
    const FontChoice choice = impl_->choose(text, lang, {}, false);
    if (choice.face == nullptr) return "(no font)";
    return choice.face->file + "#" + std::to_string(choice.face->index) + " (" + choice.face->family + ")";
}

}  // namespace suzu::platform
