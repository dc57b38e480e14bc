// One update of an actor: walkers, reversal on other actors, shells and the lava jumper.
#include "game/sim/Plimbo.h"
#include "level/Catalogue.h"

namespace plimbo {
namespace {

constexpr Int16 kCell = kGameCellPx;
constexpr Int16 kWalkerFall = 8;
constexpr Int16 kShellStep = 16;
constexpr Int16 kShellFall = 4;
constexpr Int16 kJumperStep = 8;
// From above means PlayerY at most Y - 8.
constexpr Int16 kStompMargin = 7;
constexpr Int16 kStompBounce = 15;
constexpr Int16 kStompProtectionFrames = 10;
// Only the first 101 slots make other actors turn.
constexpr int kLastTurningSlot = 100;
constexpr Int16 kActorSize = 32;
// The jumper rests 40 updates, rises for 20 and falls until its Timer reaches 40 again.
constexpr Int16 kJumperRestUpdates = 40;
constexpr Int16 kJumperRiseUpdates = 20;

// The State values a walker, a shell and the lava jumper go through.
enum class WalkerState : std::int16_t { MovingLeft, MovingRight };
enum class ShellState : std::int16_t { AtRest, SlidingLeft, SlidingRight };
enum class JumperState : std::int16_t { Resting, Rising, Falling };

// A kind or a state as the actor's record holds it.
template <typename Code> constexpr Int16 K(Code code) {
    return static_cast<std::int16_t>(code);
}

// The kind's row; nullptr for a Kind value that is no kind (such an actor is neither walker
// nor shell nor jumper, and is turned by others).
const ActorKindInfo* KindOf(Int16 kind) {
    return FindActorKind(kind.Value());
}

bool IsFamily(Int16 kind, ActorFamily family) {
    const ActorKindInfo* info = KindOf(kind);
    return info != nullptr && info->family == family;
}

bool IsEnemyWalker(Int16 kind) {
    const ActorKindInfo* info = KindOf(kind);
    return info != nullptr && info->family == ActorFamily::Walker && info->enemy;
}

bool TurnsAtOthers(Int16 kind) {
    const ActorKindInfo* info = KindOf(kind);
    return info == nullptr || info->turnsAtOthers;
}

// A ledge: nothing to stand on diagonally below the next step. Past the last column there is
// no floor either.
bool IsLedge(const Grid& grid, Int16 col, Int16 row) {
    if (!grid.Contains(col.Value(), row.Value())) {
        return true;
    }
    const std::uint8_t code = grid.Cells(col.Value(), row.Value());
    return code == code::kEmpty || code == code::kWater;
}

// Outside the playing field: rounded column 0 or less or past the grid, row negative or at
// the last row.
bool LeftTheGrid(const Grid& grid, Int16 a, Int16 b) {
    return a <= 0 || b < 0 || a > grid.GridSize(0) + 1 || b + 1 > grid.GridSize(1);
}

bool TouchesPlayer(const World& w, const ActorRec& a) {
    return BoxTouch(w.PlayerX, w.PlayerY, a.X, a.Y, kActorSize, code::kEmpty);
}

// The pick-up effects, the same from above and from the side.
ProbeResult TakePickUp(Game& g, ActorRec& a) {
    World& w = g.world;
    const ActorKindInfo* info = KindOf(a.Kind);
    switch (info != nullptr ? info->pickUp : PickUp::None) {
    case PickUp::None:
        return ProbeResult::Free;
    case PickUp::Heal:
        HealPlayer(g);
        break;
    case PickUp::Poison:
        if (PoisonPlayer(g) == ProbeResult::Restarted) {
            return ProbeResult::Restarted;
        }
        break;
    case PickUp::ExtraLife:
        w.Lives = w.Lives + 1;
        break;
    case PickUp::HeartSlot:
        AddHeartSlot(g);
        break;
    }
    a.Alive = kFalse;
    return ProbeResult::Free;
}

void StompInto(World& w, ActorRec& a, ActorKind becomes) {
    a.Kind = K(becomes);
    w.JumpLeft = kStompBounce;
    w.Blink = kStompProtectionFrames;
    w.OnGround = kFalse;
}

// How a section of the update ends: the update goes on with the next section, it ends there,
// or the level restarted during the section (the update ends too).
enum class [[nodiscard]] SectionEnd { GoOn, Ended, Restarted };

SectionEnd From(ProbeResult result) {
    return result == ProbeResult::Restarted ? SectionEnd::Restarted : SectionEnd::GoOn;
}

SectionEnd WalkerSection(Game& g, ActorRec& a) {
    World& w = g.world;
    const Int16 a0 = RoundDiv(a.X, kCell);
    const Int16 b0 = RoundDiv(a.Y, kCell);
    const Int16 s = KindOf(a.Kind)->walkStep;
    if (a.State == K(WalkerState::MovingLeft)) {
        if (CheckMove(g, a.X - Int16(2) * s, a.Y, false, Direction::Left) == ProbeResult::Free) {
            a.X = a.X - s;
        } else {
            a.State = K(WalkerState::MovingRight);
        }
    }
    if (a.State == K(WalkerState::MovingRight)) {
        if (CheckMove(g, a.X + Int16(2) * s, a.Y, false, Direction::Right) == ProbeResult::Free) {
            a.X = a.X + s;
        } else {
            a.State = K(WalkerState::MovingLeft);
        }
    }
    if (CheckMove(g, a.X, a.Y + kWalkerFall, false, Direction::Down) == ProbeResult::Free) {
        a.Y = a.Y + kWalkerFall;
    }
    if (LeftTheGrid(w.Cells, a0, b0)) {
        a.Alive = kFalse;
        return SectionEnd::Ended;
    }
    if (IsEnemyWalker(a.Kind)) {
        if (IsLedge(w.Cells, a0 - 1, b0 + 1)) {
            a.State = K(WalkerState::MovingRight);
        }
        if (IsLedge(w.Cells, a0 + 1, b0 + 1)) {
            a.State = K(WalkerState::MovingLeft);
        }
    }
    if (!TouchesPlayer(w, a)) {
        return SectionEnd::GoOn;
    }
    if (w.PlayerY < a.Y - kStompMargin) {
        const ActorKindInfo& info = *KindOf(a.Kind);
        if (info.stomp == Stomp::Becomes) {
            StompInto(w, a, info.stompBecomes);
        } else if (info.stomp == Stomp::Dies) {
            a.Alive = kFalse;
        }
        return From(TakePickUp(g, a));
    }
    if (IsEnemyWalker(a.Kind)) {
        return From(HurtPlayer(g));
    }
    return From(TakePickUp(g, a));
}

// Each live actor of another kind among the first slots that overlaps `a` turns it.
void ReversalSection(Game& g, Int16 index, ActorRec& a) {
    const auto& actors = g.world.Actors;
    const auto turn = [&a] {
        if (a.State == K(WalkerState::MovingLeft)) {
            a.State = K(WalkerState::MovingRight);
        } else if (a.State == K(WalkerState::MovingRight)) {
            a.State = K(WalkerState::MovingLeft);
        }
    };
    // BoxOverlap's sums are made on the walker's own position, which fails only within
    // kActorSize of the 16-bit range's ends. Away from them the overlaps are counted in plain
    // arithmetic: each one turns the walker once more, so only the count's parity matters.
    constexpr int kReach = kActorSize.Value();
    const auto inRange = [](int v) {
        return v >= Int16::kMin + kReach && v <= Int16::kMax - kReach;
    };
    const int x = a.X.Value();
    const int y = a.Y.Value();
    if (inRange(x) && inRange(y)) {
        const int self = index.Value();
        const int kind = a.Kind.Value();
        // v - kReach < o < v + kReach, as one unsigned comparison.
        const auto near = [](int v, int o) {
            return static_cast<unsigned>(o - v + kReach - 1) < 2 * kReach - 1;
        };
        // Few actors stand near enough: that one test, made without branches, decides first.
        const auto bit = [](bool b) { return static_cast<int>(b); };
        int overlaps = 0;
        for (int k = 0; k <= kLastTurningSlot; ++k) {
            const ActorRec& other = actors[static_cast<std::size_t>(k)];
            if ((bit(near(x, other.X.Value())) & bit(near(y, other.Y.Value()))) == 0) {
                continue;
            }
            overlaps +=
                bit(other.Alive.Value() == kTrue && k != self && other.Kind.Value() != kind);
        }
        if (overlaps % 2 == 1) {
            turn();
        }
        return;
    }
    for (int k = 0; k <= kLastTurningSlot; ++k) {
        const ActorRec& other = actors[static_cast<std::size_t>(k)];
        if (other.Alive == kTrue && k != index.Value() && other.Kind != a.Kind &&
            BoxOverlap(other.X, other.Y, a.X, a.Y, kActorSize)) {
            turn();
        }
    }
}

SectionEnd ShellSection(Game& g, ActorRec& a) {
    World& w = g.world;
    const Int16 c = RoundDiv(a.X, kCell);
    const Int16 d = RoundDiv(a.Y, kCell);
    if (LeftTheGrid(w.Cells, c, d)) {
        a.Alive = kFalse;
        return SectionEnd::Ended;
    }
    if (CheckMove(g, a.X, a.Y + kShellFall, false, Direction::Down) == ProbeResult::Free) {
        a.Y = a.Y + kShellFall;
    }
    if (TouchesPlayer(w, a)) {
        if (a.State == K(ShellState::AtRest)) {
            if (w.PlayerX > a.X) {
                a.State = K(ShellState::SlidingLeft);
            } else if (w.PlayerX < a.X) {
                a.State = K(ShellState::SlidingRight);
            }
        } else if (HurtPlayer(g) == ProbeResult::Restarted) {
            return SectionEnd::Restarted;
        }
    }
    if (a.State == K(ShellState::SlidingLeft)) {
        if (CheckMove(g, a.X - kShellStep, a.Y, false, Direction::Left) == ProbeResult::Free) {
            a.X = a.X - kShellStep;
        } else {
            a.State = K(ShellState::SlidingRight);
        }
    }
    if (a.State == K(ShellState::SlidingRight)) {
        if (CheckMove(g, a.X + kShellStep, a.Y, false, Direction::Right) == ProbeResult::Free) {
            a.X = a.X + kShellStep;
        } else {
            a.State = K(ShellState::SlidingLeft);
        }
    }
    return SectionEnd::GoOn;
}

SectionEnd JumperSection(Game& g, ActorRec& a) {
    World& w = g.world;
    a.Timer = a.Timer + 1;
    if (TouchesPlayer(w, a)) {
        DeathFall(g);
        StartLevel(g, w.LevelNo);
        return SectionEnd::Restarted;
    }
    if (a.State == K(JumperState::Resting) && a.Timer >= kJumperRestUpdates) {
        a.Timer = 0;
        a.State = K(JumperState::Rising);
    }
    if (a.State == K(JumperState::Rising)) {
        a.Y = a.Y - kJumperStep;
    }
    if (a.State == K(JumperState::Falling)) {
        a.Y = a.Y + kJumperStep;
    }
    if (a.State == K(JumperState::Rising)) {
        const ProbeResult probe = CheckMove(g, a.X, a.Y, false, Direction::Up);
        if (a.Timer >= kJumperRiseUpdates || probe == ProbeResult::Blocked) {
            a.State = K(JumperState::Falling);
            a.Timer = kJumperRiseUpdates;
        }
    }
    if (a.State == K(JumperState::Falling) && a.Timer >= kJumperRestUpdates) {
        a.Y = a.Y + kJumperStep;
        a.State = K(JumperState::Resting);
        a.Timer = 0;
    }
    return SectionEnd::GoOn;
}

} // namespace

bool BoxOverlap(Int16 ax, Int16 ay, Int16 bx, Int16 by, Int16 size) {
    return bx - size < ax && ax < bx + size && by - size < ay && ay < by + size;
}

ProbeResult UpdateActor(Game& g, Int16 index) {
    ActorRec& a = g.world.Actors[static_cast<std::size_t>(index.Value())];
    // Each section tests the kind the actor has when the section begins.
    SectionEnd end = SectionEnd::GoOn;
    if (IsFamily(a.Kind, ActorFamily::Walker)) {
        end = WalkerSection(g, a);
    }
    if (end == SectionEnd::GoOn && TurnsAtOthers(a.Kind)) {
        ReversalSection(g, index, a);
    }
    if (end == SectionEnd::GoOn && IsFamily(a.Kind, ActorFamily::Shell)) {
        end = ShellSection(g, a);
    }
    if (end == SectionEnd::GoOn && IsFamily(a.Kind, ActorFamily::LavaJumper)) {
        end = JumperSection(g, a);
    }
    return end == SectionEnd::Restarted ? ProbeResult::Restarted : ProbeResult::Free;
}

} // namespace plimbo
