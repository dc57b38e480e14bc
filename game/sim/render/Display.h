// The game's drawing surface and sheets with the operations the game draws with: fill,
// opaque and keyed rectangle copies, fonts, text colour, text and measuring.
#pragma once

#include "game/sim/render/Blit.h"
#include "game/sim/render/TextCache.h"
#include "game/sim/render/TextRasterizer.h"
#include "pixels/Surface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plimbo {

inline constexpr int kViewWidth = 640;
inline constexpr int kViewHeight = 480;

// Sheet indexes.
inline constexpr int kTileSheet = 0;
inline constexpr int kCoinSheet = 1;

// A colour in the order texts are given their colour in: 0x00BBGGRR (255 is red).
using BgrColour = std::uint32_t;
inline constexpr BgrColour kTextRed = 255;
inline constexpr BgrColour kTextBlack = 0;

// 0x00BBGGRR to the surfaces' 0x00RRGGBB.
constexpr std::uint32_t PixelOfBgr(BgrColour c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// When drawing reaches the back buffer: at once, or kept as a list of operations that Paint()
// carries out, for a platform that looks at only a few of the pictures (the headless runner
// writes only its shots). After Paint() the back buffer holds the same pixels either way.
// While painting WhenAsked the back buffer is the display's own between pictures: whoever
// writes to it directly must call ForgetPainted() first.
enum class Painting { AtOnce, WhenAsked };

// Owned by Screen; made once by InitScreen (Create, then the sheets), given back by
// QuitGame (Release). The game's single thread is its only user.
class Display {
public:
    Surface BackBuffer;            // kViewWidth x kViewHeight, all drawing goes here
    std::array<Surface, 2> Sheets; // kTileSheet, kCoinSheet; sized exactly by InitScreen
    std::uint32_t SkyColour = 0;   // in the surfaces' 0x00RRGGBB
    Rect32 ScreenRect;
    // The game window's font: texts are measured in it. Handed to the back buffer with SetFont.
    FontSpec WindowFont;

    // Makes the back buffer. `text` measures and renders texts; it belongs to the platform and
    // outlives the display. Before Create texts draw nothing and measure 0.
    void Create(TextRasterizer& text);
    // Drops the surfaces and the kept texts.
    void Release();
    bool Created() const { return text_ != nullptr; }

    // AtOnce (the default) paints what is kept first.
    void SetPainting(Painting painting);
    // Brings the back buffer up to date with every operation drawn so far: a picture that is
    // looked at is painted before it is shown. Nothing to do when painting AtOnce.
    void Paint();
    // The back buffer was changed behind the display's back: the next picture is painted
    // whole, without trusting what the last one left there.
    void ForgetPainted() { painted_.known = false; }

    // Fills the part of `area` on the back buffer with `colour` (0x00RRGGBB).
    void Fill(const Rect32& area, std::uint32_t colour);
    // Copies `srcRect` of sheet `sheet` to (destX, destY), keyed on white or opaque; whatever
    // lies outside the back buffer or the sheet is left out. An unknown sheet copies nothing.
    void Copy(int destX, int destY, int sheet, const Rect32& srcRect, bool keyed);

    // The back buffer's font and text colour, used by DrawText.
    void SetFont(const FontSpec& font) { bufferFont_ = font; }
    const FontSpec& BufferFont() const { return bufferFont_; }
    void SetTextColour(BgrColour colour) { textColour_ = colour; }
    BgrColour TextColour() const { return textColour_; }
    // Draws `text` with its top-left corner at (x, y) on a clear background: only the glyphs'
    // pixels change, blended by their coverage.
    void DrawText(int x, int y, std::string_view text);

    // Width and height of `text` in the window's font, in pixels (the height is the font's
    // line height, whatever the text).
    double TextWidth(std::string_view text);
    double TextHeight(std::string_view text);

    // Ends one picture: texts that it did not draw are no longer kept. Called by every flip.
    void EndPicture() { texts_.EndPicture(); }
    std::size_t KeptTexts() const { return texts_.Size(); }

private:
    // A text's width and a font's line height do not change: measured once, then kept.
    struct Measure {
        FontSpec font;
        std::string text;
        double value;
    };
    double Measured(std::vector<Measure>& kept, std::string_view text, bool width);

    // One drawing operation kept for Paint(). A text refers to its picture in keptTexts_,
    // which holds it even after the text cache has let it go.
    struct KeptOperation {
        enum class Kind : std::uint8_t { Fill, Copy, Text };
        Kind kind;
        bool keyed;
        int x;
        int y;
        int index; // the sheet of a copy, the picture of a text
        Rect32 rect;
        std::uint32_t colour;
    };
    void Keep(const KeptOperation& op);
    void Forget();
    void Carry(const KeptOperation& op);
    bool CoversBuffer(const Rect32& area) const;
    // Fills the back buffer with `colour` except where later kept opaque copies will land.
    void FillAround(std::uint32_t colour);
    // True when `r` lies inside one of FillAround's holes.
    bool InsideAHole(const Rect32& r) const;
    // The part of the back buffer a kept copy lands on.
    Rect32 CopiedAreaOf(const KeptOperation& op) const;
    // The part of the back buffer an operation kept after the picture's first fill changes.
    Rect32 ChangedArea(const KeptOperation& op) const;
    // Notes what the picture just painted left on the back buffer.
    void NotePainted(bool beganWithFill);

    // What the last painted picture left: when known, the whole buffer is `colour` outside
    // `areas` (what the operations after its first fill changed). The next picture with a
    // fill of that colour over the whole buffer then has to fill only those areas again.
    struct Painted {
        bool known = false;
        std::uint32_t colour = 0;
        std::vector<Rect32> areas;
    };
    Painted painted_;

    Painting painting_ = Painting::AtOnce;
    std::vector<KeptOperation> kept_;
    std::vector<std::shared_ptr<const KeptText>> keptTexts_;
    std::vector<Rect32> holes_; // FillAround's, kept to spare the allocations

    TextRasterizer* text_ = nullptr;
    std::vector<Measure> widths_;
    std::vector<Measure> lineHeights_;
    FontSpec bufferFont_;
    BgrColour textColour_ = kTextBlack;
    TextCache texts_;
};

} // namespace plimbo
