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

inline constexpr Box kPicture1{8, 8, 305, 241};
inline constexpr Box kVScroll1{313, 8, 17, 241};
inline constexpr Box kHScroll1{8, 250, 305, 17};
inline constexpr Box kCombo1{336, 8, 121, 21};
inline constexpr Box kText1{336, 56, 121, 19};
inline constexpr Box kCommand1{336, 80, 121, 17};  // "Lagre"
inline constexpr Box kCommand2{336, 96, 121, 17};  // "Åpne"
inline constexpr Box kCommand4{336, 136, 25, 25};  // "+" width
inline constexpr Box kLabel3{368, 144, 57, 17};    // "Width"
inline constexpr Box kCommand5{432, 136, 25, 25};  // "-" width
inline constexpr Box kCommand7{336, 184, 25, 25};  // "+" height
inline constexpr Box kLabel1{368, 192, 57, 17};    // "Height"
inline constexpr Box kCommand6{432, 184, 25, 25};  // "-" height
inline constexpr Box kCommand3{336, 240, 121, 25}; // "Ny"
// The etched separator above "Ny": a grey line over a white one, 120 pixels long.
inline constexpr Box kLine1{336, 232, 120, 2};

// The sunken border of the view on each side; the drawing area lies inside it.
inline constexpr int kViewBorder = 2;

} // namespace plimbo::layout
