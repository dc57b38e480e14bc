// The shared colour legend of the pixel maps: one character per colour.
#pragma once

#include "Image.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace plimbo {

// Parsed from lines "<char> <RRGGBB> <name...>"; '#' lines and blank lines are comments.
// A character may be defined once; blank and '#' cannot be colours.
class Palette {
public:
    static Palette Parse(std::string_view text, const std::string& source);

    std::optional<Rgb> Find(char symbol) const;
    const std::string& NameOf(char symbol) const;

private:
    struct Entry {
        bool defined = false;
        Rgb colour;
        std::string name;
    };
    std::array<Entry, 256> entries_{};
};

} // namespace plimbo
