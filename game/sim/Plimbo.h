// The game module: world operations, the main loop, collision, actors and drawing.
// Called from RunGame's single thread only.
//
// The level may change under a call: a probe, an actor update or a hurt may start a level in
// its middle. Only StartLevel starts one, and it counts g.levelStarts. A probe learns that a
// touched cell changed the level from that count, through LevelWatch below; the other calls
// know it, since they called StartLevel or heard ProbeResult::Restarted from a call that did.
// Every call that can start a level under its caller returns a
// [[nodiscard]] ProbeResult (or, for PlayFrame, a FrameOutcome), so a caller that ignores a
// restart does not compile. The one other way out is the game won: the finish cell throws
// GameWon when no file exists for the next level.
//
// Calls that can start a level (and then show its first picture): StartLevel, TouchTile and
// CheckMove (player probes only: finish, hazard), HurtPlayer and PoisonPlayer (health gone),
// UpdateActor (through those, and the lava jumper's touch), PlayFrame (also the pit),
// MenuThenPlay and EnterPlay ("New Game": play begins there, so they answer nothing) and
// RunGame. TouchTile, CheckMove, UpdateActor, PlayFrame and RunGame can also throw GameWon.
// Calls that can show a picture (a Flip): Flip, DrawFrame, StartLevel, DeathFall and every
// call that can start a level, PlayFrame, MenuLoop and MenuThenPlay, RunGame. A probe for an
// actor (player false) never starts a level nor shows a picture. docs/architecture.md lists
// the places where a level restarts.
#pragma once

#include "game/sim/Game.h"

#include <cstdint>
#include <string>

namespace plimbo {

// What a probe, an actor update or a hurt answers its caller. Free: the way is free (a
// probe), the cell lets the mover pass (TouchTile), or the call is over and the level goes
// on. Blocked: something stops the mover. Restarted: the level was started again or changed
// during the call; the caller's picture of the world is gone and it must stop what it did.
enum class [[nodiscard]] ProbeResult : std::uint8_t { Free, Blocked, Restarted };

// The way a probe looks: the cells it tests lie on that side of the probe's cell.
enum class Direction : std::uint8_t { Left, Right, Up, Down };

// Whether a level was started since the watch was made: how a probe learns that a touched
// cell changed the level under it. Made on the stack at the start of the probe.
class LevelWatch {
public:
    explicit LevelWatch(const Game& g) : game_(g), starts_(g.levelStarts) {}
    bool LevelChanged() const { return game_.levelStarts != starts_; }
    // The answer of a probe or an update: Restarted once the level changed, else `result`.
    [[nodiscard]] ProbeResult Result(ProbeResult result) const {
        return LevelChanged() ? ProbeResult::Restarted : result;
    }

private:
    const Game& game_;
    std::uint64_t starts_;
};

// Flags value of every PlayEffect call: play asynchronously.
inline constexpr std::int32_t kPlayAsync = 1;

// --- world and level start ---
void ClearActors(Game& g);
void SpawnActor(Game& g, Int16 x, Int16 y, Int16 kind);
void StartLevel(Game& g, Int16 n);
// The file level `n` is read from: the game folder's LevelN.dat, or the --play file.
std::string LevelFilePath(Game& g, Int16 n);
void HealPlayer(Game& g);
// Restarted when the health ran out and the level started again, else Free.
[[nodiscard]] ProbeResult PoisonPlayer(Game& g);
void AddHeartSlot(Game& g);
// Restarted when the health ran out (a life gone, the death fall, the level again), else Free.
[[nodiscard]] ProbeResult HurtPlayer(Game& g);
void DeathFall(Game& g);
// The new-game reset of RunGame.
void NewGameReset(Game& g);

// --- main loop ---
// Runs menu and play until the program ends; ends by throwing ProgramEnd.
[[noreturn]] void RunGame(Game& g);
// RunGame's first steps: sound on, no game in progress, no resume asked for.
void StartRun(Game& g);
// The menu, then the way into play it chose: "Resume" continues the world as it was, "New
// Game" resets it, starts the level and (with sound on) opens and plays the song. Returns
// before the first play frame; "End" never returns.
void MenuThenPlay(Game& g);
// MenuThenPlay's way into play without the menu: a --play file's first start.
void EnterPlay(Game& g);
void FrameDelay(Game& g);
// What a play frame asks of RunGame afterwards.
enum class FrameOutcome { Continue, Menu };
// One frame of play: steps 1 to 17 of docs/architecture.md. Menu after Esc or a game over.
[[nodiscard]] FrameOutcome PlayFrame(Game& g);
// The line the failure handler shows for failure `number` with its `text`.
std::string FailureMessage(int number, const std::string& text);
// The failure handler: reports failure `number` with its `text` in the box, on stderr and in
// the trace, then ends the program with status 1. A non-empty `detail` (a file failure's path
// and reason) follows the text on stderr only, in parentheses.
[[noreturn]] void ReportFailure(Game& g, int number, const std::string& text,
                                const std::string& detail = {});
// A failure as the handler reports it.
struct HandledFailure {
    int number;
    std::string text;
    std::string detail; // as ReportFailure takes it
    int line;           // the failing line of a level file's content, 0 when none
};
// The failure the exception being handled stands for; called inside a catch block. What is
// not a failure of the game (the program's end) goes on up as it was thrown.
HandledFailure CurrentFailure();

// --- collision ---
// Whether the mover's box at (probeX, probeY) may go on towards `direction`, applying the
// effects of the cells it touches on the way (coins, checkpoints, finish, hazards).
[[nodiscard]] ProbeResult CheckMove(Game& g, Int16 probeX, Int16 probeY, bool player,
                                    Direction direction);
// Whether the 32 px square at (ax, ay) counts for the probe box at (bx, by).
bool BoxTouch(Int16 ax, Int16 ay, Int16 bx, Int16 by, Int16 height, std::uint8_t code);
// The effect of cell (col, row) on the mover touching it: Free lets it pass, Blocked stops it.
[[nodiscard]] ProbeResult TouchTile(Game& g, Int16 col, Int16 row, bool player);
void HitBlockAbove(Game& g);

// --- actors ---
// One step of the live actor in slot `index`: Restarted when the level started again during
// it (the actor pass then ends), else Free.
[[nodiscard]] ProbeResult UpdateActor(Game& g, Int16 index);
// Whether the squares of side `size` at (ax, ay) and (bx, by) overlap by more than an edge.
bool BoxOverlap(Int16 ax, Int16 ay, Int16 bx, Int16 by, Int16 size);

// --- drawing ---
void DrawFrame(Game& g);
void DrawTile(Game& g, Int16 col, Int16 row);
void BlitSprite(Game& g, Int32 sheet, Int16 destX, Int16 destY, Int16 width, Int16 height,
                Int16 srcX, Int16 srcY, Int32 mode);

// --- sound ---
void PlayEffect(Game& g, const std::string& fileName, std::int32_t flags);
// Music command words, sent with the quoted song path appended.
inline constexpr const char* kMusicOpen = "open ";
inline constexpr const char* kMusicPlay = "play ";
inline constexpr const char* kMusicClose = "close ";
void SendMusic(Game& g, const char* commandWord);

} // namespace plimbo
