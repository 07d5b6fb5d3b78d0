// The diviner's lens (RU4LENS): a keepsake for the diviners among mages alone, whether of one class or a fighter's two,
// so that its page lists them, under the specialist's name where the plain mage is shut out.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/rules/class_table.h"
#include "world/rules/item_file.h"
#include "writers/canvas.h"

namespace {

// The texts are "ru4_lens.NAME" and "ru4_lens.NAME_about".
constexpr std::string_view TOPIC = "ru4_lens";

constexpr uint32_t GLASS = Rgb(170, 210, 230);
constexpr uint32_t BRASS = Rgb(180, 140, 60);

// Every calling but the mage's, alone or beside the fighter's.
constexpr uint32_t NOT_BY_ANY_BUT_MAGES = NOT_BY_BARD | NOT_BY_CLERIC | NOT_BY_CLERIC_MAGE | NOT_BY_CLERIC_THIEF |
                                          NOT_BY_CLERIC_RANGER | NOT_BY_FIGHTER | NOT_BY_FIGHTER_DRUID |
                                          NOT_BY_FIGHTER_CLERIC | NOT_BY_FIGHTER_MAGE_CLERIC |
                                          NOT_BY_FIGHTER_MAGE_THIEF | NOT_BY_FIGHTER_THIEF | NOT_BY_MAGE_THIEF |
                                          NOT_BY_PALADIN | NOT_BY_RANGER | NOT_BY_THIEF | NOT_BY_MONK | NOT_BY_DRUID;
// Every mage but the diviner, the plain one too.
constexpr uint32_t NOT_BY_ANY_MAGE_BUT_DIVINERS = KIT_NONE | KIT_ABJURER | KIT_CONJURER | KIT_ENCHANTER |
                                                  KIT_ILLUSIONIST | KIT_INVOKER | KIT_NECROMANCER | KIT_TRANSMUTER;

constexpr KitExclusions KitBytes(uint32_t mask) {
    return {{static_cast<uint8_t>(mask >> 24), static_cast<uint8_t>(mask >> 16), static_cast<uint8_t>(mask >> 8),
             static_cast<uint8_t>(mask)}};
}

}  // namespace

SAMPLE_TOPIC(Ru4Lens) {
    AddItem(sample, TOPIC, "ru4lens", Icon().Ellipse({16, 16}, {10, 10}, BRASS).Ellipse({16, 16}, {7, 7}, GLASS),
            {.type = ITEM_GEM,
             .notUsableBy = NOT_BY_ANY_BUT_MAGES,
             .notUsableByKits = KitBytes(NOT_BY_ANY_MAGE_BUT_DIVINERS),
             .price = 80,
             .weight = 1});
}
