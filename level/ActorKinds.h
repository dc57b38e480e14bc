// The table of actor kinds, one row a kind: its pictures on the sheet, how it moves, what a
// stomp makes of it, its pick-up and its picture in the editor. The game's drawing and actor
// update and the editor's cell pictures all read it; a new kind is a row here.
#pragma once

#include "sheet/SheetLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace plimbo {

// Actor kinds, the values of the actor table's Kind field: numbered from 0 in this order, so
// a kind is never moved or taken out, and a new one goes last.
enum class ActorKind : std::int16_t {
    Duck = 0,
    Shell,
    WalkingMushroom,
    MetalDuck,
    MetalShell,
    GrowMushroom,
    PoisonMushroom,
    LavaJumper,
    LifeMushroom,
    HeartMushroom,
};

// Which section of an actor's update moves it: walkers step along the ground and turn at
// walls, shells lie still until kicked and then slide, the lava jumper rises and falls.
enum class ActorFamily { Walker, Shell, LavaJumper };

// What a stomp from above makes of the actor: nothing, another kind (the player bounces off),
// or nothing left.
enum class Stomp { None, Becomes, Dies };

// What the player gets on touching the actor, from any side: the actor is then gone.
enum class PickUp { None, Heal, Poison, ExtraLife, HeartSlot };

// A picture of the sheet by the name the art and the sheet's poster use.
struct ActorPicture {
    const char* name = nullptr;
    SheetRect rect;
};

inline constexpr int kMostActorPictures = 2;
inline constexpr int kMostDrawnStates = 3;
// In ActorKindInfo::pictureOfState and editorPicture: no picture.
inline constexpr int kNoPicture = -1;

struct ActorKindInfo {
    ActorKind kind;
    std::array<ActorPicture, kMostActorPictures> pictures;
    // Drawn by State: the picture of State 0, 1, 2 (an index into pictures, or kNoPicture: not
    // seen in that state, nor past the last). Otherwise pictures[0] in every state.
    bool drawnByState;
    std::array<int, kMostDrawnStates> pictureOfState;
    ActorFamily family;
    // Pixels a walker steps each update.
    int walkStep;
    // A walker that turns at ledges and hurts the player from the side.
    bool enemy;
    // Turns round on meeting an actor of another kind among the first slots (State 0 and 1
    // swap, whatever the family).
    bool turnsAtOthers;
    Stomp stomp;
    ActorKind stompBecomes; // for Stomp::Becomes
    PickUp pickUp;
    // How the editor shows the actor in a cell that places it or a box that holds it:
    // pictures[editorPicture] (kNoPicture: no cell shows it), a spawner's drawn over the
    // picture of the cell editorUnder (0: over the empty cell), with editorLabel as the
    // palette's label (nullptr: the catalogue's).
    int editorPicture;
    char editorUnder;
    const char* editorLabel;
};

inline constexpr std::size_t kActorKindCount = 10;

// The rows in the order of ActorKind (ActorKinds.cpp); read through ActorKinds and
// FindActorKind. Every actor update looks kinds up, so the lookup is inline.
extern const std::array<ActorKindInfo, kActorKindCount> kActorKindRows;

// Every kind, in the order of ActorKind.
inline std::span<const ActorKindInfo> ActorKinds() {
    return kActorKindRows;
}
// The row of a Kind value, or nullptr for a value that is no kind.
inline const ActorKindInfo* FindActorKind(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kActorKindRows.size())) {
        return nullptr;
    }
    return &kActorKindRows[static_cast<std::size_t>(kind)];
}

} // namespace plimbo
