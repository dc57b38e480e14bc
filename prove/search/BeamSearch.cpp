// The beam search over play frames, its forced-press variant and its widening retries.
#include "prove/search/BeamSearch.h"

#include "sheet/SheetLayout.h"
#include "prove/search/KeyTables.h"
#include "prove/search/StateBlocks.h"
#include "prove/search/WorkerPool.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace plimbo {
namespace {

using Clock = std::chrono::steady_clock;

std::int64_t FloorDivBy(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// What a player can do in one frame. Down does nothing in play.
constexpr std::array<unsigned, 6> kActions{
    kKeyRight, kKeyRight | kKeyUp, 0U, kKeyUp, kKeyLeft, kKeyLeft | kKeyUp,
};
constexpr std::size_t kActionCount = kActions.size();

// Weights of the score beside PlayerX: a heart or a life is worth some ground, a coin a
// little; a hit (lower Health) costs ground.
constexpr double kHealthWeight = 160;
constexpr double kHeartSlotWeight = 120;
constexpr double kLifeWeight = 200;
constexpr double kCoinWeight = 3;

constexpr double kProgressEverySeconds = 1.0;
constexpr int kWideningFactor = 2;
constexpr int kFirstStallFrames = 300;
// What the two beams of a widening search may hold.
constexpr std::size_t kMaxBeamBytes = std::size_t{768} << 20;
// A search's records: the states seen (a hash-set entry each) and the steps of the routes.
constexpr std::size_t kMaxRecordBytes = std::size_t{384} << 20;
// Counted generously (the key table holds one in 16 to 32 bytes), as the bound was first set.
constexpr std::size_t kSeenEntryBytes = 48;
// The states kept in full while the search may still prove the level impossible.
constexpr std::size_t kMaxExactBytes = std::size_t{128} << 20;
constexpr std::size_t kExactEntryBytes = 64; // beside the text itself

// A state of the beam, as the step between frames keeps it.
struct Node {
    int block = 0;          // where the state is kept
    int history = -1;       // index into the step history, -1 for the start
    std::int64_t flips = 0; // the state's flips
    int madeBy = -1;        // the worker that wrote the block, once it did
};

// What a worker needs of a beam state: how to make it and where. Apart from Node, so that the
// few cache lines the workers read are all that the step between frames writes for them.
struct Task {
    int block = 0;
    int parentBlock = -1; // the state it is played from, -1 when it is there already
    unsigned keys = 0;    // the keys of that frame
    std::uint64_t gridHash = 0; // of the state's world.Cells
};

// What one of a beam state's key sets came to. The state itself is not kept: the few chosen
// are played again into the next beam, which costs far less than copying every child's world.
// The workers write these and the step between frames reads them, so they are kept small:
// what it seldom reads is in ChildDetail.
struct Child {
    std::uint64_t key = 0;
    std::uint64_t gridHash = 0;
    double score = 0;
    std::int64_t flips = 0; // the game's flips after the frame
    int playerX = 0;
    int playerY = 0;
    StepEnd end = StepEnd::Lost;
    bool won = false;
    bool fresh = false; // still playing, in a state no earlier frame kept
};

struct ChildDetail {
    GameFailure failure; // when the frame failed as the game would
    std::string exact;   // the whole state, while the search may still prove "no way"
};

// What the step between frames needs to know of one beam state's children at a glance.
struct Brood {
    std::uint8_t fresh = 0;  // bit a: child a is fresh
    bool collided = false;   // a child's key was seen for a state that differs from it
    int failure = -1;        // the first child furthest right whose frame failed, or -1
    int worker = 0;          // the worker that played them, and made the state's block
};

// A fresh child as Select weighs it.
struct Candidate {
    double score = 0;
    int column = 0;
    std::size_t child = 0;
};

struct Step {
    int parent = -1;
    FrameKeys keys;
};

std::uint64_t Mix(std::uint64_t h, std::int64_t v) {
    // One multiply-and-fold round per value: spreads every bit of `v` over the whole key.
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
    h = (h ^ static_cast<std::uint64_t>(v)) * kOdd;
    return h ^ (h >> 29);
}

std::uint64_t GridHash(const Grid& cells) {
    if (cells.Rows() <= 0 || cells.Columns() <= 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(cells.RowData(0)),
                                 static_cast<std::size_t>(cells.Rows()) *
                                     static_cast<std::size_t>(cells.Columns()));
    return std::hash<std::string_view>{}(bytes);
}

std::uint64_t Pack(Int16 a, Int16 b, Int16 c, Int16 d) {
    auto u = [](Int16 v) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v.Value()));
    };
    return u(a) | u(b) << 16 | u(c) << 32 | u(d) << 48;
}

