// The beam search over play frames, its forced-press variant and its widening retries.
#include "prove/search/BeamSearch.h"

#include "sheet/SheetLayout.h"
#include "prove/search/FrameOffers.h"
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
constexpr std::int64_t kHealthWeight = 160;
constexpr std::int64_t kHeartSlotWeight = 120;
constexpr std::int64_t kLifeWeight = 200;
constexpr std::int64_t kCoinWeight = 3;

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

// A state of the beam, as the step between frames keeps it. Its block is apart (the workers
// write it), in the search's blockOf.
struct Node {
    int history = -1;       // index into the step history, -1 for the start
    std::int64_t flips = 0; // the state's flips
};

// What a worker noted of the frames it played and the parts it sorted out: its own lines,
// written by it alone, and read by the step between frames after the batch.
struct alignas(64) WorkerNotes {
    int frame = -1;        // the fields below are this frame's when it is the frame's number
    bool collided = false; // a child's key was seen for a state that differs from it
    // The first child furthest right whose frame failed as the game would.
    int failureChild = -1;
    FailureMet failure;
    // The first offer furthest right among the part's firsts.
    int furthestChild = -1;
    int furthestX = 0;
    int furthestY = 0;
    Reach reach; // the cells of the offers it sorted out, over the whole search

    void For(int now) {
        if (frame != now) {
            frame = now;
            collided = false;
            failureChild = -1;
            furthestChild = -1;
        }
    }
};

