// The editor's pictures and labels, derived from the catalogue and the actors' sprites.
#include "editor/core/CellPictures.h"

namespace plimbo {
namespace {

struct SpawnerLook {
    ActorKind kind;
    SheetPos picture;
    const char* label;
};

// The spawners as the game plays them: the actor's picture facing right and its name.
constexpr SpawnerLook kSpawners[] = {
    {ActorKind::Duck, {sprite::kDuckRight.x, sprite::kDuckRight.y}, "Setter inn en and"},
    {ActorKind::WalkingMushroom,
     {sprite::kWalkingMushroom.x, sprite::kWalkingMushroom.y},
     "Setter inn en gående-sopp "},
    {ActorKind::MetalDuck,
     {sprite::kMetalDuckRight.x, sprite::kMetalDuckRight.y},
     "Setter inn en metall-and"},
};

const SpawnerLook* SpawnerOf(const CellInfo& info) {
    if (info.role != CellRole::Spawner) {
        return nullptr;
    }
    for (const SpawnerLook& s : kSpawners) {
        if (static_cast<int>(s.kind) == info.actorKind) {
            return &s;
        }
    }
    return nullptr;
}

bool IsLavaJumperSpawner(const CellInfo& info) {
    return info.role == CellRole::Spawner &&
           info.actorKind == static_cast<int>(ActorKind::LavaJumper);
}

} // namespace

CellPicture EditorPictureOf(std::uint8_t code) {
    const CellInfo* info = FindCell(code);
    if (info == nullptr) {
        return {};
    }
    if (const SpawnerLook* s = SpawnerOf(*info)) {
        return {EditorDraw::Copy, s->picture, std::nullopt};
    }
    if (IsLavaJumperSpawner(*info)) {
        const CellInfo* lava = FindCell(code::kLava);
        return {EditorDraw::Copy, lava->editorPos, sprite::kLavaJumperRising};
    }
    if (info->editorDraw == EditorDraw::None &&
        (info->gameDraw == GameDraw::Opaque || info->gameDraw == GameDraw::Keyed)) {
        return {EditorDraw::Copy, info->gamePos, std::nullopt};
    }
    return {info->editorDraw, info->editorPos, std::nullopt};
}

const char* EditorLabelOf(std::uint8_t code) {
    const CellInfo* info = FindCell(code);
    if (info == nullptr) {
        return "";
    }
    if (const SpawnerLook* s = SpawnerOf(*info)) {
        return s->label;
    }
    return info->label;
}

} // namespace plimbo
