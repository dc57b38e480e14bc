// One of the view's scroll bars as the commands see it: its value and the maximum they set.
#pragma once

#include "base/Int16.h"

#include <algorithm>

namespace plimbo {

// The minimum is always 0 and both steps are 1. The commands set the maximum as they compute
// it, also below 0; the bar itself then cannot move, so its value range ends at Reach().
struct ScrollBarState {
    Int16 value = 0;
    Int16 maximum = 0;

    Int16 Reach() const { return std::max(maximum, Int16(0)); }
    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

} // namespace plimbo
