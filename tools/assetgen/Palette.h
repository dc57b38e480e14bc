// The shared colour legend of the pixel maps: one character per colour.
#pragma once

#include "pixels/Surface.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace plimbo {

// The colours the sheet layout gives a meaning: the key white left out of keyed copies, the
// sky behind the opaque tiles, and black.
inline constexpr std::uint32_t kKeyWhite = RgbPixel(255, 255, 255);
inline constexpr std::uint32_t kSkyCyan = RgbPixel(0, 255, 255);
inline constexpr std::uint32_t kBlack = RgbPixel(0, 0, 0);

// Parsed from lines "<char> <RRGGBB> <name...>"; '#' lines and blank lines are comments.
// A character may be defined once; blank and '#' cannot be colours.
class Palette {
public:
    static Palette Parse(std::string_view text, const std::string& source);

    std::optional<std::uint32_t> Find(char symbol) const;
    const std::string& NameOf(char symbol) const;

private:
    struct Entry {
        bool defined = false;
        std::uint32_t colour;
        std::string name;
    };
    std::array<Entry, 256> entries_{};
};

} // namespace plimbo
