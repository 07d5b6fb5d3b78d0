// The iron-bound crate against the inn's wall, in the campaign's start area, stands locked, by a lock that a pick could
// turn, with a keeper's coins and the innkeeper's key inside. The wizard's knock, cast at it, rings out over what
// stands about it and slips the lock, showing it for a moment; in the campaign it leaves the lid shut, for whoever cast
// it to lift. The garden's gate is shut and locked here too, and the knock leaves it shut in the same way; the cask by
// the inn's wall wants the innkeeper's own key, which no knock stands in for.
#include "generator/ovk/campaign_strongbox.h"

#include <algorithm>

#include "generator/art/places.h"
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "screens/view/cursor.h"
#include "world/area/file/area_file.h"
#include "world/effects/opcodes.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/rules/item.h"
#include "writers/canvas.h"

namespace {

constexpr uint16_t CHEST = 2;
constexpr CPoint BEFORE_THE_BOX{436, 454};   // on the path, where one stands to open it
constexpr uint16_t LOCK_DIFFICULTY = 50;     // percent
constexpr CPoint BEFORE_THE_CASK{504, 430};  // on the path before the inn
constexpr uint32_t BRASS = Rgb(196, 160, 60);
// The campaign's knock, whose ring reaches locks as well as creatures.
constexpr uint16_t KNOCK_RING = 236;
// The innkeeper's key, which opens the cask and which the crate keeps.
constexpr const char* INN_KEY = "INNKEY";

AreaFileBox BoxAround(const Outline& outline) {
    const auto [left, right] = std::ranges::minmax(outline, {}, &CPoint::x);
    const auto [top, bottom] = std::ranges::minmax(outline, {}, &CPoint::y);
    return {CAreaPoint::From({left.x, top.y}), CAreaPoint::From({right.x, bottom.y})};
}

// The barrel nearer the inn's west corner.
const Prop& TheFirstBarrel() {
    const Prop* westmost = nullptr;
    for (const Prop& prop : Village().props) {
        if (prop.kind != PropKind::Barrel) continue;
        if (!westmost || prop.block.corner.x < westmost->block.corner.x) westmost = &prop;
    }
    return *westmost;
}

}  // namespace

void AddCampaignLocks(Sample& sample, AreaContents& start) {
    AddCampaignStrongbox(start);

    const DoorPlan& plan = *Village().door;
    SAreaFileDoorWrapper& gate = start.doors.emplace_back(SAreaFileDoorWrapper{
        {}, plan.open.Silhouette(), plan.closed.Silhouette(), CellsUnder(plan.open), CellsUnder(plan.closed)});
    gate.record.name = plan.name;
    gate.record.tiledObject = plan.name;
    gate.record.flags = CGameDoor::FLAG_LOCKED;
    gate.record.lockDifficulty = LOCK_DIFFICULTY;
    gate.record.openBounds = BoxAround(gate.openOutline);
    gate.record.closedBounds = BoxAround(gate.closedOutline);
    gate.record.cursor = CZorCursor::CURSOR_DOOR;
    gate.record.usePoints = {CAreaPoint::From(plan.front), CAreaPoint::From(plan.back)};

    SAreaFileWrapper& cask = start.containers.emplace_back();
    cask.outline = OutlineOf(TheFirstBarrel());
    cask.record.name = "Cask";
    cask.record.type = CHEST;
    cask.record.position = CAreaPoint::From(BEFORE_THE_CASK);
    cask.record.bounds = BoxAround(cask.outline);
    cask.record.flags = CGameContainer::FLAG_LOCKED;
    cask.record.lockDifficulty = TrappedObject::UNPICKABLE;
    cask.record.key = INN_KEY;
    cask.record.notPickableText = sample.StrRef("ovk.cask_wants_its_key");
    cask.items.push_back({.m_itemId = "MISC07", .m_usageCount = {30, 0, 0}});
}

void AddCampaignStrongbox(AreaContents& start) {
    SAreaFileWrapper& box = start.containers.emplace_back();
    box.outline = OutlineOf(Village().Find(PropKind::Crate));
    box.record.name = "Strongbox";
    box.record.type = CHEST;
    box.record.position = CAreaPoint::From(BEFORE_THE_BOX);
    box.record.bounds = BoxAround(box.outline);
    box.record.flags = CGameContainer::FLAG_LOCKED;
    box.record.lockDifficulty = LOCK_DIFFICULTY;
    box.items.push_back({.m_itemId = "MISC07", .m_usageCount = {12, 0, 0}});
    box.items.push_back({.m_itemId = INN_KEY, .m_flags = CItem::FLAG_IDENTIFIED});
}

GAME_TOPIC(ovk, Strongbox) {
    // A key of brass across the round.
    AddWizardSpell(sample,
                   {.spell = "SPWI985",
                    .texts = "ovk.opening_knock",
                    .level = 2,
                    .projectile = KNOCK_RING,
                    .opcode = OPCODE_KNOCK},
                   Icon()
                       .Ellipse({16, 16}, {13, 13}, Rgb(60, 50, 40))
                       .Ellipse({10, 16}, {3, 3}, BRASS)
                       .Rect({12, 15, 24, 17}, BRASS));
    AddItem(sample, "ovk", "innkey",
            Icon()
                .Line({12, 12}, {26, 26}, 3, BRASS)
                .Line({24, 24}, {20, 28}, 3, BRASS)
                .Ellipse({9, 9}, {6, 6}, BRASS)
                .Ellipse({9, 9}, {3, 3}, 0u),
            {.flags = ItemHeader::FLAG_CRITICAL, .type = ITEM_KEY});
}