// Everything that steers what happens next: two states with the same key play alike. Left
// out are the counters only the picture and the song read (coin animation, frame rate). The
// grid (collected coins, opened boxes, reached checkpoints) comes in as its hash.
std::uint64_t StateKey(const World& w, int actorSpan, std::uint64_t gridHash) {
    std::uint64_t h = Mix(0, static_cast<std::int64_t>(gridHash));
    h = Mix(h, static_cast<std::int64_t>(Pack(w.PlayerX, w.PlayerY, w.JumpLeft, w.OnGround)));
    h = Mix(h, static_cast<std::int64_t>(Pack(w.Health, w.MaxHealth, w.Lives, w.Coins)));
    h = Mix(h, static_cast<std::int64_t>(Pack(w.Blink, w.CheckX, w.CheckY, w.FacingLeft)));
    h = Mix(h, w.CamX.Value());
    h = Mix(h, w.CamY.Value());
    for (std::size_t i = 0; i < static_cast<std::size_t>(actorSpan); ++i) {
        const ActorRec& a = w.Actors[i];
        if (a.Alive.IsTrue()) {
            h = Mix(h, static_cast<std::int64_t>(Pack(a.X, a.Y, a.State, a.Kind)));
            h = Mix(h, static_cast<std::int64_t>(i) << 16 |
                           static_cast<std::uint16_t>(a.Timer.Value()));
        }
    }
    return h;
}

template <typename T> void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Everything of a world that can steer later play, in full (StateKey's fields, a dead slot's
// Timer, which the slot's next actor inherits, and every cell that differs from `startCells`).
void ExactState(const World& w, int actorSpan, const Grid& startCells, std::string& out) {
    out.clear();
    for (const Int16 v : {w.PlayerX, w.PlayerY, w.JumpLeft, w.OnGround, w.Health, w.MaxHealth,
                          w.Lives, w.Coins, w.Blink, w.CheckX, w.CheckY, w.FacingLeft, w.LevelNo}) {
        Put(out, v.Value());
    }
    Put(out, w.CamX.Value());
    Put(out, w.CamY.Value());
    for (std::size_t i = 0; i < static_cast<std::size_t>(actorSpan); ++i) {
        const ActorRec& a = w.Actors[i];
        if (a.Alive.IsTrue() || a.Timer.Value() != 0) {
            Put(out, static_cast<std::uint16_t>(i));
            for (const Int16 v : {a.Alive, a.X, a.Y, a.State, a.Kind, a.Timer}) {
                Put(out, v.Value());
            }
        }
    }
    const Grid& cells = w.Cells;
    if (cells.Columns() != startCells.Columns() || cells.Rows() != startCells.Rows()) {
        Put(out, cells.Columns());
        Put(out, cells.Rows());
    }
    if (cells.Rows() <= 0 || cells.Columns() <= 0) {
        return;
    }
    const std::size_t n =
        static_cast<std::size_t>(cells.Rows()) * static_cast<std::size_t>(cells.Columns());
    const std::uint8_t* now = cells.RowData(0);
    const bool sameSize =
        cells.Columns() == startCells.Columns() && cells.Rows() == startCells.Rows();
    const std::uint8_t* was = sameSize ? startCells.RowData(0) : nullptr;
    for (std::size_t k = 0; k < n; ++k) {
        if (was == nullptr || now[k] != was[k]) {
            Put(out, static_cast<std::uint32_t>(k));
            Put(out, now[k]);
        }
    }
}

double Score(const World& w) {
    return w.PlayerX.Value() + kHealthWeight * w.Health.Value() +
           kHeartSlotWeight * w.MaxHealth.Value() + kLifeWeight * w.Lives.Value() +
           kCoinWeight * w.Coins.Value();
}

std::vector<FrameKeys> Unwind(const std::deque<Step>& history, int last) {
    std::vector<FrameKeys> frames;
    for (int i = last; i >= 0; i = history[static_cast<std::size_t>(i)].parent) {
        frames.push_back(history[static_cast<std::size_t>(i)].keys);
    }
    std::reverse(frames.begin(), frames.end());
    return frames;
}

void AtomicMin(std::atomic<int>& least, int value) {
    int now = least.load();
    while (value < now && !least.compare_exchange_weak(now, value)) {
    }
}

double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The indices of the children kept: the best `beamWidth` by score (the first of equals), at
// most `perColumn` of them in one grid column. `cut` is set when a fresh state had to be left
// out.
void Select(std::vector<Candidate>& fresh, const SearchOptions& options, bool& cut,
            std::vector<std::size_t>& kept, std::vector<int>& perColumn) {
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    kept.clear();
    perColumn.assign(perColumn.size(), 0);
    for (const Candidate& f : fresh) {
        if (static_cast<int>(kept.size()) >= options.beamWidth) {
            cut = true;
            break;
        }
        const int col = f.column;
        if (static_cast<int>(perColumn.size()) <= col) {
            perColumn.resize(static_cast<std::size_t>(col) + 1, 0);
        }
        int& count = perColumn[static_cast<std::size_t>(col)];
        if (count >= options.perColumn) {
            cut = true;
            continue;
        }
        ++count;
        kept.push_back(f.child);
    }
}

} // namespace

