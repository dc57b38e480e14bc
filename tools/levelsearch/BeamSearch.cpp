// The beam search over play frames.
#include "tools/levelsearch/BeamSearch.h"

#include "game/Plimbo.h"
#include "level/Failure.h"
#include "level/SheetLayout.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace plimbo {
namespace {

// What a player can do in one frame. Down does nothing in play.
constexpr std::array<unsigned, 6> kActions{
    kKeyRight, kKeyRight | kKeyUp, 0U, kKeyUp, kKeyLeft, kKeyLeft | kKeyUp,
};

// Weights of the score beside PlayerX: a heart or a life is worth some ground, a coin a
// little; a hit (lower Health) costs ground.
constexpr double kHealthWeight = 160;
constexpr double kHeartSlotWeight = 120;
constexpr double kLifeWeight = 200;
constexpr double kCoinWeight = 3;

struct Node {
    World world;
    std::int64_t flips = 0;
    std::uint64_t starts = 0;
    int history = -1; // index into the step history, -1 for the root
    FrameKeys step;   // the frame that made this state (not yet in the history)
    double score = 0;
    std::uint64_t key = 0;
};

struct Step {
    int parent = -1;
    FrameKeys keys;
};

std::uint64_t Mix(std::uint64_t h, std::int64_t v) {
    // FNV-1a over the value's bytes.
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
        h ^= (u >> (8 * i)) & 0xFFU;
        h *= kPrime;
    }
    return h;
}

// Everything that steers what happens next: two states with the same key play alike.
std::uint64_t StateKey(const World& w) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const std::int64_t v : {std::int64_t{w.PlayerX.Value()}, std::int64_t{w.PlayerY.Value()},
                                 std::int64_t{w.JumpLeft.Value()}, std::int64_t{w.OnGround.Value()},
                                 std::int64_t{w.Health.Value()}, std::int64_t{w.MaxHealth.Value()},
                                 std::int64_t{w.Lives.Value()}, std::int64_t{w.Coins.Value()},
                                 std::int64_t{w.Blink.Value()}, std::int64_t{w.CheckX.Value()},
                                 std::int64_t{w.CamX.Value()}, std::int64_t{w.CamY.Value()}}) {
        h = Mix(h, v);
    }
    for (std::size_t i = 0; i < w.Actors.size(); ++i) {
        const ActorRec& a = w.Actors[i];
        if (a.Alive.IsTrue()) {
            h = Mix(h, static_cast<std::int64_t>(i));
            for (const Int16 f : {a.X, a.Y, a.State, a.Kind, a.Timer}) {
                h = Mix(h, f.Value());
            }
        }
    }
    return h;
}

double Score(const World& w) {
    return w.PlayerX.Value() + kHealthWeight * w.Health.Value() +
           kHeartSlotWeight * w.MaxHealth.Value() + kLifeWeight * w.Lives.Value() +
           kCoinWeight * w.Coins.Value();
}

std::vector<FrameKeys> Unwind(const std::vector<Step>& history, int last) {
    std::vector<FrameKeys> frames;
    for (int i = last; i >= 0; i = history[static_cast<std::size_t>(i)].parent) {
        frames.push_back(history[static_cast<std::size_t>(i)].keys);
    }
    std::reverse(frames.begin(), frames.end());
    return frames;
}

// Keeps the best `width` states, at most `perColumn` of them in one grid column.
std::vector<Node> Select(std::vector<Node> children, const SearchOptions& options) {
    std::sort(children.begin(), children.end(),
              [](const Node& a, const Node& b) { return a.score > b.score; });
    std::vector<Node> beam;
    std::vector<int> perColumn;
    for (Node& n : children) {
        if (static_cast<int>(beam.size()) >= options.beamWidth) {
            break;
        }
        const int col = std::max(0, n.world.PlayerX.Value() / kGameCellPx);
        if (static_cast<int>(perColumn.size()) <= col) {
            perColumn.resize(static_cast<std::size_t>(col) + 1, 0);
        }
        int& count = perColumn[static_cast<std::size_t>(col)];
        if (count >= options.perColumn) {
            continue;
        }
        ++count;
        beam.push_back(std::move(n));
    }
    return beam;
}

} // namespace

LevelRun SearchLevel(Game& g, SearchPlatform& platform, const SearchOptions& options) {
    LevelRun run;
    const Int16 level = g.world.LevelNo;
    const Int16 lives = g.world.Lives;

    std::vector<Step> history;
    std::vector<Node> beam;
    beam.push_back(Node{g.world, g.flips, g.levelStarts, -1, {}, Score(g.world), 0});
    run.furthestX = g.world.PlayerX.Value();
    int lastGain = 0;

    for (int frame = 0; frame < options.maxFrames; ++frame) {
        std::vector<Node> children;
        std::unordered_set<std::uint64_t> seen;
        for (const Node& node : beam) {
            for (const unsigned keys : kActions) {
                g.world = node.world;
                g.flips = node.flips;
                g.levelStarts = node.starts;
                platform.HoldKeys(keys);
                const FrameKeys step{node.flips + 1, keys};
                bool won = false;
                FrameOutcome outcome = FrameOutcome::Continue;
                try {
                    outcome = PlayFrame(g);
                } catch (const GameWon&) {
                    won = true;
                } catch (const RuntimeFailure&) {
                    continue;
                }
                const bool nextLevel = g.world.LevelNo == level + 1 &&
                                       g.levelStarts == node.starts + 1 && g.world.Lives >= lives;
                if (won || nextLevel) {
                    history.push_back(Step{node.history, step});
                    run.finished = true;
                    run.won = won;
                    run.frames = Unwind(history, static_cast<int>(history.size()) - 1);
                    run.endFlip = g.flips;
                    return run;
                }
                if (outcome != FrameOutcome::Continue || g.levelStarts != node.starts ||
                    g.world.Lives < lives) {
                    continue;
                }
                const std::uint64_t key = StateKey(g.world);
                if (!seen.insert(key).second) {
                    continue;
                }
                children.push_back(
                    Node{g.world, g.flips, g.levelStarts, node.history, step, Score(g.world), key});
                if (g.world.PlayerX.Value() > run.furthestX) {
                    run.furthestX = g.world.PlayerX.Value();
                    lastGain = frame;
                }
            }
        }
        if (children.empty()) {
            run.why = "every branch lost a life or restarted the level";
            return run;
        }
        if (frame - lastGain > options.stallFrames) {
            run.why = "no progress for " + std::to_string(options.stallFrames) + " frames";
            return run;
        }
        beam = Select(std::move(children), options);
        // Only the states kept enter the history.
        for (Node& n : beam) {
            history.push_back(Step{n.history, n.step});
            n.history = static_cast<int>(history.size()) - 1;
        }
    }
    run.why = "no finish within " + std::to_string(options.maxFrames) + " frames";
    return run;
}

} // namespace plimbo
