// The menu: its loop of passes, its lines and their highlight.
#include "game/sim/Game.h"
#include "game/sim/Screen.h"

#include <array>

namespace plimbo {
namespace {

// The keys with a latch, each acting once per press.
enum class MenuKey { Down, Up, Left, Right, Return, Count };
constexpr std::array<Key, static_cast<int>(MenuKey::Count)> kMenuKeys{Key::Down, Key::Up, Key::Left,
                                                                      Key::Right, Key::Return};

class KeyLatches {
public:
    // True once per press: down now, and seen up (or never seen) in an earlier pass.
    bool Acts(Platform& p, MenuKey k) {
        bool& latched = latched_[static_cast<std::size_t>(k)];
        if (!p.KeyDown(kMenuKeys[static_cast<std::size_t>(k)])) {
            latched = false;
            return false;
        }
        if (!latched) {
            latched = true;
            return true;
        }
        return false;
    }

private:
    std::array<bool, static_cast<int>(MenuKey::Count)> latched_{};
};

// The lines drawn after the optional "Resume", in their order, and how many they are.
enum LineAfterResume : int { kNewGameLine, kSpeedLine, kSoundLine, kEndLine, kLinesAfterResume };
// DrawMenuItem's placement: lines stand around the middle, two line heights and this much
// above it.
constexpr double kMenuRaise = 36;
constexpr int kMenuLinesAboveMiddle = 2;

// The truth value's opposite, as the game negates it (bitwise: -1 and 0 swap).
Int16 Not(Int16 v) {
    return Int16(~v.Value());
}

std::string SpeedText(Int16 speed) {
    return kSpeedLabel + std::to_string(speed.Value());
}

std::string SoundText(bool soundOn) {
    return std::string(kSoundLabel) + (soundOn ? "True" : "False");
}

} // namespace

void MenuLoop(Game& g) {
    Screen& s = g.screen;
    World& w = g.world;
    Display& d = s.display;
    g.trace.Menu(g.flips, w, s.MenuChoice.Value(), s.Speed.Value());
    g.platform.EnterInputContext(InputContext::Menu);

    const int lineOffset = w.NoGame == kFalse ? 1 : 0;
    const Int16 newGameLine = lineOffset + kNewGameLine;
    const Int16 speedLine = lineOffset + kSpeedLine;
    const Int16 soundLine = lineOffset + kSoundLine;
    const Int16 endLine = lineOffset + kEndLine;
    KeyLatches latches;

    for (;;) {
        if (g.platform.QuitRequested()) {
            QuitGame(g);
        }
        d.Fill(d.ScreenRect, d.SkyColour);
        DrawMenu(g);

        if (latches.Acts(g.platform, MenuKey::Down)) {
            s.MenuChoice += 1;
            if (s.MenuChoice == lineOffset + kLinesAfterResume) {
                s.MenuChoice = 0;
            }
        }
        if (latches.Acts(g.platform, MenuKey::Up)) {
            s.MenuChoice -= 1;
            if (s.MenuChoice == -1) {
                s.MenuChoice = endLine;
            }
        }
        if (s.MenuChoice == speedLine || s.MenuChoice == soundLine) {
            if (latches.Acts(g.platform, MenuKey::Left)) {
                if (s.Speed != 0 && s.MenuChoice == speedLine) {
                    s.Speed -= 1;
                }
                if (s.MenuChoice == soundLine) {
                    w.SoundOn = Not(w.SoundOn);
                }
            }
            if (latches.Acts(g.platform, MenuKey::Right)) {
                if (s.Speed != kSpeedMax && s.MenuChoice == speedLine) {
                    s.Speed += 1;
                }
                if (s.MenuChoice == soundLine) {
                    w.SoundOn = Not(w.SoundOn);
                }
            }
        }
        if (latches.Acts(g.platform, MenuKey::Return)) {
            if (w.NoGame != kTrue && s.MenuChoice == 0) {
                g.trace.Choice(g.flips, kItemResume);
                w.ResumeRequested = kTrue;
                break;
            }
            if (s.MenuChoice == newGameLine) {
                g.trace.Choice(g.flips, kItemNewGame);
                break;
            }
            if (s.MenuChoice == endLine) {
                g.trace.Choice(g.flips, kItemEnd);
                QuitGame(g);
            }
        }
        g.platform.Yield();
        Flip(g);
        g.platform.Sleep(kMenuPassPauseMs);
    }

    d.WindowFont.points = kPlayFontPoints;
    d.SetFont(d.WindowFont);
    d.SetTextColour(kTextRed);
}

void DrawMenu(Game& g) {
    Screen& s = g.screen;
    s.MenuLine = 0;
    s.display.WindowFont = FontSpec{kMenuFontName, kMenuFontPoints};
    s.display.SetFont(s.display.WindowFont);
    if (g.world.NoGame == kFalse) {
        DrawMenuItem(g, kItemResume);
    }
    DrawMenuItem(g, kItemNewGame);
    DrawMenuItem(g, SpeedText(s.Speed));
    DrawMenuItem(g, SoundText(g.world.SoundOn == kTrue));
    DrawMenuItem(g, kItemEnd);
}

void DrawMenuItem(Game& g, const std::string& text) {
    Screen& s = g.screen;
    Display& d = s.display;
    s.MenuLine += 1;
    d.SetTextColour(s.MenuLine - 1 == s.MenuChoice ? kTextRed : kTextBlack);
    const double half = kViewWidth / 2.0;
    const double middle = kViewHeight / 2.0;
    const double lineHeight = d.TextHeight("A");
    const Int16 linesUp = Int16(kMenuLinesAboveMiddle) - s.MenuLine;
    const Int32 x = Int32::Round(half - d.TextWidth(text) / 2);
    const Int32 y = Int32::Round(middle - linesUp.Value() * lineHeight - kMenuRaise);
    d.DrawText(x.Value(), y.Value(), text);
}

} // namespace plimbo