void Reach::Body(int x, int y) {
    const int c0 = static_cast<int>(FloorDivBy(x, kGameCellPx));
    const int r0 = static_cast<int>(FloorDivBy(y, kGameCellPx));
    const int c1 = static_cast<int>(FloorDivBy(x + kGameCellPx - 1, kGameCellPx));
    const int r1 = static_cast<int>(FloorDivBy(y + kGameCellPx - 1, kGameCellPx));
    for (int r = std::max(r0, 0); r <= std::min(r1, rows - 1); ++r) {
        for (int c = std::max(c0, 0); c <= std::min(c1, columns - 1); ++c) {
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                  static_cast<std::size_t>(c)] = true;
        }
    }
}

void Reach::Add(const Reach& other) {
    if (other.columns != columns || other.rows != rows) {
        return;
    }
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (other.cells[k]) {
            cells[k] = true;
        }
    }
}

LevelRun SearchLevel(SearchGames& games, const PlayState& start, const SearchOptions& options) {
    const Clock::time_point began = Clock::now();
    Clock::time_point lastReport = began;
    LevelRun run;
    run.furthestX = start.world.PlayerX.Value();
    run.furthestY = start.world.PlayerY.Value();
    run.reach.columns = std::max(0, start.world.Cells.Columns());
    run.reach.rows = std::max(0, start.world.Cells.Rows());
    run.reach.cells.assign(static_cast<std::size_t>(run.reach.columns) *
                               static_cast<std::size_t>(run.reach.rows),
                           false);
    run.reach.Body(run.furthestX, run.furthestY);
    auto report = [&](int frame) {
        run.progress.frame = frame;
        run.progress.furthestX = run.furthestX;
        run.progress.furthestY = run.furthestY;
        run.progress.seconds = SecondsSince(began);
        if (options.progress) {
            options.progress(run.progress);
        }
    };
    auto stop = [&](SearchEnd end, std::string why, int frame) {
        run.end = end;
        run.why = std::move(why);
        report(frame);
        return run;
    };

    WorkerPool pool(games.Count());
    StateBlocks blocks(pool.Workers());
    const int startBlock = blocks.Take(0);
    blocks[startBlock] = start;
    const std::uint64_t startGridHash = GridHash(start.world.Cells);
    const std::uint64_t startKey = StateKey(start.world, start.actorSpan, startGridHash);
    std::vector<Node> beam{Node{startBlock, -1, start.flips}};
    // The beam before, and how each state of the beam is made from one of its states: the
    // chosen children are played again at the start of the next frame by the worker that goes
    // on from them, so a frame needs the workers once. That is the worker which played their
    // parent (Brood::worker), where the parent's state still is.
    std::vector<Node> before;
    std::vector<Task> tasks{Task{startBlock, -1, 0, startGridHash}};
    std::vector<int> preferred{0};
    std::vector<Child> children;
    std::vector<ChildDetail> details;
    std::vector<Brood> broods;
    std::vector<Candidate> fresh;
    std::vector<std::size_t> chosen;
    std::vector<int> perColumn;
    constexpr int kNoFinish = std::numeric_limits<int>::max();
    std::atomic<int> firstFinish{kNoFinish};
    std::deque<Step> history; // grows without copying what it holds
    // Every state kept so far.
    KeySet everKept;
    everKept.Insert(startKey);
    std::vector<std::uint64_t> keptKeys;
    FrameKeyMap seenThisFrame;
    // While no beam was cut, every state left out as seen is compared in full with the one
    // seen: only then does a search that runs dry prove that no way exists.
    bool exact = true;
    std::unordered_map<std::uint64_t, std::string> everExact;
    std::size_t exactBytes = 0;
    {
        std::string first;
        ExactState(start.world, start.actorSpan, start.world.Cells, first);
        exactBytes += first.size() + kExactEntryBytes;
        everExact.emplace(startKey, std::move(first));
    }
    auto dropExact = [&] {
        exact = false;
        everExact = {};
        exactBytes = 0;
    };
    bool cut = false;
    int lastGain = 0;
    run.states = 1;

    for (int frame = 0; frame < options.maxFrames; ++frame) {
        children.resize(beam.size() * kActionCount);
        details.resize(children.size());
        broods.resize(beam.size());
        // Workers only read everKept and everExact while they run.
        pool.Run(preferred, [&](int worker, int item) {
            const Task& task = tasks[static_cast<std::size_t>(item)];
            if (task.parentBlock >= 0) {
                games.Step(blocks[task.parentBlock], blocks[task.block], task.keys, worker);
            }
            const PlayState& parent = blocks[task.block];
            Brood brood;
            brood.worker = worker;
            int failureX = 0;
            // Siblings often come to one state (Up does nothing in the air): such a key is
            // looked up once.
            std::array<std::uint64_t, kActionCount> siblingKeys{};
            std::array<bool, kActionCount> siblingFresh{};
            std::size_t siblings = 0;
            GameFailure failure;
            std::string exactState;
            // The shared records are written only for the children the step between frames
            // reads (fresh, finished or failed): another worker wrote them last time.
            for (std::size_t a = 0; a < kActionCount; ++a) {
                const std::size_t i = static_cast<std::size_t>(item) * kActionCount + a;
                Child c;
                failure.number = 0;
                c.end = games.Play(parent, kActions[a], worker, &c.won, &failure);
                if (c.end != StepEnd::Playing) {
                    c.playerX = parent.world.PlayerX.Value();
                    c.playerY = parent.world.PlayerY.Value();
                    if (c.end == StepEnd::Finished) {
                        AtomicMin(firstFinish, static_cast<int>(i));
                        children[i] = c;
                    } else if (failure.number != 0) {
                        if (brood.failure < 0 || c.playerX > failureX) {
                            brood.failure = static_cast<int>(a);
                            failureX = c.playerX;
                        }
                        children[i] = c;
                        details[i].failure = failure;
                    }
                    continue;
                }
                const World& w = games.Current(worker);
                // A grid seldom changes in a frame (a coin, a box, a checkpoint).
                c.gridHash = games.CurrentCellsKept(worker) ? task.gridHash : GridHash(w.Cells);
                const int span = games.CurrentSpan(worker);
                c.key = StateKey(w, span, c.gridHash);
                std::size_t sibling = 0;
                while (sibling < siblings && siblingKeys[sibling] != c.key) {
                    ++sibling;
                }
                if (sibling < siblings) {
                    c.fresh = siblingFresh[sibling];
                } else {
                    c.fresh = !everKept.Contains(c.key);
                    siblingKeys[siblings] = c.key;
                    siblingFresh[siblings] = c.fresh;
                    ++siblings;
                }
                c.score = Score(w);
                c.flips = games.CurrentFlips(worker);
                c.playerX = w.PlayerX.Value();
                c.playerY = w.PlayerY.Value();
                if (c.fresh) {
                    brood.fresh = static_cast<std::uint8_t>(brood.fresh | (1U << a));
                    children[i] = c;
                }
                if (exact) {
                    ExactState(w, span, start.world.Cells, exactState);
                    if (!c.fresh) {
                        const auto seen = everExact.find(c.key);
                        if (seen == everExact.end() || seen->second != exactState) {
                            brood.collided = true;
                        }
                    } else {
                        details[i].exact = exactState;
                    }
                }
            }
            broods[static_cast<std::size_t>(item)] = brood;
        });
        run.progress.framesPlayed += static_cast<std::int64_t>(children.size());

        // The first finish in the children's fixed order, so any number of workers finds the
        // same route.
        if (const int i = firstFinish.load(); i != kNoFinish) {
            const Node& parent = beam[static_cast<std::size_t>(i) / kActionCount];
            const unsigned keys = kActions[static_cast<std::size_t>(i) % kActionCount];
            history.push_back(Step{parent.history, FrameKeys{parent.flips + 1, keys}});
            games.Step(blocks[parent.block], run.after, keys);
            run.end = SearchEnd::Finished;
            run.finished = true;
            run.won = children[static_cast<std::size_t>(i)].won;
            run.frames = Unwind(history, static_cast<int>(history.size()) - 1);
            run.endFlip = run.after.flips;
            report(frame + 1);
            return run;
        }

        fresh.clear();
        seenThisFrame.Reset(children.size());
        for (std::size_t item = 0; item < broods.size(); ++item) {
            const Brood& brood = broods[item];
            beam[item].madeBy = brood.worker;
            if (brood.failure >= 0) {
                const std::size_t i = item * kActionCount + static_cast<std::size_t>(brood.failure);
                const Child& c = children[i];
                if (!run.failure.met || c.playerX > run.failure.playerX) {
                    run.failure = FailureMet{true, details[i].failure, c.playerX, c.playerY};
                }
            }
            if (brood.collided) {
                dropExact();
            }
            for (std::size_t a = 0; a < kActionCount; ++a) {
                if ((brood.fresh & (1U << a)) == 0) {
                    continue;
                }
                const std::size_t i = item * kActionCount + a;
                const Child& c = children[i];
                const std::size_t first = seenThisFrame.FirstOr(c.key, i);
                if (first != i) {
                    if (exact && details[first].exact != details[i].exact) {
                        dropExact();
                    }
                    continue;
                }
                fresh.push_back(Candidate{c.score, std::max(0, c.playerX / kGameCellPx), i});
                run.reach.Body(c.playerX, c.playerY);
                if (c.playerX > run.furthestX) {
                    run.furthestX = c.playerX;
                    run.furthestY = c.playerY;
                    lastGain = frame;
                }
            }
        }
        if (fresh.empty()) {
            if (!cut && exact) {
                return stop(SearchEnd::Exhausted,
                            "every state the level allows was played without reaching the finish",
                            frame + 1);
            }
            return stop(SearchEnd::GaveUp,
                        cut ? "every branch lost a life or restarted the level"
                            : "every state was played, but some were told apart by key alone",
                        frame + 1);
        }
        if (frame - lastGain > options.stallFrames) {
            return stop(SearchEnd::GaveUp,
                        "no progress for " + std::to_string(options.stallFrames) + " frames",
                        frame + 1);
        }
        if (options.cancel != nullptr && options.cancel->load()) {
            return stop(SearchEnd::Cancelled, "cancelled", frame + 1);
        }
        if (options.budgetSeconds > 0 && SecondsSince(began) >= options.budgetSeconds) {
            return stop(SearchEnd::OutOfTime, "out of time", frame + 1);
        }

        Select(fresh, options, cut, chosen, perColumn);
        if (cut && exact) {
            dropExact();
        }
        const std::size_t recordBytes =
            everKept.Size() * kSeenEntryBytes + history.size() * sizeof(Step);
        if (recordBytes > kMaxRecordBytes) {
            return stop(SearchEnd::GaveUp, "the search's memory is used up", frame + 1);
        }
        // The states the beam was made from are made into the next beam's.
        for (std::size_t j = 0; j < before.size(); ++j) {
            blocks.Free(before[j].block, before[j].madeBy);
        }
        std::swap(before, beam);
        beam.resize(chosen.size());
        tasks.resize(chosen.size());
        preferred.resize(chosen.size());
        keptKeys.clear();
        for (std::size_t j = 0; j < chosen.size(); ++j) {
            const std::size_t i = chosen[j];
            const std::size_t p = i / kActionCount;
            const Node& parent = before[p];
            const unsigned keys = kActions[i % kActionCount];
            preferred[j] = broods[p].worker;
            history.push_back(Step{parent.history, FrameKeys{parent.flips + 1, keys}});
            beam[j] = Node{blocks.Take(preferred[j]), static_cast<int>(history.size()) - 1,
                           children[i].flips};
            tasks[j] = Task{beam[j].block, parent.block, keys, children[i].gridHash};
            keptKeys.push_back(children[i].key);
            ++run.states;
            if (exact) {
                exactBytes += details[i].exact.size() + kExactEntryBytes;
                everExact.emplace(children[i].key, std::move(details[i].exact));
                if (exactBytes > kMaxExactBytes) {
                    dropExact();
                }
            }
        }
        everKept.InsertAll(keptKeys);


        if (SecondsSince(lastReport) >= kProgressEverySeconds) {
            lastReport = Clock::now();
            report(frame + 1);
        }
    }
    return stop(SearchEnd::GaveUp,
                "no finish within " + std::to_string(options.maxFrames) + " frames",
                options.maxFrames);
}

