// How the desktop puts a picture on the window: through SDL's GL renderer (a streamed texture,
// scaled by the GPU, paced by vsync) or through the window's own surface with the picture
// scaled by a whole factor on the CPU. A GL that rasterises in software spends many times
// more on the renderer's scaling than the surface copy costs, so it gets the surface.
#pragma once

#include "pixels/Surface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plimbo {

// What the player asked for with --present (Auto when not given).
enum class PresentChoice { Auto, Gl, Surface };
enum class PresentPath { Gl, Surface };

// "gl" or "surface"; nothing for any other text.
std::optional<PresentChoice> ParsePresentChoice(std::string_view text);

// True for a renderer that draws with the CPU: SDL's own software renderer, or a GL whose
// renderer string names a software rasteriser (llvmpipe, softpipe, swrast, SwiftShader).
bool IsSoftwareRenderer(bool sdlSoftwareFlag, std::string_view glRendererName);

// True when the machine has a GPU that GL could reach: a render node under /dev/dri (the
// kernel's GPU drivers make one). Without one, GL can only rasterise in software.
bool HasGpuRenderNode(const std::string& driFolder = "/dev/dri");

// The choice, or for Auto: the surface when the renderer is software, GL otherwise.
PresentPath ChoosePresentPath(PresentChoice choice, bool softwareRenderer);

// The line the program logs at start: which path and why.
std::string DescribePresentPath(PresentPath path, PresentChoice choice,
                                std::string_view rendererName);

// Writes `picture` scaled by the whole `factor` (each pixel a factor x factor block) to the
// 32-bit pixels at `to`, `pitchWords` words a row. The destination must hold
// picture.width * factor words on each of picture.height * factor rows.
void CopyScaled(const Surface& picture, int factor, std::uint32_t* to, int pitchWords);

// The rows [first, end) of a picture that a copy wrote; none when first >= end.
struct RowBand {
    int first = 0;
    int end = 0;
    friend bool operator==(const RowBand&, const RowBand&) = default;
};

// CopyScaled for only the rows of `picture` that differ from `shown`, the picture the
// destination already holds (every row when `shown` is of another size); then `shown` becomes
// `picture`. Returns the band from the first to the last row written.
RowBand CopyScaledChanges(const Surface& picture, Surface& shown, int factor, std::uint32_t* to,
                          int pitchWords);

} // namespace plimbo
