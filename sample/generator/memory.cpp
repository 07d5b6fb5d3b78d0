// Two draughts in the conjurer's barrel for a mage's memory: the draught of forgetting wipes the highest of the spells
// she has ready from her mind, and the draught of recollection brings the highest of those she has spent back.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

// The texts are "memory.NAME" and "memory.NAME_about".
constexpr std::string_view TOPIC = "memory";

using Effect = CGameEffectBase;

constexpr uint32_t FOG = Rgb(170, 176, 186);
constexpr uint32_t SILVER = Rgb(220, 226, 236);
constexpr uint32_t INDIGO = Rgb(60, 50, 140);

constexpr int32_t SPELLS_FORGOTTEN = 1;
constexpr int32_t EVERY_MAGE_LEVEL = 9;  // the highest searched for a spent spell
constexpr int32_t MAGE_SPELLS = 0;

}  // namespace

SAMPLE_TOPIC(Memory) {
    AddPotion(sample, TOPIC, "potforg", Flask(FOG).Ellipse({16, 21}, {5, 3}, SILVER), 30,
              {{.opcode = OPCODE_REMOVE_RANDOM_SPELL,
                .targetType = ON_SELF,
                .param1 = SPELLS_FORGOTTEN,
                .timing = Effect::EFFECTTYPE_PERMANENT}});
    AddPotion(sample, TOPIC, "potrecl",
              Flask(INDIGO).Ellipse({16, 21}, {2, 2}, SILVER).Ellipse({19, 18}, {1, 1}, SILVER), 250,
              {{.opcode = OPCODE_REMEMORIZE_SPELL,
                .targetType = ON_SELF,
                .param1 = EVERY_MAGE_LEVEL,
                .param2 = MAGE_SPELLS,
                .timing = Effect::EFFECTTYPE_PERMANENT}});
}
