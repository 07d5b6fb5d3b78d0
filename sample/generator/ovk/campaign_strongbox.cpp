// The iron-bound crate against the inn's wall, in the campaign's start area, stands locked, by a lock that a pick could
// turn, with a keeper's coins inside. The wizard's knock, cast at it, rings out over what stands about it and slips the
// lock, showing it for a moment; in the campaign it leaves the lid shut, for whoever cast it to lift.
#include "generator/ovk/campaign_strongbox.h"

#include <algorithm>

#include "generator/art/places.h"
#include "generator/item_icons.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/effects/opcodes.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "writers/canvas.h"

namespace {

constexpr uint16_t CHEST = 2;
constexpr CPoint BEFORE_THE_BOX{436, 454};  // on the path, where one stands to open it
constexpr uint16_t LOCK_DIFFICULTY = 50;    // percent
constexpr uint32_t BRASS = Rgb(196, 160, 60);
// The campaign's knock, whose ring reaches locks as well as creatures.
constexpr uint16_t KNOCK_RING = 236;

AreaFileBox BoxAround(const Outline& outline) {
    const auto [left, right] = std::ranges::minmax(outline, {}, &CPoint::x);
    const auto [top, bottom] = std::ranges::minmax(outline, {}, &CPoint::y);
    return {CAreaPoint::From({left.x, top.y}), CAreaPoint::From({right.x, bottom.y})};
}

}  // namespace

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
}
