// The room of a route's jumps: each jump is moved frame by frame away from the route's own
// start until the level can no longer be finished from there.
#include "prove/search/JumpRoom.h"

#include "prove/search/SearchPlatform.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace plimbo {
namespace {

// What a player can do in one frame while the small search looks for the route again.
constexpr std::array<unsigned, 6> kRejoinActions{
    kKeyRight, kKeyRight | kKeyUp, 0U, kKeyUp, kKeyLeft, kKeyLeft | kKeyUp,
};
// The caller's worker: the small searches run on it alone.
constexpr int kOwnWorker = 0;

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

// Two worlds at the same flip that play on alike whatever keys follow, coins aside.
bool SameCourse(const World& x, const PlayState& route, std::int64_t flips) {
    const World& y = route.world;
    return flips == route.flips && x.PlayerX == y.PlayerX && x.PlayerY == y.PlayerY &&
           x.JumpLeft == y.JumpLeft && x.OnGround == y.OnGround && x.Health == y.Health &&
           x.MaxHealth == y.MaxHealth && x.Lives >= y.Lives && x.Blink == y.Blink &&
           x.CheckX == y.CheckX && x.CheckY == y.CheckY && x.CamX == y.CamX &&
           x.CamY == y.CamY && SameActors(x, y) && SameCells(x.Cells, y.Cells);
}

std::uint64_t PlayerKey(const World& w) {
    const auto u16 = [](Int16 v) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v.Value())); };
    return (u16(w.PlayerX) << 48) | (u16(w.PlayerY) << 32) | (u16(w.JumpLeft) << 16) |
           u16(w.OnGround);
}

class Trials {
public:
    Trials(SearchGames& games, const PlayState& start, const std::vector<FrameKeys>& route,
           const RoomOptions& options)
        : games_(games), route_(route), options_(options),
          states_(ReplayRoute(games, start, route)) {}

