// Draughts in the conjurer's barrel that forbid their drinker things of his kit for twenty seconds:
// - the bare head: he cannot put on an iron cap, nor any shield;
// - the fast: he cannot drink a draught.
// Each ban of what may be worn has its own word, which the inventory shows when it refuses the item.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item_file.h"
#include "writers/canvas.h"

namespace {

// The texts are "bans.NAME" and "bans.NAME_about".
constexpr std::string_view TOPIC = "bans";

using Effect = CGameEffectBase;

constexpr uint32_t ASH = Rgb(170, 160, 150);
constexpr uint32_t IRON = Rgb(90, 96, 104);
constexpr uint32_t BREAD = Rgb(200, 160, 100);

constexpr int32_t BANNED_SECONDS = 20;
// Which list the ban is on: of what may not be put on, or of what may not be used.
constexpr int32_t NOT_TO_BE_WORN = 0;
constexpr int32_t NOT_TO_BE_USED = 1;

Item_effect_st Ban(Opcode opcode, int32_t param1, int32_t param2, int32_t special, const char* resource = "") {
    Item_effect_st effect = EffectForAWhile(ON_SELF, opcode, param1, param2, BANNED_SECONDS, resource);
    effect.special = special;
    return effect;
}

}  // namespace

SAMPLE_TOPIC(Bans) {
    const auto said = [&](const char* name) { return static_cast<int32_t>(sample.StrRef(CString("bans.") + name)); };
    // The item type ban gives its word in m_special, the item ban in m_param1.
    AddPotion(sample, TOPIC, "potbare",
              Flask(ASH).Polygon({{11, 22}, {16, 15}, {21, 22}}, IRON).Line({10, 14}, {22, 26}, 2, Shaded(ASH, -0.5f)),
              60,
              {Ban(OPCODE_RESTRICT_EQUIP_ITEM, said("no_helmet"), NOT_TO_BE_WORN, 0, "HELMET"),
               Ban(OPCODE_RESTRICT_EQUIP_ITEM_TYPE, ITEM_SHIELD, NOT_TO_BE_WORN, said("no_shield"))});
    AddPotion(sample, TOPIC, "potfast",
              Flask(BREAD).Rect({13, 18, 19, 23}, Shaded(BREAD, -0.4f)).Line({10, 14}, {22, 26}, 2, IRON), 60,
              {Ban(OPCODE_RESTRICT_EQUIP_ITEM_TYPE, ITEM_POTION, NOT_TO_BE_USED, said("no_draught"))});
}
