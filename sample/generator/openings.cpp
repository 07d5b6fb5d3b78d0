// Two scrolls in the conjurer's barrel that are read at a door or a container, not at a creature: the one of the
// opened way slips its lock (and a door that it frees swings open), and the one of the hidden snare shows the trap
// that it holds, if any, as a search would find it.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

constexpr std::string_view TOPIC = "openings";

using Ability = Item_ability_st;

constexpr uint32_t BRASS = Rgb(196, 160, 60);
constexpr uint32_t SLATE = Rgb(70, 90, 120);

constexpr uint16_t READING_RANGE = 20;

void AddReadAtThings(Sample& sample, const CString& name, uint16_t opcode, const Canvas& icon) {
    const Item_effect_st effect{
        .opcode = opcode, .targetType = ON_TARGET, .timing = CGameEffectBase::EFFECTTYPE_PERMANENT};
    AddItem(sample, TOPIC, name, icon,
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 150, .maxStack = 5, .weight = 1},
            {MagicalUse(ITEM_TARGET_CREATURE, READING_RANGE, 2, 1, Ability::DEPLETED_VANISHES, effect)});
}

}  // namespace

SAMPLE_TOPIC(Openings) {
    // A key of brass across the sheet.
    AddReadAtThings(sample, "scknock", OPCODE_KNOCK,
                    RolledScroll().Ellipse({12, 16}, {3, 3}, BRASS).Rect({14, 15, 22, 17}, BRASS));
    // A wire drawn taut between two pegs.
    AddReadAtThings(
        sample, "scsnare", OPCODE_DETECT_TRAPS,
        RolledScroll().Rect({10, 14, 12, 20}, SLATE).Rect({20, 14, 22, 20}, SLATE).Line({12, 15}, {20, 15}, 1, SLATE));
}
