// The room of a route's jumps: each jump is moved frame by frame away from the route's own
// start until the level can no longer be finished from there.
#include "tools/levelsearch/JumpRoom.h"

#include "game/Plimbo.h"
#include "level/Failure.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

namespace plimbo {
namespace {

using Snapshot = RouteState;
using Step = FrameStep;

// What a player can do in one frame while the search looks for the route again.
constexpr std::array<unsigned, 6> kRejoinActions{
    kKeyRight, kKeyRight | kKeyUp, 0U, kKeyUp, kKeyLeft, kKeyLeft | kKeyUp,
};

Snapshot Take(const Game& g) {
    return Snapshot{g.world, g.flips, g.levelStarts};
}

void Restore(Game& g, const Snapshot& s) {
    g.world = s.world;
    g.flips = s.flips;
    g.levelStarts = s.starts;
}

} // namespace

FrameStep PlayJudged(Game& g, SearchPlatform& platform, unsigned keys,
                     const RouteState& levelStart) {
    const std::uint64_t starts = g.levelStarts;
    platform.HoldKeys(keys);
    FrameOutcome outcome = FrameOutcome::Continue;
    try {
        outcome = PlayFrame(g);
    } catch (const GameWon&) {
        return Step::Finished;
    } catch (const RuntimeFailure&) {
        return Step::Lost;
    }
    const World& w = g.world;
    const World& first = levelStart.world;
    if (w.LevelNo == first.LevelNo + 1 && g.levelStarts == starts + 1 && w.Lives >= first.Lives) {
        return Step::Finished;
    }
    if (outcome != FrameOutcome::Continue || g.levelStarts != starts || w.Lives < first.Lives) {
        return Step::Lost;
    }
    return Step::Going;
}

std::vector<RouteState> ReplayRoute(Game& g, SearchPlatform& platform,
                                    const std::vector<FrameKeys>& route) {
    std::vector<RouteState> states{Take(g)};
    for (const FrameKeys& f : route) {
        if (PlayJudged(g, platform, f.keys, states.front()) != FrameStep::Going) {
            break;
        }
        states.push_back(Take(g));
    }
    return states;
}

namespace {

bool SameActors(const World& a, const World& b) {
    for (std::size_t i = 0; i < a.Actors.size(); ++i) {
        const ActorRec& x = a.Actors[i];
        const ActorRec& y = b.Actors[i];
        if (x.Alive != y.Alive) {
            return false;
        }
        if (x.Alive.IsTrue() && (x.X != y.X || x.Y != y.Y || x.State != y.State ||
                                 x.Kind != y.Kind || x.Timer != y.Timer)) {
            return false;
        }
    }
    return true;
}

// The grids differ at most in coins: a coin taken on one side and not on the other.
bool SameCells(const Grid& a, const Grid& b) {
    if (a.Columns() != b.Columns() || a.Rows() != b.Rows()) {
        return false;
    }
    for (int r = 0; r < a.Rows(); ++r) {
        for (int c = 0; c < a.Columns(); ++c) {
            const std::uint8_t x = a.Cells(c, r);
            const std::uint8_t y = b.Cells(c, r);
            if (x != y && !((x == 'I' && y == 'A') || (x == 'A' && y == 'I'))) {
                return false;
            }
        }
    }
    return true;
}

// Two worlds that play on alike whatever keys follow, but for the coins counted.
bool SameCourse(const Snapshot& a, const Snapshot& b) {
    const World& x = a.world;
    const World& y = b.world;
    return a.flips == b.flips && a.starts == b.starts && x.PlayerX == y.PlayerX &&
           x.PlayerY == y.PlayerY && x.JumpLeft == y.JumpLeft && x.OnGround == y.OnGround &&
           x.Health == y.Health && x.MaxHealth == y.MaxHealth && x.Lives >= y.Lives &&
           x.Blink == y.Blink && x.CheckX == y.CheckX && x.CheckY == y.CheckY &&
           x.CamX == y.CamX && x.CamY == y.CamY && SameActors(x, y) && SameCells(x.Cells, y.Cells);
}

class Trials {
public:
    Trials(Game& g, SearchPlatform& platform, const std::vector<FrameKeys>& route,
           const RoomOptions& options)
        : g_(g), platform_(platform), route_(route), options_(options),
          states_(ReplayRoute(g, platform, route)) {}

    // Frames whose Up starts a jump, with the length of their Up-hold.
    std::vector<JumpRoom> Jumps() const {
        std::vector<JumpRoom> jumps;
        for (std::size_t i = 0; i < route_.size() && i < states_.size(); ++i) {
            const bool up = (route_[i].keys & kKeyUp) != 0;
            if (!up || !states_[i].world.OnGround.IsTrue()) {
                continue;
            }
            const bool pressed = i == 0 || (route_[i - 1].keys & kKeyUp) == 0;
            if (!pressed) {
                continue; // Up held on from before: the press was that of an earlier jump
            }
            JumpRoom j;
            j.frame = static_cast<int>(i);
            while (i + static_cast<std::size_t>(j.held) < route_.size() &&
                   (route_[i + static_cast<std::size_t>(j.held)].keys & kKeyUp) != 0) {
                ++j.held;
            }
            j.playerX = states_[i].world.PlayerX.Value();
            jumps.push_back(j);
        }
        return jumps;
    }

