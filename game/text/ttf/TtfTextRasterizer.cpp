// SDL2_ttf fonts chosen through fontconfig.
#include "game/text/ttf/TtfTextRasterizer.h"

#include "game/sim/ProgramOutcome.h"
#include "base/Failure.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <map>
#include <strings.h>
#include <utility>

namespace plimbo {
namespace {

// Formats FreeType opens as outline fonts that SDL2_ttf renders well.
bool IsOutlineFormat(const FcChar8* format) {
    const auto* f = reinterpret_cast<const char*>(format);
    return std::string_view(f) == "TrueType" || std::string_view(f) == "CFF";
}

bool HasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

FcPattern* RegularPattern(FcConfig* config, const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The best outline font file of `family`; with `exact`, only a font that really carries that
// family name (fontconfig otherwise answers with whatever it has).
std::string FindFamily(FcConfig* config, const std::string& family, bool exact) {
    if (config == nullptr) {
        return {};
    }
    FcPattern* pattern = RegularPattern(config, family);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    std::string file;
    for (int i = 0; fonts != nullptr && i < fonts->nfont && file.empty(); ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* format = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
            !IsOutlineFormat(format) ||
            FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) {
            continue;
        }
        if (!exact || HasFamily(font, family)) {
            file = reinterpret_cast<const char*>(path);
        }
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return file;
}

struct FontFree {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct ConfigFree {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

} // namespace

struct TtfTextRasterizer::Impl {
    // Our own set-up rather than the process-wide one, so that all of it is freed with us.
    std::unique_ptr<FcConfig, ConfigFree> config{FcInitLoadConfigAndFonts()};
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontFree>> fonts;

    std::string FileFor(const std::string& family) {
        std::string file = FindFamily(config.get(), family, true);
        if (file.empty()) {
            file = FindFamily(config.get(), kSubstituteFamily, true);
        }
        if (file.empty()) {
            file = FindFamily(config.get(), kDefaultFamily, false);
        }
        return file;
    }

    TTF_Font* Open(const FontSpec& wanted) {
        auto key = std::make_pair(wanted.name, wanted.points);
        auto it = fonts.find(key);
        if (it != fonts.end()) {
            return it->second.get();
        }
        const std::string file = FileFor(wanted.name);
        TTF_Font* font = file.empty()
                             ? nullptr
                             : TTF_OpenFontDPI(file.c_str(), wanted.points, kFontDpi, kFontDpi);
        if (font == nullptr) {
            throw RuntimeFailure(FailureCode::FileNotFound, "No font for \"" + wanted.name + "\" " +
                                                                std::to_string(wanted.points));
        }
        fonts.emplace(std::move(key), std::unique_ptr<TTF_Font, FontFree>(font));
        return font;
    }
};

TtfTextRasterizer::TtfTextRasterizer() : impl_(std::make_unique<Impl>()) {
    if (TTF_Init() != 0) {
        throw StartupError{std::string("Cannot start the text renderer: ") + TTF_GetError()};
    }
}

TtfTextRasterizer::~TtfTextRasterizer() {
    impl_->fonts.clear();
    TTF_Quit();
}

std::string TtfTextRasterizer::FontFileFor(const std::string& family) {
    return impl_->FileFor(family);
}

int TtfTextRasterizer::TextWidth(const FontSpec& font, std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    const std::string s(text);
    if (TTF_SizeUTF8(impl_->Open(font), s.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

int TtfTextRasterizer::LineHeight(const FontSpec& font) {
    TTF_Font* f = impl_->Open(font);
    return std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
}

TextImage TtfTextRasterizer::Render(const FontSpec& font, std::string_view text) {
    TTF_Font* f = impl_->Open(font);
    TextImage image;
    image.height = LineHeight(font);
    if (text.empty()) {
        return image;
    }
    const std::string s(text);
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, s.c_str(), kWhite);
    if (rendered == nullptr) {
        return image;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr) {
        return image;
    }
    // The line's leading lies above the glyphs, as in a text cell whose top is the point the
    // text is drawn at.
    const int rows = std::min(argb->h, image.height);
    const int top = image.height - rows;
    SDL_LockSurface(argb);
    image.width = argb->w;
    image.alpha.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    const auto* base = static_cast<const std::uint8_t*>(argb->pixels);
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            image.alpha[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(argb->w) +
                        static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

} // namespace plimbo
