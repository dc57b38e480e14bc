// The editor's pictures and labels, derived from the catalogue and the actor-kind table.
#include "editor/core/CellPictures.h"

namespace plimbo {
namespace {

// The kind a spawner cell places, as the game plays it, where the kind's row gives the cell
// a picture of its own; nullptr for any other cell.
const ActorKindInfo* SpawnedKindOf(const CellInfo& info) {
    if (info.role != CellRole::Spawner) {
        return nullptr;
    }
    const ActorKindInfo* kind = FindActorKind(info.actorKind);
    return kind != nullptr && kind->editorPicture != kNoPicture ? kind : nullptr;
}

} // namespace

CellPicture EditorPictureOf(std::uint8_t code) {
    const CellInfo* info = FindCell(code);
    if (info == nullptr) {
        return {};
    }
    if (const ActorKindInfo* kind = SpawnedKindOf(*info)) {
        const SheetRect& picture =
            kind->pictures[static_cast<std::size_t>(kind->editorPicture)].rect;
        if (kind->editorUnder != 0) {
            const CellInfo* under = FindCell(static_cast<std::uint8_t>(kind->editorUnder));
            return {EditorDraw::Copy, under->editorPos, picture};
        }
        return {EditorDraw::Copy, {picture.x, picture.y}, std::nullopt};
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
    if (const ActorKindInfo* kind = SpawnedKindOf(*info); kind && kind->editorLabel) {
        return kind->editorLabel;
    }
    return info->label;
}

} // namespace plimbo
