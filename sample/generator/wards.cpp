// Draughts in the conjurer's barrel that ward their drinker by a count that runs out, and a wand of mending with the
// draughts that keep its prayer off, turn it back or let it through again:
// - the golem's hide: two skins of stone, each taking one blow in his place;
// - the cloak and mail: a point of warding and a point of armour, the cloak worn through first; the mail does not
//   lessen a blow, but a blow wears it through, and it takes the draught's mark off its drinker's portrait with it;
// - the mantle: a guardian mantle, which turns most unmagical blows aside;
// - the open eye: one eye, which catches the first harm dealt him and closes (rules/spells/7eyes.2da), its gleam
//   riding on him while it is open;
// - the deaf ear, the open ear and the returned prayer: the mending by its name passes him by with a word in the log,
//   is heard again, or flies back at whoever sent it.
#include <vector>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "world/visuals/visual_effect.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"

namespace {

// The texts are "wards.NAME" and "wards.NAME_about".
constexpr std::string_view TOPIC = "wards";

using Ability = Item_ability_st;
using Effect = CGameEffectBase;

constexpr uint32_t STONE = Rgb(150, 150, 140);
constexpr uint32_t STEEL = Rgb(190, 200, 215);
constexpr uint32_t MANTLE = Rgb(200, 160, 60);
constexpr uint32_t EYE = Rgb(90, 200, 220);
constexpr uint32_t WAX = Rgb(230, 220, 180);
constexpr uint32_t WATER = Rgb(90, 140, 230);
constexpr uint32_t PALE_HEART = Rgb(255, 250, 220);

constexpr int32_t WARD_SECONDS = 60;
constexpr int32_t GOLEM_SKINS = 2;
constexpr int32_t WARDING_POINTS = 1;
constexpr int32_t ARMOUR_POINTS = 1;
constexpr int32_t NO_CASTER_BONUS = 0;
constexpr int32_t MAIL_ICON = 39;  // of the portrait's marks, which the mail takes along when it is worn through

// The eye: its spell state, its row of the eyes' table, the ability it lends while it is open, and the stem of the
// pictures of its gleam (the stem, 1 or 2, and A for one eye open).
constexpr int32_t EYE_STATE = 201;
constexpr int32_t EYE_ROW = 0;
constexpr const char* EYE_ABILITY = "SPIN151";
constexpr const char* EYE_GLEAM = "WDEYE";
constexpr int32_t ONE_EYE = 1;

constexpr const char* MENDING = "SPPR101";
constexpr uint16_t MENDING_CHARGES = 5;
constexpr int32_t CAST_THROUGH_THE_USER = 1;  // the wand's user casts the spell at once, at whom it points

Item_effect_st ForTheWard(Opcode opcode, int32_t param1, int32_t param2 = 0, const char* resource = "") {
    return EffectForAWhile(ON_SELF, opcode, param1, param2, WARD_SECONDS, resource);
}

// The eye's gleam, as the little globe's shimmer: the glowworm's pulse, looping.
void AddEyeGleam(Sample& sample) {
    CVEFVidCellBase gleam;
    gleam.m_animation = "GLOWAURA";
    gleam.m_sequenceFlags = CVEFVidCellBase::SEQUENCE_DRAW | CVEFVidCellBase::SEQUENCE_LOOPING;
    gleam.m_firstSequence = 2;  // the pulse; sequences count from 1
    gleam.m_frameRate = 10;
    for (const char* half : {"1", "2"}) sample.AddResource(CString(EYE_GLEAM) + half + "a.vvc", WriteVvc(gleam));
}

void AddMendingWand(Sample& sample) {
    const Item_effect_st prayer{.opcode = OPCODE_CAST_SPELL,
                                .targetType = ON_TARGET,
                                .param2 = CAST_THROUGH_THE_USER,
                                .timing = Effect::EFFECTTYPE_PERMANENT,
                                .resource = MENDING};
    AddItem(sample, TOPIC, "mendwnd",
            Icon().Line({6, 26}, {24, 8}, 3, WAX).Ellipse({24, 8}, {4, 4}, WATER).Ellipse({23, 7}, {1, 1}, WAX),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 150, .weight = 1},
            {MagicalUse(ITEM_TARGET_CREATURE, WAND_RANGE, 1, MENDING_CHARGES, Ability::DEPLETED_STAYS, prayer)});
}

}  // namespace

SAMPLE_TOPIC(Wards) {
    AddEyeGleam(sample);
    AddMendingWand(sample);
    const int32_t deafWord = static_cast<int32_t>(sample.StrRef("wards.deaf"));

    AddPotion(sample, TOPIC, "potgolm", Flask(STONE).Rect({12, 18, 20, 24}, Shaded(STONE, -0.3f)), 120,
              {ForTheWard(OPCODE_STONE_SKINS_GOLEM, GOLEM_SKINS)});
    AddPotion(
        sample, TOPIC, "potclok", Flask(STEEL).Polygon({{16, 15}, {21, 19}, {16, 25}, {11, 19}}, MANTLE), 120,
        {ForTheWard(OPCODE_CLOAK_OF_WARDING, WARDING_POINTS, NO_CASTER_BONUS),
         ForTheWard(OPCODE_ARMOR, ARMOUR_POINTS, NO_CASTER_BONUS), ForTheWard(OPCODE_PORTRAIT_ICON, 0, MAIL_ICON)});
    AddPotion(sample, TOPIC, "potmntl", Flask(MANTLE).Ellipse({16, 20}, {5, 4}, PALE_HEART), 120,
              {ForTheWard(OPCODE_GUARDIAN_MANTLE, 0)});
    AddPotion(sample, TOPIC, "poteyes", Flask(EYE).Ellipse({16, 20}, {5, 3}, WAX).Ellipse({16, 20}, {2, 2}, 0u), 120,
              {ForTheWard(OPCODE_SEVEN_EYES, EYE_STATE, EYE_ROW, EYE_ABILITY),
               ForTheWard(OPCODE_SEVEN_EYES_RUN, ONE_EYE, 0, EYE_GLEAM)});
    AddPotion(sample, TOPIC, "potdeaf", Flask(WAX).Ellipse({16, 20}, {3, 4}, Shaded(WAX, -0.4f)), 60,
              {ForTheWard(OPCODE_IMMUNITY_SPELL, deafWord, 0, MENDING)});
    AddPotion(sample, TOPIC, "pothear", Flask(WAX).Ellipse({16, 20}, {3, 4}, WATER), 60,
              {{.opcode = OPCODE_REMOVE_SPELL_IMMUNITY,
                .targetType = ON_SELF,
                .timing = Effect::EFFECTTYPE_PERMANENT,
                .resource = MENDING}});
    AddPotion(sample, TOPIC, "potrtrn", Flask(WATER).Line({12, 22}, {20, 18}, 2, WAX), 60,
              {ForTheWard(OPCODE_BOUNCE_SPELL, 0, 0, MENDING)});
}
