// The sprites of the sheet by the names the pixel maps and the documentation picture use.
#pragma once

#include "sheet/SheetLayout.h"

#include <span>
#include <string_view>

namespace plimbo {

struct NamedSprite {
    const char* name;
    SheetRect rect; // every one is drawn keyed on white by the game
};

// Every rectangle of namespace sprite and every actor kind's picture, once each.
std::span<const NamedSprite> NamedSprites();
// The sprite of that name, or nullptr.
const NamedSprite* FindSprite(std::string_view name);

} // namespace plimbo
