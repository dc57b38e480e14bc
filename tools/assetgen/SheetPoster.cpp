// Layout of the documentation picture.
#include "tools/assetgen/SheetPoster.h"

#include "tools/assetgen/SpriteNames.h"
#include "tools/assetgen/TinyFont.h"
#include "level/Catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace plimbo {

namespace {
constexpr int kScale = 4;
constexpr int kCellPx = kEditorCellPx * kScale; // 64
constexpr int kTextScale = 2;
constexpr int kCharPx = kGlyphAdvance * kTextScale;      // 8
constexpr int kLinePx = (kGlyphHeight + 1) * kTextScale; // 12
constexpr int kMaxLines = 4;
constexpr int kColumnPitch = 128;
constexpr int kCharsPerLine = (kColumnPitch - 8) / kCharPx; // 15
constexpr int kBarPx = 3;
constexpr int kRowPitch = kCellPx + kBarPx + 6 + kMaxLines * kLinePx + 8;
constexpr int kMargin = 16;
constexpr int kHeaderPx = 56;
constexpr int kFooterPx = 140;

constexpr std::uint32_t kPosterBack = RgbPixel(0x30, 0x30, 0x38);
constexpr std::uint32_t kFrame = RgbPixel(0x08, 0x08, 0x0C);
constexpr std::uint32_t kTitleInk = RgbPixel(0xF8, 0xF8, 0xF8);
constexpr std::uint32_t kTileInk = RgbPixel(0xE8, 0xE8, 0xF0);
constexpr std::uint32_t kDimInk = RgbPixel(0x80, 0x80, 0x90);
constexpr std::array<std::uint32_t, 4> kSpriteInks{RgbPixel(0xFF, 0xD8, 0x40), RgbPixel(0x90, 0xF0, 0x70),
                                         RgbPixel(0xFF, 0x90, 0xC0), RgbPixel(0x80, 0xC8, 0xFF)};

struct Label {
    std::string text;
    std::uint32_t ink;
    int barFrom = -1; // editor-sheet columns within the cell marked under the picture
    int barTo = -1;
};

// "PlayerBlinkRight" -> "PLAYER BLINK RIGHT".
std::string Words(const char* name) {
    std::string out;
    for (const char* p = name; *p != '\0'; ++p) {
        if (p != name && std::isupper(static_cast<unsigned char>(*p))) {
            out += ' ';
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
    return out;
}

std::vector<std::string> Wrap(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > kCharsPerLine) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<Label> LabelsOf(int cellX, int cellY) {
    std::vector<Label> labels;
    std::string codes;
    for (const CellInfo& info : CellCatalogue()) {
        const std::optional<SheetPos> p = SheetCellOf(info);
        if (p && p->x == cellX && p->y == cellY) {
            codes += (codes.empty() ? "" : " ") + std::string(1, info.code);
        }
    }
    if (!codes.empty()) {
        labels.push_back(Label{"CODE " + codes, kTileInk});
    }
    std::size_t ink = 0;
    for (const NamedSprite& s : NamedSprites()) {
        const SheetRect& r = s.rect;
        if (r.x < cellX + kEditorCellPx && r.x + r.w > cellX && r.y < cellY + kEditorCellPx &&
            r.y + r.h > cellY) {
            Label label{Words(s.name), kSpriteInks[ink++ % kSpriteInks.size()]};
            if (r.w != kEditorCellPx) {
                label.barFrom = std::max(r.x, cellX) - cellX;
                label.barTo = std::min(r.x + r.w, cellX + kEditorCellPx) - cellX;
            }
            labels.push_back(label);
        }
    }
    if (labels.empty()) {
        labels.push_back(Label{"UNUSED", kDimInk});
    }
    return labels;
}

void Frame(Surface& image, int x, int y, int w, int h) {
    FillRect(image, x - 1, y - 1, w + 2, 1, kFrame);
    FillRect(image, x - 1, y + h, w + 2, 1, kFrame);
    FillRect(image, x - 1, y, 1, h, kFrame);
    FillRect(image, x + w, y, 1, h, kFrame);
}
} // namespace

Surface DrawSheetPoster(const BuiltSheets& sheets) {
    const int width = 2 * kMargin + kSheetColumns * kColumnPitch;
    const int height = kHeaderPx + kSheetRows * kRowPitch + kFooterPx;
    Surface poster(width, height, kPosterBack);

    DrawText(poster, kMargin, kMargin, "PLIMBO SPRITE SHEET - THE EDITOR'S 80 X 160 SHEET AT 4X",
             kTextScale, kTitleInk);
    DrawText(poster, kMargin, kMargin + kLinePx + 4,
             "TING.BMP IS IT AT 2X. WHITE IS THE KEY COLOUR, CYAN THE SKY.", kTextScale, kDimInk);

    const Surface big = Scaled(sheets.editorSheet, kScale);
    for (int row = 0; row < kSheetRows; ++row) {
        for (int col = 0; col < kSheetColumns; ++col) {
            const int cellX = col * kEditorCellPx;
            const int cellY = row * kEditorCellPx;
            const int px = kMargin + col * kColumnPitch;
            const int py = kHeaderPx + row * kRowPitch;
            Paste(poster, Crop(big, cellX * kScale, cellY * kScale, kCellPx, kCellPx), px, py);
            Frame(poster, px, py, kCellPx, kCellPx);
            DrawText(poster, px + kCellPx + 6, py, std::to_string(cellX) + ",", kTextScale,
                     kDimInk);
            DrawText(poster, px + kCellPx + 6, py + kLinePx, std::to_string(cellY), kTextScale,
                     kDimInk);

            int line = 0;
            int bar = 0;
            for (const Label& label : LabelsOf(cellX, cellY)) {
                if (label.barFrom >= 0) {
                    FillRect(poster, px + label.barFrom * kScale,
                                    py + kCellPx + 2 + bar * (kBarPx + 1),
                                    (label.barTo - label.barFrom) * kScale, kBarPx, label.ink);
                    bar = std::min(bar + 1, 1);
                }
                for (const std::string& text : Wrap(label.text)) {
                    if (line < kMaxLines) {
                        DrawText(poster, px, py + kCellPx + kBarPx + 6 + line * kLinePx, text,
                                 kTextScale, label.ink);
                    }
                    ++line;
                }
            }
        }
    }

    const int footY = kHeaderPx + kSheetRows * kRowPitch;
    DrawText(poster, kMargin, footY, "ANI.BMP - THE TURNING COIN, FRAMES 0 TO 8 AT 4X", kTextScale,
             kTitleInk);
    const Surface frames = Scaled(sheets.coinFrames, kScale);
    const int stripY = footY + kLinePx + 8;
    for (int k = 0; k < kCoinFrames; ++k) {
        const int fx = kMargin + k * (kCellPx + 6);
        Paste(poster, Crop(frames, k * kCellPx, 0, kCellPx, kCellPx), fx, stripY);
        Frame(poster, fx, stripY, kCellPx, kCellPx);
        DrawText(poster, fx + kCellPx / 2 - kCharPx / 2, stripY + kCellPx + 6, std::to_string(k),
                 kTextScale, kDimInk);
    }
    return poster;
}

} // namespace plimbo
