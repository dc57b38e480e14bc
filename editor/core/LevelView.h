// The view `Picture1`: its pixels, how cells are drawn on them, the highlights and the mouse.
#pragma once

#include "editor/core/CellPictures.h"
#include "editor/core/EditorModel.h"
#include "editor/core/PixelSurface.h"
#include "editor/core/ViewMapping.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plimbo {

// The mouse buttons as the view's handlers receive them, one bit each.
enum MouseButtonBit : int {
    kLeftButton = 1,
    kRightButton = 2,
    kMiddleButton = 4,
};

inline constexpr Pixel kHighlightColour = Rgb(255, 0, 0);

// Drawing lands on the view's pixels at once. DrawAll leaves them as the window system's repaint
// would (erased to the background, then the grid drawn), so nothing of an earlier grid or scroll
// position stays on screen; only the red highlights are drawn on top between repaints.
//
// Created and owned by the main window with the model it shows and the sprite sheet it copies
// from; called on the window's thread. `sheet` must be the editor's 80 x 160 sheet.
class LevelView {
public:
    static constexpr int kWidth = 301; // the drawing area inside the 2-pixel border
    static constexpr int kHeight = 237;

    LevelView(EditorModel& model, PixelSurface sheet);

    const PixelSurface& Pixels() const { return pixels_; }
    const PixelSurface& Sheet() const { return sheet_; }
    // Every cell's finished picture at every size, for the palette too.
    const CellPictureBook& Pictures() const { return pictures_; }

    // Told the area of every drawing operation as soon as it is done, so the window can put
    // it on the screen. Not called for the drawing done inside Repaint.
    void SetDrawnListener(std::function<void(const PixelRect&)> listener);

    // Draws the 22 x 17 cells around the visible part of the grid, whatever the grid's size,
    // and the background beyond its last column and row. Draws nothing until the model is Ready.
    void DrawAll();
    // Draws grid cell (x, y) at its place: a fill for "A" and for a cell without a picture, a
    // copy from the sheet, the flag of "Z" on the background; nothing outside the grid.
    void DrawBoks(Int16 x, Int16 y);

    // Where the cells lie on the pixels now, for the tools (editor/core/tools) that read the
    // pointer in cells and draw over them.
    ViewMapping Mapping() const;

    // The pointer moved to (x, y), view pixels, and no tool took the move: the hover outline
    // follows it to the cell under it.
    void Hover(double x, double y);

    // What is drawn over the cells while a tool shows something (a rectangle being dragged, a
    // selection): called at the end of every DrawAll and Repaint, so a repaint keeps it.
    void SetOverlay(std::function<void(PixelSurface&, const ViewMapping&)> overlay);
    // Draws the visible cells of `cells` again, then the overlay over them.
    void RedrawCells(const CellBlock& cells);
    // Draws with `draw` straight on the pixels, and tells the window about `area`.
    void DrawOver(const PixelRect& area, const std::function<void(PixelSurface&)>& draw);

    // The tooltip for view position (x, y): the grid cell's column, row, code and label, as
    // "(12, 7) I Penger"; nothing outside the drawing area or the grid. An empty cell, which a
    // save writes as "A", is named as "A".
    std::optional<std::string> CellHint(double x, double y) const;

    // The window system's repaint of `area`: erased to the background, then the grid drawn
    // again within it.
    void Repaint(const PixelRect& area);

private:
    void Drawn(const PixelRect& rect);
    static bool InArea(double x, double y);

    EditorModel& model_;
    PixelSurface sheet_;
    CellPictureBook pictures_;
    PixelSurface pixels_;
    std::function<void(const PixelRect&)> drawn_;
    std::function<void(PixelSurface&, const ViewMapping&)> overlay_;
    bool quiet_ = false; // inside DrawAll or Repaint: one notice for the whole view, or none
};

} // namespace plimbo