LevelRun SearchAfterPress(SearchGames& games, const PlayState& start,
                          const std::vector<FrameKeys>& route, std::size_t frame, unsigned keys,
                          const SearchOptions& options) {
    LevelRun run;
    std::vector<FrameKeys> played;
    PlayState state = start;
    for (std::size_t i = 0; i <= frame; ++i) {
        if (i == frame || i < route.size()) {
            const unsigned held = i == frame ? keys : route[i].keys;
            played.push_back(FrameKeys{state.flips + 1, held});
            bool won = false;
            const StepEnd end = games.Step(state, held, 0, &won);
            if (end == StepEnd::Finished) {
                run.end = SearchEnd::Finished;
                run.finished = true;
                run.won = won;
                run.frames = std::move(played);
                run.endFlip = state.flips;
                run.after = std::move(state);
                return run;
            }
            if (end == StepEnd::Lost) {
                run.end = SearchEnd::Exhausted;
                run.why = i == frame ? "the forced press loses a life or restarts the level"
                                     : "the route loses a life before the forced press";
                run.furthestX = state.world.PlayerX.Value();
                return run;
            }
        }
    }
    run = SearchLevel(games, state, options);
    if (run.finished) {
        played.insert(played.end(), run.frames.begin(), run.frames.end());
        run.frames = std::move(played);
    }
    return run;
}

