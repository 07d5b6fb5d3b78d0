// The strongbox is the iron-bound crate against the inn's wall, beside the door. It stands chained: nobody can lay a
// hand on it until the innkeeper, asked to keep something for the party, slips the chain and unlocks it
// (data/dialogs/innkeep.dialog). A guest's spare draught is already inside.
#include "generator/strongbox.h"

#include <algorithm>

#include "generator/art/places.h"
#include "world/area/file/area_file.h"
#include "world/objects/container.h"
#include "world/rules/item.h"

namespace {

constexpr uint16_t CHEST = 2;
// Where one stands to open it, before it on the path.
constexpr CPoint BEFORE_THE_BOX{436, 454};

AreaFileBox BoxAround(const Outline& outline) {
    const auto [left, right] = std::ranges::minmax(outline, {}, &CPoint::x);
    const auto [top, bottom] = std::ranges::minmax(outline, {}, &CPoint::y);
    return {CAreaPoint::From({left.x, top.y}), CAreaPoint::From({right.x, bottom.y})};
}

}  // namespace

void AddStrongbox(AreaContents& village) {
    SAreaFileWrapper& box = village.containers.emplace_back();
    box.outline = OutlineOf(Village().Find(PropKind::Crate));
    box.record.name = "Strongbox";
    box.record.type = CHEST;
    box.record.position = CAreaPoint::From(BEFORE_THE_BOX);
    box.record.bounds = BoxAround(box.outline);
    box.record.flags = CGameContainer::FLAG_DISABLED | CGameContainer::FLAG_LOCKED;
    // Only his key opens it.
    box.record.lockDifficulty = TrappedObject::UNPICKABLE;
    box.items.push_back({.m_itemId = "POTION", .m_usageCount = {1, 0, 0}, .m_flags = CItem::FLAG_IDENTIFIED});
}
