// The actor-kind table holds together: every index a row gives points at one of its own
// pictures, and what a cell or a stomp makes is a kind of the table.
#include "level/ActorKinds.h"
#include "level/Catalogue.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace plimbo {
namespace {

bool NamesAPicture(const ActorKindInfo& kind, int index) {
    return index >= 0 && index < kMostActorPictures &&
           kind.pictures[static_cast<std::size_t>(index)].name != nullptr;
}

TEST(ActorKinds, EveryRowPointsAtItsOwnPictures) {
    std::set<std::string> names;
    for (const ActorKindInfo& kind : ActorKinds()) {
        SCOPED_TRACE(static_cast<int>(kind.kind));
        EXPECT_EQ(FindActorKind(static_cast<int>(kind.kind)), &kind);
        ASSERT_NE(kind.pictures[0].name, nullptr) << "every kind is seen in some state";
        for (const ActorPicture& p : kind.pictures) {
            if (p.name != nullptr) {
                EXPECT_TRUE(names.insert(p.name).second) << p.name << " named twice";
                EXPECT_GT(p.rect.w, 0);
                EXPECT_GT(p.rect.h, 0);
            }
        }
        if (kind.drawnByState) {
            for (const int index : kind.pictureOfState) {
                EXPECT_TRUE(index == kNoPicture || NamesAPicture(kind, index)) << index;
            }
        }
        EXPECT_TRUE(kind.editorPicture == kNoPicture || NamesAPicture(kind, kind.editorPicture));
        if (kind.editorUnder != 0) {
            EXPECT_NE(FindCell(static_cast<std::uint8_t>(kind.editorUnder)), nullptr);
        }
        EXPECT_EQ(kind.walkStep > 0, kind.family == ActorFamily::Walker);
        EXPECT_TRUE(!kind.enemy || kind.family == ActorFamily::Walker);
        if (kind.stomp == Stomp::Becomes) {
            // The stomped actor is then that kind: it must exist and give nothing more.
            const ActorKindInfo* into = FindActorKind(static_cast<int>(kind.stompBecomes));
            ASSERT_NE(into, nullptr);
            EXPECT_EQ(into->pickUp, PickUp::None);
        }
    }
    EXPECT_EQ(FindActorKind(-1), nullptr);
    EXPECT_EQ(FindActorKind(static_cast<int>(ActorKinds().size())), nullptr);
}

TEST(ActorKinds, EveryKindACellPlacesOrHoldsHasARowAndAnEditorPicture) {
    for (const CellInfo& info : CellCatalogue()) {
        if (info.actorKind < 0) {
            continue;
        }
        SCOPED_TRACE(info.code);
        const ActorKindInfo* kind = FindActorKind(info.actorKind);
        ASSERT_NE(kind, nullptr);
        EXPECT_NE(kind->editorPicture, kNoPicture);
    }
}

} // namespace
} // namespace plimbo