LevelRun SearchWidening(SearchGames& games, const PlayState& start, const SearchOptions& options) {
    const Clock::time_point began = Clock::now();
    SearchOptions attempt = options;
    // A narrow beam that stalls is given up on early: a wider one soon finds what it missed.
    // Each wider attempt may wait twice as long, up to the caller's own stallFrames.
    attempt.stallFrames = std::min(options.stallFrames, kFirstStallFrames);
    // Two beams of whole worlds are held at once; a huge grid gets a narrower beam.
    const std::size_t stateBytes =
        sizeof(World) + static_cast<std::size_t>(std::max(0, start.world.Cells.Columns())) *
                            static_cast<std::size_t>(std::max(0, start.world.Cells.Rows()));
    const int widest = static_cast<int>(
        std::clamp<std::size_t>(kMaxBeamBytes / (2 * stateBytes), 1, std::size_t{1} << 20));
    attempt.beamWidth = std::min(attempt.beamWidth, widest);
    SearchProgress before;
    // What the searches before this one found.
    Reach reach;
    FailureMet failure;
    attempt.progress = [&](const SearchProgress& p) {
        if (options.progress) {
            SearchProgress total = p;
            total.framesPlayed += before.framesPlayed;
            if (before.furthestX > total.furthestX) {
                total.furthestX = before.furthestX;
                total.furthestY = before.furthestY;
            }
            total.seconds = SecondsSince(began);
            options.progress(total);
        }
    };
    for (;;) {
        attempt.budgetSeconds = options.budgetSeconds - SecondsSince(began);
        LevelRun run = SearchLevel(games, start, attempt);
        run.progress.framesPlayed += before.framesPlayed;
        if (before.furthestX > run.furthestX) {
            run.furthestX = before.furthestX;
            run.furthestY = before.furthestY;
        }
        run.progress.furthestX = run.furthestX;
        run.progress.furthestY = run.furthestY;
        run.progress.seconds = SecondsSince(began);
        if (reach.columns == run.reach.columns && reach.rows == run.reach.rows) {
            run.reach.Add(reach);
        }
        if (failure.met && (!run.failure.met || failure.playerX > run.failure.playerX)) {
            run.failure = failure;
        }
        if (run.end != SearchEnd::GaveUp || SecondsSince(began) >= options.budgetSeconds) {
            if (run.end == SearchEnd::GaveUp) {
                run.end = SearchEnd::OutOfTime;
            }
            return run;
        }
        if (attempt.beamWidth >= widest) {
            run.why += "; the beam cannot grow within the memory a search may take";
            return run;
        }
        before = run.progress;
        reach = std::move(run.reach);
        failure = run.failure;
        attempt.beamWidth = std::min(widest, attempt.beamWidth * kWideningFactor);
        attempt.perColumn *= kWideningFactor;
        attempt.stallFrames = std::min(options.stallFrames, attempt.stallFrames * kWideningFactor);
    }
}

} // namespace plimbo
