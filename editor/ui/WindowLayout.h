// Where every control of the editor's window lies, in pixels of its inner area.
#pragma once

namespace plimbo::layout {

struct Box {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int kInnerWidth = 468;
inline constexpr int kInnerHeight = 275;

inline constexpr Box kViewBox{8, 8, 305, 241};
inline constexpr Box kRowBar{313, 8, 17, 241};
inline constexpr Box kColumnBar{8, 250, 305, 17};
inline constexpr Box kPalette{336, 8, 121, 21};
inline constexpr Box kNameBox{336, 56, 121, 19};
inline constexpr Box kSaveButton{336, 80, 121, 17};         // "Lagre"
inline constexpr Box kOpenButton{336, 96, 121, 17};         // "Åpne"
inline constexpr Box kAddColumnButton{336, 136, 25, 25};    // "+" width
inline constexpr Box kWidthLabel{368, 144, 57, 17};         // "Width"
inline constexpr Box kRemoveColumnButton{432, 136, 25, 25}; // "-" width
inline constexpr Box kAddRowButton{336, 184, 25, 25};       // "+" height
inline constexpr Box kHeightLabel{368, 192, 57, 17};        // "Height"
inline constexpr Box kRemoveRowButton{432, 184, 25, 25};    // "-" height
inline constexpr Box kNewButton{336, 240, 121, 25};         // "Ny"
// The etched separator above "Ny": a grey line over a white one, 120 pixels long.
inline constexpr Box kSeparator{336, 232, 120, 2};

// The sunken border of the view on each side; the drawing area lies inside it.
inline constexpr int kViewBorder = 2;

} // namespace plimbo::layout
