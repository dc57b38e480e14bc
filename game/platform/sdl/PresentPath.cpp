// The choice of the present path and the CPU's whole-factor scaling.
#include "game/platform/sdl/PresentPath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace plimbo {
namespace {

// Renderer strings of the software rasterisers Mesa and others ship.
constexpr std::array<std::string_view, 5> kSoftwareRasterisers{
    "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// One row widened by a factor the compiler knows, so that it can use vector moves.
template <int Factor>
void WidenRow(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, std::size_t n) {
    for (std::size_t x = 0; x < n; ++x) {
        for (int k = 0; k < Factor; ++k) {
            to[x * Factor + static_cast<std::size_t>(k)] = from[x];
        }
    }
}

// Row `y` of `picture`, widened by `factor`, on its `factor` rows of the destination.
void ScaleRow(const Surface& picture, int y, int factor, std::uint32_t* to, int pitchWords) {
    const auto pitch = static_cast<std::size_t>(pitchWords);
    const auto width = static_cast<std::size_t>(picture.width);
    const std::size_t rowBytes = width * static_cast<std::size_t>(factor) * sizeof(std::uint32_t);
    const std::uint32_t* from = picture.pixels.data() + static_cast<std::size_t>(y) * width;
    std::uint32_t* first = to + static_cast<std::size_t>(y) * static_cast<std::size_t>(factor) * pitch;
    switch (factor) {
    case 1:
        std::memcpy(first, from, rowBytes);
        break;
    case 2:
        WidenRow<2>(from, first, width);
        break;
    case 3:
        WidenRow<3>(from, first, width);
        break;
    case 4:
        WidenRow<4>(from, first, width);
        break;
    default:
        for (std::size_t x = 0; x < width; ++x) {
            std::fill_n(first + x * static_cast<std::size_t>(factor), factor, from[x]);
        }
    }
    for (int k = 1; k < factor; ++k) {
        std::memcpy(first + static_cast<std::size_t>(k) * pitch, first, rowBytes);
    }
}

} // namespace

std::optional<PresentChoice> ParsePresentChoice(std::string_view text) {
    if (text == "gl") {
        return PresentChoice::Gl;
    }
    if (text == "surface") {
        return PresentChoice::Surface;
    }
    return std::nullopt;
}

bool IsSoftwareRenderer(bool sdlSoftwareFlag, std::string_view glRendererName) {
    if (sdlSoftwareFlag) {
        return true;
    }
    const std::string name = Lower(glRendererName);
    return std::any_of(kSoftwareRasterisers.begin(), kSoftwareRasterisers.end(),
                       [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

bool HasGpuRenderNode(const std::string& driFolder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(driFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
}

PresentPath ChoosePresentPath(PresentChoice choice, bool softwareRenderer) {
    switch (choice) {
    case PresentChoice::Gl:
        return PresentPath::Gl;
    case PresentChoice::Surface:
        return PresentPath::Surface;
    case PresentChoice::Auto:
        break;
    }
    return softwareRenderer ? PresentPath::Surface : PresentPath::Gl;
}

std::string DescribePresentPath(PresentPath path, PresentChoice choice,
                                std::string_view rendererName) {
    std::string line = path == PresentPath::Surface
                           ? "pictures go to the window surface, scaled by the CPU"
                           : "pictures go through the GL renderer";
    if (choice != PresentChoice::Auto) {
        line += " (as --present asks)";
    } else if (!rendererName.empty()) {
        line += " (";
        line += rendererName;
        line += path == PresentPath::Surface ? ": GL would draw in software)" : ")";
    }
    return line;
}

void CopyScaled(const Surface& picture, int factor, std::uint32_t* to, int pitchWords) {
    for (int y = 0; y < picture.height; ++y) {
        ScaleRow(picture, y, factor, to, pitchWords);
    }
}

RowBand CopyScaledChanges(const Surface& picture, Surface& shown, int factor, std::uint32_t* to,
                          int pitchWords) {
    if (shown.width != picture.width || shown.height != picture.height) {
        CopyScaled(picture, factor, to, pitchWords);
        shown = picture;
        return {0, picture.height};
    }
    RowBand band{picture.height, 0};
    const auto rowBytes = static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* now = &picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)];
        std::uint32_t* before = &shown.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)];
        if (std::memcmp(now, before, rowBytes) == 0) {
            continue;
        }
        ScaleRow(picture, y, factor, to, pitchWords);
        std::memcpy(before, now, rowBytes);
        band.first = std::min(band.first, y);
        band.end = y + 1;
    }
    return band.first < band.end ? band : RowBand{};
}

} // namespace plimbo