    // Frames whose Up starts a jump, with the length of their Up-hold.
    std::vector<JumpRoom> Jumps() const {
        std::vector<JumpRoom> jumps;
        for (std::size_t i = 0; i < route_.size() && i < states_.size(); ++i) {
            const bool pressed = (route_[i].keys & kKeyUp) != 0 &&
                                 (i == 0 || (route_[i - 1].keys & kKeyUp) == 0);
            if (!pressed || !states_[i].world.OnGround.IsTrue()) {
                continue;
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
            return false; // before the level began
        }
        const int from = std::min(jump.frame, press);
        const int release = press + jump.held; // the first frame after the moved hold
        const unsigned before =
            jump.frame > 0 ? route_[static_cast<std::size_t>(jump.frame - 1)].keys & ~kKeyUp : 0;
        PlayState state = states_[static_cast<std::size_t>(from)];
        for (int f = from; f < release; ++f) {
            const unsigned keys =
                f < press ? before : route_[static_cast<std::size_t>(jump.frame + f - press)].keys;
            const StepEnd s = games_.Step(state, keys, kOwnWorker);
            if (s != StepEnd::Playing) {
                return s == StepEnd::Finished;
            }
        }
        if (FollowRoute(jump, release, state)) {
            return true;
        }
        const Verdict near = SearchRejoin(release, state);
        if (near != Verdict::Unsure) {
            return near == Verdict::Yes;
        }
        ++jump.searches;
        SearchOptions search = options_.research;
        search.maxFrames = static_cast<int>(route_.size()) - release + options_.research.maxFrames;
        return SearchLevel(games_, state, search).finished;
    }

private:
    enum class Verdict { Yes, No, Unsure };

    // Plays the route's own keys from frame `from` on a copy of `start` (Up left out while
    // the route still held the moved jump) until the world matches the route's or the finish
    // is reached.
    bool FollowRoute(const JumpRoom& jump, int from, PlayState start) {
        const int last = std::min(static_cast<int>(route_.size()), from + options_.rejoinFrames);
        for (int f = from; f < last; ++f) {
            unsigned keys = route_[static_cast<std::size_t>(f)].keys;
            if (f < jump.frame + jump.held) {
                keys &= ~kKeyUp;
            }
            const StepEnd s = games_.Step(start, keys, kOwnWorker);
            if (s != StepEnd::Playing) {
                return s == StepEnd::Finished;
            }
            const auto next = static_cast<std::size_t>(f + 1);
            if (next < states_.size() && SameCourse(start.world, states_[next], start.flips)) {
                return true;
            }
        }
        return false;
    }

    // A small beam search from `start`, the state before frame `from`, for a state that
    // matches the route's at the same frame or reaches the finish, within rejoinFrames frames.
    // No when every branch is lost first; Unsure when the window ends without either.
    Verdict SearchRejoin(int from, const PlayState& start) {
        std::vector<PlayState> beam{start};
        const int last = std::min(static_cast<int>(route_.size()), from + options_.rejoinFrames);
        for (int f = from; f < last; ++f) {
            std::vector<std::pair<int, PlayState>> children;
            std::unordered_set<std::uint64_t> seen;
            const auto next = static_cast<std::size_t>(f + 1);
            for (const PlayState& node : beam) {
                for (const unsigned keys : kRejoinActions) {
                    const StepEnd s = games_.Play(node, keys, kOwnWorker, nullptr);
                    if (s == StepEnd::Finished) {
                        return Verdict::Yes;
                    }
                    if (s == StepEnd::Lost) {
                        continue;
                    }
                    if (!seen.insert(PlayerKey(games_.Current(kOwnWorker))).second) {
                        continue;
                    }
                    PlayState child;
                    games_.Take(kOwnWorker, child);
                    if (next < states_.size() && SameCourse(child.world, states_[next], child.flips)) {
                        return Verdict::Yes;
                    }
                    const int x = child.world.PlayerX.Value();
                    children.emplace_back(x, std::move(child));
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

    SearchGames& games_;
    const std::vector<FrameKeys>& route_;
    const RoomOptions& options_;
    std::vector<PlayState> states_; // states_[i]: the state before the route's frame i
};

} // namespace

std::vector<PlayState> ReplayRoute(SearchGames& games, const PlayState& start,
                                   const std::vector<FrameKeys>& route) {
    std::vector<PlayState> states{start};
    PlayState state = start;
    for (const FrameKeys& f : route) {
        if (games.Step(state, f.keys, kOwnWorker) != StepEnd::Playing) {
            break;
        }
        states.push_back(state);
    }
    return states;
}

std::vector<JumpRoom> MeasureJumpRoom(SearchGames& games, const PlayState& start,
                                      const std::vector<FrameKeys>& route,
                                      const RoomOptions& options,
                                      const std::function<void(const JumpRoom&)>& measured) {
    const auto began = std::chrono::steady_clock::now();
    auto stop = [&] {
        const bool cancelled = options.cancel != nullptr && options.cancel->load();
        const bool late =
            options.budgetSeconds > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() >=
                options.budgetSeconds;
        if ((cancelled || late) && options.stopped != nullptr) {
            *options.stopped = true;
        }
        return cancelled || late;
    };
    Trials trials(games, start, route, options);
    const std::vector<JumpRoom> all = trials.Jumps();
    std::vector<JumpRoom> jumps;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (static_cast<int>(i % static_cast<std::size_t>(options.shards)) != options.shard) {
            continue;
        }
        JumpRoom j = all[i];
        while (j.earlier < options.most && !stop() && trials.StillFinishes(j, -(j.earlier + 1))) {
            ++j.earlier;
        }
        while (j.later < options.most && !stop() && trials.StillFinishes(j, j.later + 1)) {
            ++j.later;
        }
        if (stop()) {
            return jumps;
        }
        if (measured) {
            measured(j);
        }
        jumps.push_back(j);
    }
    return jumps;
}

} // namespace plimbo