// Of a child that may be kept: its whole state, while the search may still prove "no way".
struct ChildDetail {
    std::string exact;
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

std::int64_t Score(const World& w) {
    return std::int64_t{w.PlayerX.Value()} + kHealthWeight * w.Health.Value() +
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
    WorkerPool& pool = games.Pool();
    const int workers = pool.Workers();
    StateBlocks blocks(workers);
    const int startBlock = blocks.Take(0);
    blocks[startBlock] = start;
    const std::uint64_t startGridHash = GridHash(start.world.Cells);
    const std::uint64_t startKey = StateKey(start.world, start.actorSpan, startGridHash);
    std::vector<Node> beam{Node{-1, start.flips}};
    // The beam before. Each state of the beam is made from one of its states at the start of
    // the frame, as `chosen` (the last frame's pick) says, by the worker that goes on from it,
    // so a frame needs the workers once. That is the worker which played its parent
    // (Offer::worker), where the parent's state still is.
    std::vector<Node> before;
    // The blocks of the beam's states and of the beam before's, by their place in the beam,
    // and the workers that wrote them: apart from the nodes, so that what the workers read and
    // write between frames is a few lines.
    std::vector<int> blockOf{startBlock};
    std::vector<int> blockBefore;
    std::vector<int> madeBy{0};
    std::vector<int> madeBefore;
    std::vector<int> preferred{0};
    std::vector<ChildDetail> details;
    std::vector<std::uint8_t> won; // of a child that finished
    std::vector<WorkerNotes> notes(static_cast<std::size_t>(workers));
    for (WorkerNotes& n : notes) {
        n.reach.columns = run.reach.columns;
        n.reach.rows = run.reach.rows;
        n.reach.cells.assign(run.reach.cells.size(), false);
    }
    // The workers' reach becomes the run's once, as the search ends.
    auto gatherReach = [&] {
        for (const WorkerNotes& n : notes) {
            run.reach.Add(n.reach);
        }
    };
    auto stop = [&](SearchEnd end, std::string why, int frame) {
        gatherReach();
        run.end = end;
        run.why = std::move(why);
        report(frame);
        return run;
    };
    OfferBoard board(workers);
    std::vector<OfferList> lists(static_cast<std::size_t>(board.Parts()));
    std::vector<int> parts(static_cast<std::size_t>(board.Parts()));
    for (int p = 0; p < board.Parts(); ++p) {
        parts[static_cast<std::size_t>(p)] = p;
    }
    std::vector<Offer> chosen;
    constexpr int kNoFinish = std::numeric_limits<int>::max();
    std::atomic<int> firstFinish{kNoFinish};
    std::deque<Step> history; // grows without copying what it holds
    // Every state kept so far: those of the frames before the last in everKept, which the
    // workers fill in part by part while they sort out the offers; the last frame's in
    // lastKept until then.
    KeyShards everKept(board.Parts());
    KeySet lastKept;
    std::vector<std::uint64_t> keptKeys{startKey};
    lastKept.InsertAll(keptKeys);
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
        const std::size_t childCount = beam.size() * kActionCount;
        details.resize(childCount);
        won.resize(childCount);
        board.NewFrame();
        // The workers only read everKept, lastKept and everExact while they play.
        pool.Run(preferred, [&](int worker, int item) {
            std::uint64_t gridHash = startGridHash;
            const PlayState& parent = blocks[blockOf[static_cast<std::size_t>(item)]];
            if (frame > 0) {
                const Offer& made = chosen[static_cast<std::size_t>(item)];
                games.Step(blocks[blockBefore[made.child / kActionCount]],
                           blocks[blockOf[static_cast<std::size_t>(item)]],
                           kActions[made.child % kActionCount], worker);
                madeBy[static_cast<std::size_t>(item)] = worker;
                gridHash = made.gridHash;
            }
            WorkerNotes& note = notes[static_cast<std::size_t>(worker)];
            note.For(frame);
            // Siblings often come to one state (Up does nothing in the air): such a key is
            // looked up once, and offered once, by the first of them.
            std::array<std::uint64_t, kActionCount> siblingKeys{};
            std::array<bool, kActionCount> siblingFresh{};
            std::array<std::size_t, kActionCount> siblingChild{};
            std::size_t siblings = 0;
            GameFailure failure;
            std::string exactState;
            for (std::size_t a = 0; a < kActionCount; ++a) {
                const std::size_t i = static_cast<std::size_t>(item) * kActionCount + a;
                failure.number = 0;
                bool finishWon = false;
                const StepEnd end = games.Play(parent, kActions[a], worker, &finishWon, &failure);
                if (end != StepEnd::Playing) {
                    const int x = parent.world.PlayerX.Value();
                    if (end == StepEnd::Finished) {
                        won[i] = finishWon ? 1 : 0;
                        AtomicMin(firstFinish, static_cast<int>(i));
                    } else if (failure.number != 0 &&
                               (note.failureChild < 0 || x > note.failure.playerX ||
                                (x == note.failure.playerX &&
                                 static_cast<int>(i) < note.failureChild))) {
                        note.failureChild = static_cast<int>(i);
                        note.failure =
                            FailureMet{true, failure, x, parent.world.PlayerY.Value()};
                    }
                    continue;
                }
                const World& w = games.Current(worker);
                Offer offer;
                // A grid seldom changes in a frame (a coin, a box, a checkpoint).
                offer.gridHash =
                    games.CurrentCellsKept(worker) ? gridHash : GridHash(w.Cells);
                const int span = games.CurrentSpan(worker);
                offer.key = StateKey(w, span, offer.gridHash);
                std::size_t sibling = 0;
                while (sibling < siblings && siblingKeys[sibling] != offer.key) {
                    ++sibling;
                }
                const bool repeat = sibling < siblings;
                const bool fresh = repeat ? siblingFresh[sibling]
                                          : !lastKept.Contains(offer.key) &&
                                                !everKept.Contains(offer.key);
                if (!repeat) {
                    siblingKeys[siblings] = offer.key;
                    siblingFresh[siblings] = fresh;
                    siblingChild[siblings] = i;
                    ++siblings;
                }
                if (exact) {
                    ExactState(w, span, start.world.Cells, exactState);
                    if (!fresh) {
                        const auto seen = everExact.find(offer.key);
                        if (seen == everExact.end() || seen->second != exactState) {
                            note.collided = true;
                        }
                    } else if (repeat) {
                        if (details[siblingChild[sibling]].exact != exactState) {
                            note.collided = true;
                        }
                    } else {
                        details[i].exact = exactState;
                    }
                }
                if (fresh && !repeat) {
                    offer.child = static_cast<std::uint32_t>(i);
                    offer.rank = RankOf(Score(w), offer.child);
                    offer.flips = games.CurrentFlips(worker);
                    offer.worker = worker;
                    offer.playerX = w.PlayerX.Value();
                    offer.playerY = w.PlayerY.Value();
                    board.Post(worker, offer);
                }
            }
        });
        run.progress.framesPlayed += static_cast<std::int64_t>(childCount);

        // The first finish in the children's fixed order, so any number of workers finds the
        // same route.
        if (const int i = firstFinish.load(); i != kNoFinish) {
            const Node& parent = beam[static_cast<std::size_t>(i) / kActionCount];
            const unsigned keys = kActions[static_cast<std::size_t>(i) % kActionCount];
            history.push_back(Step{parent.history, FrameKeys{parent.flips + 1, keys}});
            games.Step(blocks[blockOf[static_cast<std::size_t>(i) / kActionCount]], run.after, keys);
            run.end = SearchEnd::Finished;
            run.finished = true;
            run.won = won[static_cast<std::size_t>(i)] != 0;
            run.frames = Unwind(history, static_cast<int>(history.size()) - 1);
            run.endFlip = run.after.flips;
            gatherReach();
            report(frame + 1);
            return run;
        }

        // Each part's offers are sorted out on a worker of their own; the keys the last frame
        // kept go into their part of everKept meanwhile.
        pool.Run(parts, [&](int worker, int part) {
            WorkerNotes& note = notes[static_cast<std::size_t>(worker)];
            note.For(frame);
            OfferList& list = lists[static_cast<std::size_t>(part)];
            board.TakePart(part, list, [&](const Offer& first, const Offer& other) {
                if (exact && details[first.child].exact != details[other.child].exact) {
                    note.collided = true;
                }
            });
            for (const Offer& o : list.offers) {
                note.reach.Body(o.playerX, o.playerY);
                if (note.furthestChild < 0 || o.playerX > note.furthestX ||
                    (o.playerX == note.furthestX && static_cast<int>(o.child) < note.furthestChild)) {
                    note.furthestChild = static_cast<int>(o.child);
                    note.furthestX = o.playerX;
                    note.furthestY = o.playerY;
                }
            }
            LimitColumns(list, options.perColumn);
            everKept.InsertPart(part, keptKeys, static_cast<std::size_t>(run.states));
        });

        bool anyOffer = false;
        for (const OfferList& list : lists) {
            anyOffer = anyOffer || !list.offers.empty();
        }
        // What the workers noted, taken in as if the children had been read in their order.
        const WorkerNotes* failed = nullptr;
        const WorkerNotes* furthest = nullptr;
        for (const WorkerNotes& n : notes) {
            if (n.frame != frame) {
                continue;
            }
            if (n.collided) {
                dropExact();
            }
            if (n.failureChild >= 0 &&
                (failed == nullptr || n.failure.playerX > failed->failure.playerX ||
                 (n.failure.playerX == failed->failure.playerX &&
                  n.failureChild < failed->failureChild))) {
                failed = &n;
            }
            if (n.furthestChild >= 0 &&
                (furthest == nullptr || n.furthestX > furthest->furthestX ||
                 (n.furthestX == furthest->furthestX &&
                  n.furthestChild < furthest->furthestChild))) {
                furthest = &n;
            }
        }
        if (failed != nullptr &&
            (!run.failure.met || failed->failure.playerX > run.failure.playerX)) {
            run.failure = failed->failure;
        }
        if (furthest != nullptr && furthest->furthestX > run.furthestX) {
            run.furthestX = furthest->furthestX;
            run.furthestY = furthest->furthestY;
            lastGain = frame;
        }
        if (!anyOffer) {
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

        SelectBest(lists, options.beamWidth, cut, chosen);
        if (cut && exact) {
            dropExact();
        }
        // Every state kept is new (not kept before, and the first of its key this frame).
        const std::size_t recordBytes =
            static_cast<std::size_t>(run.states) * kSeenEntryBytes + history.size() * sizeof(Step);
        if (recordBytes > kMaxRecordBytes) {
            return stop(SearchEnd::GaveUp, "the search's memory is used up", frame + 1);
        }
        // The states the beam was made from are made into the next beam's.
        for (std::size_t j = 0; j < blockBefore.size(); ++j) {
            blocks.Free(blockBefore[j], madeBefore[j]);
        }
        std::swap(before, beam);
        std::swap(blockBefore, blockOf);
        std::swap(madeBefore, madeBy);
        blockOf.resize(chosen.size());
        madeBy.resize(chosen.size());
        beam.resize(chosen.size());
        preferred.resize(chosen.size());
        keptKeys.clear();
        for (std::size_t j = 0; j < chosen.size(); ++j) {
            const Offer& o = chosen[j];
            const std::size_t i = o.child;
            const Node& parent = before[i / kActionCount];
            const unsigned keys = kActions[i % kActionCount];
            preferred[j] = o.worker;
            history.push_back(Step{parent.history, FrameKeys{parent.flips + 1, keys}});
            beam[j] = Node{static_cast<int>(history.size()) - 1, o.flips};
            blockOf[j] = blocks.Take(o.worker);
            keptKeys.push_back(o.key);
            ++run.states;
            if (exact) {
                exactBytes += details[i].exact.size() + kExactEntryBytes;
                everExact.emplace(o.key, std::move(details[i].exact));
                if (exactBytes > kMaxExactBytes) {
                    dropExact();
                }
            }
        }
        lastKept.Clear();
        lastKept.InsertAll(keptKeys);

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
