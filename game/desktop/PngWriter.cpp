// Launcher icons as PNG files with alpha, through the asset tool's PNG encoder.
#include "game/desktop/PngWriter.h"

#include "Png.h"

#include <fstream>

namespace plimbo {

std::string PngBytes(const IconImage& icon) {
    Bytes rgba;
    rgba.reserve(icon.argb.size() * 4);
    for (const std::uint32_t p : icon.argb) {
        rgba.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFFu));
        rgba.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFFu));
        rgba.push_back(static_cast<std::uint8_t>(p & 0xFFu));
        rgba.push_back(static_cast<std::uint8_t>((p >> 24) & 0xFFu));
    }
    const Bytes png = EncodePng(icon.size, icon.size, PngPixels::Rgba, rgba);
    return {png.begin(), png.end()};
}

bool WritePng(const std::string& path, const IconImage& icon) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << PngBytes(icon);
    return static_cast<bool>(out);
}

} // namespace plimbo