    // Whether the jump, started `d` frames from its own start, still leads on to the finish.
    bool StillFinishes(JumpRoom& jump, int d) {
        const int press = jump.frame + d;
        if (press < 0) {
            return false;
        }
        const int from = std::min(jump.frame, press);
        const int release = press + jump.held; // the first frame after the moved hold
        const unsigned before =
            jump.frame > 0 ? route_[static_cast<std::size_t>(jump.frame - 1)].keys & ~kKeyUp : 0;
        Restore(g_, states_[static_cast<std::size_t>(from)]);
        for (int f = from; f < release; ++f) {
            const unsigned keys =
                f < press ? before : route_[static_cast<std::size_t>(jump.frame + f - press)].keys;
            const Step s = PlayJudged(g_, platform_, keys, states_.front());
            if (s != Step::Going) {
                return s == Step::Finished;
            }
        }
        const Snapshot afterHold = Take(g_);
        if (FollowRoute(jump, release)) {
            return true;
        }
        const Verdict near = SearchRejoin(release, afterHold);
        if (near != Verdict::Unsure) {
            return near == Verdict::Yes;
        }
        Restore(g_, afterHold);
        ++jump.searches;
        SearchOptions search = options_.research;
        search.maxFrames = static_cast<int>(route_.size()) - release + options_.research.maxFrames;
        return SearchLevel(g_, platform_, search).finished;
    }

private:
    enum class Verdict { Yes, No, Unsure };

    // A small beam search from `start`, the world before frame `from`, for a state that
    // matches the route's at the same frame or reaches the finish, within rejoinFrames frames.
    // No when every branch is lost first; Unsure when the window ends without either.
    Verdict SearchRejoin(int from, const Snapshot& start) {
        std::vector<Snapshot> beam{start};
        const int last = std::min(static_cast<int>(route_.size()), from + options_.rejoinFrames);
        for (int f = from; f < last; ++f) {
            std::vector<std::pair<int, Snapshot>> children;
            std::unordered_set<std::uint64_t> seen;
            for (const Snapshot& node : beam) {
                for (const unsigned keys : kRejoinActions) {
                    Restore(g_, node);
                    const Step s = PlayJudged(g_, platform_, keys, states_.front());
                    if (s == Step::Finished) {
                        return Verdict::Yes;
                    }
                    if (s == Step::Lost) {
                        continue;
                    }
                    Snapshot child = Take(g_);
                    const auto next = static_cast<std::size_t>(f + 1);
                    if (next < states_.size() && SameCourse(child, states_[next])) {
                        return Verdict::Yes;
                    }
                    const World& w = child.world;
                    const std::uint64_t key =
                        (static_cast<std::uint64_t>(static_cast<std::uint16_t>(w.PlayerX.Value()))
                         << 32) |
                        (static_cast<std::uint64_t>(static_cast<std::uint16_t>(w.PlayerY.Value()))
                         << 16) |
                        (static_cast<std::uint64_t>(w.JumpLeft.Value() & 0xFF) << 8) |
                        static_cast<std::uint64_t>(w.OnGround.Value() & 0xFF);
                    if (seen.insert(key).second) {
                        children.emplace_back(w.PlayerX.Value(), std::move(child));
                    }
                }
            }
            if (children.empty()) {
                return Verdict::No;
            }
            std::stable_sort(children.begin(), children.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            beam.clear();
            for (auto& c : children) {
                if (static_cast<int>(beam.size()) >= options_.rejoinWidth) {
                    break;
                }
                beam.push_back(std::move(c.second));
            }
        }
        return Verdict::Unsure;
    }

    // Plays the route's own keys from frame `from` (Up left out while the route still held
    // the moved jump) until the world matches the route's or the finish is reached.
    bool FollowRoute(const JumpRoom& jump, int from) {
        const int last = std::min(static_cast<int>(route_.size()), from + options_.rejoinFrames);
        for (int f = from; f < last; ++f) {
            unsigned keys = route_[static_cast<std::size_t>(f)].keys;
            if (f < jump.frame + jump.held) {
                keys &= ~kKeyUp;
            }
            const Step s = PlayJudged(g_, platform_, keys, states_.front());
            if (s != Step::Going) {
                return s == Step::Finished;
            }
            const auto next = static_cast<std::size_t>(f + 1);
            if (next < states_.size() && SameCourse(Take(g_), states_[next])) {
                return true;
            }
        }
        return false;
    }

    Game& g_;
    SearchPlatform& platform_;
    const std::vector<FrameKeys>& route_;
    const RoomOptions& options_;
    std::vector<Snapshot> states_; // states_[i]: the world before the route's frame i
};

} // namespace

std::vector<JumpRoom> MeasureJumpRoom(Game& g, SearchPlatform& platform,
                                      const std::vector<FrameKeys>& route,
                                      const RoomOptions& options,
                                      const std::function<void(const JumpRoom&)>& measured) {
    Trials trials(g, platform, route, options);
    std::vector<JumpRoom> all = trials.Jumps();
    std::vector<JumpRoom> jumps;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (static_cast<int>(i % static_cast<std::size_t>(options.shards)) == options.shard) {
            jumps.push_back(all[i]);
        }
    }
    for (JumpRoom& j : jumps) {
        while (j.earlier < options.most && trials.StillFinishes(j, -(j.earlier + 1))) {
            ++j.earlier;
        }
        while (j.later < options.most && trials.StillFinishes(j, j.later + 1)) {
            ++j.later;
        }
        if (measured) {
            measured(j);
        }
    }
    return jumps;
}

} // namespace plimbo
