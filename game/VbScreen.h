// The screen-and-menu module: the display state, taking the screen, the menu and quitting.
#pragma once

#include "game/render/Display.h"
#include "level/Int16.h"

#include <string>

namespace plimbo {

struct Game;

struct VbScreen {
    Int16 Speed;      // pause after each play frame, ms, 0..50
    Int16 MenuChoice; // highlighted line, from 0
    Int16 MenuLine;   // lines drawn so far by the running DrawMenu
    Display display;  // BackBuffer, Sheets, SkyColour, ScreenRect, font and text colour
};

// Takes the screen and loads "Ting.bmp" and "Ani.bmp" from the game folder. Throws
// StartupError on failure (before the failure handler exists).
void InitScreen(Game& g);
// Shows the menu until "New Game" or "Resume" is chosen; "End" quits and never returns.
void MenuLoop(Game& g);
void DrawMenu(Game& g);
void DrawMenuItem(Game& g, const std::string& text);
// Closes the song, gives the display back and ends the program (throws ProgramEnd{0}).
[[noreturn]] void QuitGame(Game& g);
// Makes the back buffer visible: the display's flip. Counts the flip.
void Flip(Game& g);

} // namespace plimbo
