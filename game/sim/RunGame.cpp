// The main loop: menu and play, the frame steps, the pause and the one failure handler.
#include "game/sim/Plimbo.h"
#include "level/PlayableLimits.h"
#include "sheet/SheetLayout.h"

#include <iostream>
#include <new>
#include <stdexcept>

namespace plimbo {
namespace {

// Esc with the window closed on the desktop ends the program as "End" does.
bool EscapeStep(Game& g) {
    World& w = g.world;
    if (g.platform.QuitRequested()) {
        QuitGame(g);
    }
    if (!g.platform.KeyDown(Key::Escape)) {
        return false;
    }
    if (w.SoundOn == kTrue) {
        SendMusic(g, kMusicClose);
    }
    w.NoGame = kFalse;
    return true;
}

// Actors are updated while their screen x lies strictly between -636 and 1316.
constexpr Int16 kUpdateReachLeft = 636;
constexpr Int16 kUpdateReachRight = 36;
constexpr Int32 kUpdateWindowRight = 1280;
static_assert(kUpdateReachLeft.Value() == kActorUpdateReachPx,
              "the last column a spawner may stand in follows from the update window");

bool InUpdateWindow(const ActorRec& a, Int32 camX) {
    const Int32 left = Int32(a.X + kUpdateReachLeft);
    const Int32 right = Int32(a.X - kUpdateReachRight);
    return -camX < left && right < kUpdateWindowRight - camX;
}

void ActorPass(Game& g) {
    World& w = g.world;
    // Should an update ever spawn past the end, the end has moved with it: it is read
    // afresh each time.
    for (int i = 0; i < g.liveActorEnd; ++i) {
        const ActorRec& a = w.Actors[static_cast<std::size_t>(i)];
        if (a.Alive == kTrue && InUpdateWindow(a, w.CamX) && UpdateActor(g, i) == ProbeResult::Restarted) {
            return;
        }
    }
}

void NewGame(Game& g) {
    World& w = g.world;
    NewGameReset(g);
    StartLevel(g, w.LevelNo);
    if (w.SoundOn == kTrue) {
        SendMusic(g, kMusicOpen);
        SendMusic(g, kMusicPlay);
    }
}

// The steps and counts of a play frame (docs/architecture.md).
constexpr Int16 kPlayerStep = 8;
static_assert(kPlayerStep.Value() == kPlayerStepPx, "the playable limits assume this step");
constexpr Int16 kJumpSteps = 10;
constexpr Int32 kSongCadenceSeconds = 36;
constexpr Int16 kLivesPerBonus = 1;
constexpr Int16 kCoinsPerLife = 100;
constexpr Int16 kCell = kGameCellPx;

} // namespace

void FrameDelay(Game& g) {
    g.trace.Frame(g.flips, g.world);
    g.platform.Yield();
    if (g.screen.Speed != 0) {
        g.platform.Sleep(g.screen.Speed.Value());
    }
}

FrameOutcome PlayFrame(Game& g) {
    World& w = g.world;
    // 1. coin animation
    w.AnimFrame = w.AnimFrame + 1;
    if (w.AnimFrame == kCoinFrames) {
        w.AnimFrame = 0;
    }
    // 2. frame rate, and the seconds the song has played
    w.FrameCounter = w.FrameCounter + 1;
    if (Int16(g.platform.ClockSecond()) != w.RememberedSecond) {
        w.Fps = w.FrameCounter;
        w.FrameCounter = 0;
        w.RememberedSecond = g.platform.ClockSecond();
        w.MusicSeconds = w.MusicSeconds + 1;
    }
    // 3. the song starts again every 36 counted seconds
    if (w.MusicSeconds == kSongCadenceSeconds && w.SoundOn == kTrue) {
        w.MusicSeconds = 0;
        SendMusic(g, kMusicClose);
        SendMusic(g, kMusicOpen);
        SendMusic(g, kMusicPlay);
    }
    // 4.
    DrawFrame(g);
    // 5. protection
    if (w.Blink > 0) {
        w.Blink = w.Blink - 1;
    }
    // 6. coin bonus
    if (w.Coins >= kCoinsPerLife) {
        w.Coins = w.Coins - kCoinsPerLife;
        w.Lives = w.Lives + kLivesPerBonus;
    }
    // 7.
    if (EscapeStep(g)) {
        return FrameOutcome::Menu;
    }
    // 8. walk left: the probe runs in every frame, for its cell effects
    {
        const bool key = g.platform.KeyDown(Key::Left);
        const bool room = w.PlayerX > 0;
        const bool free = CheckMove(g, w.PlayerX - kPlayerStep, w.PlayerY, true, Direction::Left) ==
                          ProbeResult::Free;
        if (key && room && free) {
            w.PlayerX = w.PlayerX - kPlayerStep;
            w.FacingLeft = kTrue;
        }
    }
    // 9. walk right
    {
        const bool key = g.platform.KeyDown(Key::Right);
        const bool free = CheckMove(g, w.PlayerX + kPlayerStep, w.PlayerY, true, Direction::Right) ==
                          ProbeResult::Free;
        if (key && free) {
            w.PlayerX = w.PlayerX + kPlayerStep;
            w.FacingLeft = kFalse;
        }
    }
    // 10. jump start
    if (g.platform.KeyDown(Key::Up) && w.OnGround == kTrue) {
        w.JumpLeft = kJumpSteps;
        w.OnGround = kFalse;
    }
    // 11. jump cut
    if (!g.platform.KeyDown(Key::Up) && w.JumpLeft != 0) {
        w.JumpLeft = 0;
    }
    // 12. game over
    if (w.Lives == 0) {
        w.NoGame = kTrue;
        w.ResumeRequested = kFalse;
        return FrameOutcome::Menu;
    }
    // 13. fall
    if (w.JumpLeft == 0) {
        const ProbeResult r =
            CheckMove(g, w.PlayerX, w.PlayerY + kPlayerStep, true, Direction::Down);
        if (r == ProbeResult::Free) {
            w.PlayerY = w.PlayerY + kPlayerStep;
            w.OnGround = kFalse;
        } else {
            w.OnGround = kTrue;
        }
        if (r == ProbeResult::Restarted) {
            FrameDelay(g);
            return FrameOutcome::Continue;
        }
    } else {
        // 14. rise, probed at the current position
        const ProbeResult r = CheckMove(g, w.PlayerX, w.PlayerY, true, Direction::Up);
        if (r == ProbeResult::Free) {
            w.PlayerY = w.PlayerY - kPlayerStep;
            w.JumpLeft = w.JumpLeft - 1;
        } else if (r == ProbeResult::Blocked) {
            w.JumpLeft = 0;
            HitBlockAbove(g);
        } else {
            w.JumpLeft = 0;
            FrameDelay(g);
            return FrameOutcome::Continue;
        }
    }
    // 15. pit
    if (FloorDiv(w.PlayerY, kCell) > w.Cells.GridSize(1)) {
        w.Lives = w.Lives - 1;
        StartLevel(g, w.LevelNo);
    }
    // 16.
    ActorPass(g);
    // 17.
    FrameDelay(g);
    return FrameOutcome::Continue;
}

namespace {

constexpr const char* kFailurePrefix = "Feil: ";
constexpr const char* kFailureSeparator = ", ";
constexpr const char* kFailureTitle = "FEIL!";

} // namespace

std::string FailureMessage(int number, const std::string& text) {
    return kFailurePrefix + std::to_string(number) + kFailureSeparator + text;
}

void ReportFailure(Game& g, int number, const std::string& text, const std::string& detail) {
    const std::string message = FailureMessage(number, text);
    g.trace.Failure(g.flips, number, text);
    std::cerr << WithDetail(message, detail) << std::endl;
    g.platform.HideWindow();
    g.platform.Yield();
    g.platform.ShowFailureBox(message, kFailureTitle);
    throw ProgramEnd{1};
}

void StartRun(Game& g) {
    World& w = g.world;
    w.SoundOn = kTrue;
    w.ResumeRequested = kFalse;
    w.NoGame = kTrue;
}

void EnterPlay(Game& g) {
    World& w = g.world;
    g.platform.EnterInputContext(InputContext::Play);
    w.NoGame = kFalse;
    if (w.ResumeRequested == kTrue) {
        w.ResumeRequested = kFalse;
    } else {
        NewGame(g);
    }
}

void MenuThenPlay(Game& g) {
    MenuLoop(g);
    EnterPlay(g);
}

void RunGame(Game& g) {
    World& w = g.world;
    try {
        StartRun(g);
        // A --play file starts at once, as if "New Game" had been chosen.
        bool menuFirst = g.playFile.empty() && !g.playAtOnce;
        for (;;) {
            if (menuFirst) {
                MenuThenPlay(g);
            } else {
                EnterPlay(g);
            }
            menuFirst = true;
            try {
                while (PlayFrame(g) == FrameOutcome::Continue) {
                }
            } catch (const GameWon&) {
                g.trace.Won(g.flips);
                if (!g.playFile.empty()) {
                    QuitGame(g);
                }
                w.NoGame = kTrue;
                w.ResumeRequested = kFalse;
            }
        }
    } catch (...) {
        const HandledFailure f = CurrentFailure();
        ReportFailure(g, f.number, f.text, f.detail);
    }
}

HandledFailure CurrentFailure() {
    try {
        throw;
    } catch (const RuntimeFailure& f) {
        return {f.Number(), f.Text(), f.Detail(), f.Line()};
    } catch (const std::bad_alloc&) {
        return {static_cast<int>(FailureCode::OutOfMemory), FailureText(FailureCode::OutOfMemory),
                {}, 0};
    } catch (const std::length_error& e) {
        // A container asked for more than it can ever hold: memory by another name.
        return {static_cast<int>(FailureCode::OutOfMemory), FailureText(FailureCode::OutOfMemory),
                e.what(), 0};
    } catch (const std::exception& e) {
        return {static_cast<int>(FailureCode::InternalError),
                FailureText(FailureCode::InternalError), e.what(), 0};
    }
}

} // namespace plimbo
