// The screen-and-menu module: the display state, taking the screen, the menu and quitting.
#pragma once

#include "game/sim/render/Display.h"
#include "base/Int16.h"

#include <cstdint>
#include <string>

namespace plimbo {

struct Game;

// The fill colour of every picture: cyan, so the cyan backgrounds of the opaque tiles and of
// the keyed sprites blend into the sky (0x00RRGGBB).
inline constexpr std::uint32_t kSkyColour = 0x0000FFFF;

// The menu's font, its two sizes (menu lines, and the status line after the menu) and pause.
inline constexpr const char* kMenuFontName = "Century Gothic";
inline constexpr int kMenuFontPoints = 36;
inline constexpr int kPlayFontPoints = 24;
inline constexpr int kMenuPassPauseMs = 30;
inline constexpr int kSpeedMax = 50;

// The menu's texts.
inline constexpr const char* kItemResume = "Resume";
inline constexpr const char* kItemNewGame = "New Game";
inline constexpr const char* kItemEnd = "End";
inline constexpr const char* kSpeedLabel = "Speed: ";
inline constexpr const char* kSoundLabel = "Sound: ";

// The screen and the menu's state: the pause the menu sets, its highlight and the display
// every picture is drawn on. Game::screen holds the one of it.
struct Screen {
    Int16 Speed;      // pause after each play frame, ms, 0..50
    Int16 MenuChoice; // highlighted line, from 0
    Int16 MenuLine;   // lines drawn so far by the running DrawMenu
    Display display;  // BackBuffer, Sheets, SkyColour, ScreenRect, font and text colour
};

// Takes the screen and loads "Ting.bmp" and "Ani.bmp" from the game folder. Throws
// StartupError on failure (before the failure handler exists). A sheet whose picture is not of
// its exact size is scaled to it, pixel by pixel, up to four times its size each way; a larger
// picture is a StartupError.
void InitScreen(Game& g);
// Shows the menu until "New Game" or "Resume" is chosen; "End" quits and never returns. Leaves
// the font at kPlayFontPoints and the text colour red for the frames that follow.
void MenuLoop(Game& g);
void DrawMenu(Game& g);
void DrawMenuItem(Game& g, const std::string& text);
// Closes the song, gives the display back and ends the program (throws ProgramEnd{0}).
[[noreturn]] void QuitGame(Game& g);
// Makes the back buffer visible: the display's flip. Counts the flip.
void Flip(Game& g);

} // namespace plimbo
