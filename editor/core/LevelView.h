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
// Beyond the grid's last column and row: a grey no tile is drawn in, so the level's edge shows.
inline constexpr Pixel kEdgeColour = Rgb(80, 80, 80);

// Drawing lands on the view's pixels at once. DrawAll leaves them as the window system's repaint
// would (erased to the background, then the grid drawn), so nothing of an earlier grid or scroll
// position stays on screen; only the red highlights are drawn on top between repaints.
//
// Created and owned by the main window with the model it shows and the sprite sheet it copies
// from; called on the window's thread. `sheet` must be the editor's 80 x 160 sheet.
class LevelView {
public:
    // The drawing area inside the 2-pixel border of the window at its first size.
    static constexpr int kWidth = 301;
    static constexpr int kHeight = 237;

    // The drawing area starts kWidth x kHeight with cells of kDefaultCellPx.
    LevelView(EditorModel& model, PixelSurface sheet);

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    // A cell's side in pixels: one of kCellSizes.
    int CellPx() const { return cellPx_; }
    // The drawing area takes `width` x `height` pixels (at least one each) and cells `cellPx`
    // (one of kCellSizes; another value is ignored). The model's bars follow how many whole
    // cells now show; the caller then shows the model and draws everything.
    void SetGeometry(int width, int height, int cellPx);
    // Cells become `cellPx` on a side (one of kCellSizes) with the cell under view position
    // (x, y) kept under it as far as the bars reach. False when the size was that already.
    // The caller then shows the model and draws everything.
    bool ZoomAbout(int cellPx, double x, double y);
    // The next cell size from `cellPx` towards larger (`steps` > 0) or smaller cells, held at
    // the ends of kCellSizes.
    static int NextCellSize(int cellPx, int steps);
    // The whole cells the area shows along each axis.
    int WholeColumns() const { return Width() / cellPx_; }
    int WholeRows() const { return Height() / cellPx_; }

    const PixelSurface& Pixels() const { return pixels_; }
    const PixelSurface& Sheet() const { return sheet_; }
    // Every cell's finished picture at every size, for the palette too.
    const CellPictureBook& Pictures() const { return pictures_; }

    // Told the area of every drawing operation as soon as it is done, so the window can put
    // it on the screen. Not called for the drawing done inside Repaint.
    void SetDrawnListener(std::function<void(const PixelRect&)> listener);

    // Draws the cells in sight, whatever the grid's size, and the edge colour beyond its last
    // column and row. Draws nothing until the model is Ready.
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

    // The grid cell under view position (x, y), or nothing outside the drawing area or the grid.
    std::optional<std::pair<int, int>> CellAt(double x, double y) const;

    // The tooltip for view position (x, y): the grid cell's column, row, code and label and the
    // level's size in columns and rows, as "(12, 7) I Penger, level 150 x 15", then where the
    // cell lies past what the game can play (past column 1014, say); nothing outside the
    // drawing area or the grid. An empty cell, which a save writes as "A", is named as "A".
    std::optional<std::string> CellHint(double x, double y) const;

    // The window system's repaint of `area`: erased to the background, then the grid drawn
    // again within it.
    void Repaint(const PixelRect& area);

private:
    void Drawn(const PixelRect& rect);
    // Draws the cells of `seen` (in sight and on the grid), then the overlay, with no notice of
    // its own: the caller tells the window once about all it drew.
    void DrawCells(const CellBlock& seen, const ViewMapping& mapping);
    // The red lines where the game's 16-bit positions overflow, over cell (col, row) at `cell`.
    void DrawLimitMarks(int col, int row, const PixelRect& cell);
    // What the tooltip adds for a cell the game cannot play; "" for one it can.
    std::string LimitHint(int col, int row) const;
    bool InArea(double x, double y) const;

    EditorModel& model_;
    PixelSurface sheet_;
    CellPictureBook pictures_;
    PixelSurface pixels_;
    std::function<void(const PixelRect&)> drawn_;
    std::function<void(PixelSurface&, const ViewMapping&)> overlay_;
    int cellPx_ = kDefaultCellPx;
    bool quiet_ = false; // inside DrawAll or Repaint: one notice for the whole view, or none
};

} // namespace plimbo
