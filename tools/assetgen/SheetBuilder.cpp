// Placement and coverage checks of the sheet's pixel maps.
#include "tools/assetgen/SheetBuilder.h"

#include "tools/assetgen/SpriteNames.h"
#include "tools/assetgen/TextLines.h"

#include <charconv>

namespace plimbo {

namespace {
// Which pixels some block has drawn, so that overlaps can be checked and gaps found.
class Coverage {
public:
    Coverage(int width, int height)
        : width_(width), drawn_(static_cast<std::size_t>(width * height), false) {}
    bool Drawn(int x, int y) const { return drawn_[Index(x, y)]; }
    void Mark(int x, int y) { drawn_[Index(x, y)] = true; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }
    int width_;
    std::vector<bool> drawn_;
};

void Place(const ArtBlock& block, const SheetRect& rect, Surface& sheet, Coverage& coverage,
           const std::string& source) {
    if (block.picture.width != rect.w || block.picture.height != rect.h) {
        throw SourceError(source, block.line,
                          "'" + block.name + "' must be " + std::to_string(rect.w) + " x " +
                              std::to_string(rect.h) + ", is " +
                              std::to_string(block.picture.width) + " x " +
                              std::to_string(block.picture.height));
    }
    for (int y = 0; y < rect.h; ++y) {
        for (int x = 0; x < rect.w; ++x) {
            const int sx = rect.x + x;
            const int sy = rect.y + y;
            const std::uint32_t colour = block.picture.At(x, y);
            if (coverage.Drawn(sx, sy) && sheet.At(sx, sy) != colour) {
                throw SourceError(source, block.line + 1 + y,
                                  "'" + block.name + "' overlaps another picture at sheet (" +
                                      std::to_string(sx) + ", " + std::to_string(sy) +
                                      ") with a different colour");
            }
            sheet.At(sx, sy) = colour;
            coverage.Mark(sx, sy);
        }
    }
}

bool Covered(const Coverage& coverage, const SheetRect& rect) {
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            if (!coverage.Drawn(x, y)) {
                return false;
            }
        }
    }
    return true;
}

SheetRect CellRect(SheetPos pos) {
    return SheetRect{pos.x, pos.y, kEditorCellPx, kEditorCellPx};
}

std::optional<int> FrameIndex(const std::string& name) {
    int value = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc{} || end != name.data() + name.size() || value < 0 ||
        value >= kCoinFrames) {
        return std::nullopt;
    }
    return value;
}
} // namespace

std::optional<SheetPos> SheetCellOf(const CellInfo& info) {
    if (info.editorDraw == EditorDraw::Copy || info.editorDraw == EditorDraw::And) {
        return info.editorPos;
    }
    if (info.gameDraw == GameDraw::Opaque || info.gameDraw == GameDraw::Keyed) {
        return info.gamePos;
    }
    return std::nullopt;
}

BuiltSheets BuildSheets(const std::vector<ArtBlock>& blocks, const std::string& source) {
    BuiltSheets out{Surface(kEditorSheetWidth, kEditorSheetHeight, kKeyWhite),
                    Surface(kCoinFrames * kCoinFrameEditorPx, kCoinFrameEditorPx, kKeyWhite)};
    Coverage sheetCoverage(kEditorSheetWidth, kEditorSheetHeight);
    Coverage frameCoverage(out.coinFrames.width, out.coinFrames.height);
    std::vector<std::string> seen;

    for (const ArtBlock& block : blocks) {
        const std::string key = std::to_string(static_cast<int>(block.kind)) + block.name;
        for (const std::string& s : seen) {
            if (s == key) {
                throw SourceError(source, block.line, "'" + block.name + "' is drawn twice");
            }
        }
        seen.push_back(key);

        switch (block.kind) {
        case ArtKind::Tile: {
            const CellInfo* info = block.name.size() == 1
                                       ? FindCell(static_cast<std::uint8_t>(block.name[0]))
                                       : nullptr;
            const std::optional<SheetPos> pos = info ? SheetCellOf(*info) : std::nullopt;
            if (!pos) {
                throw SourceError(source, block.line,
                                  "'" + block.name + "' is not a cell code with a sheet picture");
            }
            Place(block, CellRect(*pos), out.editorSheet, sheetCoverage, source);
            break;
        }
        case ArtKind::Sprite: {
            const NamedSprite* s = FindSprite(block.name);
            if (!s) {
                throw SourceError(source, block.line, "no sprite is named '" + block.name + "'");
            }
            Place(block, s->rect, out.editorSheet, sheetCoverage, source);
            break;
        }
        case ArtKind::Frame: {
            const std::optional<int> k = FrameIndex(block.name);
            if (!k) {
                throw SourceError(source, block.line,
                                  "coin frames are numbered 0 to " +
                                      std::to_string(kCoinFrames - 1));
            }
            Place(block,
                  SheetRect{*k * kCoinFrameEditorPx, 0, kCoinFrameEditorPx, kCoinFrameEditorPx},
                  out.coinFrames, frameCoverage, source);
            break;
        }
        }
    }

    const int endLine = blocks.empty() ? 1 : blocks.back().line;
    for (const CellInfo& info : CellCatalogue()) {
        const std::optional<SheetPos> pos = SheetCellOf(info);
        if (pos && !Covered(sheetCoverage, CellRect(*pos))) {
            throw SourceError(source, endLine,
                              std::string("no picture for cell code '") + info.code + "'");
        }
    }
    for (const NamedSprite& s : NamedSprites()) {
        if (!Covered(sheetCoverage, s.rect)) {
            throw SourceError(source, endLine, std::string("no picture for sprite ") + s.name);
        }
    }
    if (!Covered(frameCoverage, SheetRect{0, 0, out.coinFrames.width, kCoinFrameEditorPx})) {
        throw SourceError(source, endLine, "a coin frame is missing");
    }
    return out;
}

Surface GameTileSheet(const BuiltSheets& sheets) {
    return Scaled(sheets.editorSheet, kGameSheetScale);
}

Surface GameCoinSheet(const BuiltSheets& sheets) {
    return Scaled(sheets.coinFrames, kGameSheetScale);
}

} // namespace plimbo
