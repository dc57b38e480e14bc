// Fitting the level into the strip and drawing it one pixel a cell.
#include "editor/core/Overview.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plimbo {

OverviewFit OverviewFit::Of(int columns, int rows, int width, int height) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const double cellPx =
        std::min(static_cast<double>(width) / columns, static_cast<double>(height) / rows);
    return {cellPx, (width - cellPx * columns) / 2, (height - cellPx * rows) / 2};
}

std::pair<int, int> OverviewFit::CellAt(double x, double y, int columns, int rows) const {
    const auto held = [](double v, int count) {
        return std::clamp(static_cast<int>(std::floor(v)), 0, std::max(count - 1, 0));
    };
    return {held((x - left) / cellPx, columns), held((y - top) / cellPx, rows)};
}

void OverviewPicture::DrawAll(const Grid& grid, const CellPictureBook& pictures) {
    known_ = {};
    pixels_ = PixelSurface(std::max(grid.Columns(), 1), std::max(grid.Rows(), 1), kViewBackground);
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Columns(); ++c) {
            pixels_.Set(c, r, ColourOf(grid.Cells(c, r), pictures));
        }
    }
}

void OverviewPicture::Draw(const Grid& grid, const CellPictureBook& pictures,
                           const CellChanges& changes) {
    if (changes.whole || pixels_.Width() != std::max(grid.Columns(), 1) ||
        pixels_.Height() != std::max(grid.Rows(), 1)) {
        DrawAll(grid, pictures);
        return;
    }
    for (const auto& [c, r] : changes.cells) {
        if (grid.Contains(c, r)) {
            pixels_.Set(c, r, ColourOf(grid.Cells(c, r), pictures));
        }
    }
}

Pixel OverviewPicture::ColourOf(std::uint8_t code, const CellPictureBook& pictures) {
    if (!known_[code]) {
        const PixelSurface& small = pictures.Of(code, kCellSizes.front());
        unsigned sum[3] = {0, 0, 0};
        for (int y = 0; y < small.Height(); ++y) {
            for (int x = 0; x < small.Width(); ++x) {
                const Pixel p = small.At(x, y);
                sum[0] += RedOf(p);
                sum[1] += GreenOf(p);
                sum[2] += BlueOf(p);
            }
        }
        const auto n = static_cast<unsigned>(small.Width() * small.Height());
        meanOf_[code] =
            Rgb(static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                static_cast<std::uint8_t>(sum[2] / n));
        known_[code] = true;
    }
    return meanOf_[code];
}

} // namespace plimbo
