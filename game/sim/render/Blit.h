// The raw pixel operations of the display: rectangle fill, opaque copy and copy keyed on
// white, between 32-bit surfaces.
#pragma once

#include "pixels/Surface.h"

#include <cstddef>
#include <cstdint>

namespace plimbo {

// A rectangle of four 32-bit values, right and bottom exclusive.
struct Rect32 {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const Rect32&, const Rect32&) = default;
};

// The colour keyed copies leave out: exactly white, nothing near it.
inline constexpr std::uint32_t kKeyColour = 0x00FFFFFF;

// Fills the part of `area` that lies on `dst` with `colour` (0x00RRGGBB).
void FillRect(Surface& dst, const Rect32& area, std::uint32_t colour);

// Copies `srcRect` of `src` unscaled so that its top-left corner lands at (destX, destY) on
// `dst`. With `keyed`, pixels of kKeyColour are left out. Only the part that lies both inside
// `src` and inside `dst` is copied: the copy never reads or writes outside either surface, and
// an empty or inverted rectangle copies nothing.
void CopyRect(Surface& dst, int destX, int destY, const Surface& src, const Rect32& srcRect,
              bool keyed);

// The rectangle of `dst` that CopyRect with the same arguments writes (an opaque copy every
// pixel of it, a keyed one those not of kKeyColour); empty when it copies nothing.
Rect32 CopiedArea(const Surface& dst, int destX, int destY, const Surface& src,
                  const Rect32& srcRect);

// Blends `colour` (0x00RRGGBB) into the `n` pixels from `pixels` by the coverage values 0..255
// from `coverage`: each channel becomes (colour * c + pixel * (255 - c) + 127) / 255; a pixel
// of coverage 0 is left exactly as it was.
void BlendRow(std::uint32_t* pixels, const std::uint8_t* coverage, std::size_t n,
              std::uint32_t colour);

} // namespace plimbo
