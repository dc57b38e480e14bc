// One of the view's scroll bars as the commands see it: its value and the maximum they set.
#pragma once

#include "base/Int16.h"

#include <algorithm>

namespace plimbo {

// The minimum is always 0 and both steps are 1. The commands set the maximum as they compute
// it, also below 0; the bar itself then cannot move, so its value range ends at Reach().
//
// The maximum is worked out for the view at its first size and zoom; a view that shows more or
// fewer whole cells along the bar (`viewExtra`, negative for fewer) reaches that many cells less
// or more, so the last column or row comes into sight just as it does there.
struct ScrollBarState {
    Int16 value = 0;
    Int16 maximum = 0;
    int viewExtra = 0;

    Int16 Reach() const { return Int16(std::max(maximum.Value() - viewExtra, 0)); }
    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

} // namespace plimbo
