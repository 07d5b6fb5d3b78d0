// Magic that makes one creature out of another: three scrolls that set a likeness of the reader beside him (a decoy
// while he slips away unseen, a projected image, a simulacrum of half his strength), the spells that each likeness
// casts at itself as it comes, a draught that gives the drinker a giant rat's body, and a wand that puts a hare in the
// place of whom it points at.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr std::string_view TOPIC = "likenesses";

using Ability = Item_ability_st;

constexpr uint32_t WOOD = Rgb(140, 96, 52);
constexpr uint32_t LINEN = Rgb(230, 222, 200);
constexpr uint32_t SILVER = Rgb(180, 190, 210);
constexpr uint32_t FUR = Rgb(120, 96, 70);
constexpr uint32_t MOSS = Rgb(90, 130, 60);

// The likenesses, by the copy's mode.
constexpr int32_t DECOY = 1;
constexpr int32_t PROJECTED_IMAGE = 2;
constexpr int32_t SIMULACRUM = 3;
constexpr int32_t LIKENESS_SECONDS = 60;
// How see-through the image and the simulacrum are, of 255.
constexpr int32_t IMAGE_TRANSLUCENCY = 140;
constexpr int32_t SIMULACRUM_TRANSLUCENCY = 60;

constexpr int32_t FULL_SHAPE = 0;
constexpr int32_t SHAPE_SECONDS = 60;
constexpr int32_t THE_OLD_ONE_GOES = 0;  // of the replacement: it is taken away, neither killed nor left
constexpr uint16_t CHANGELING_CHARGES = 3;

// A wand whose bolt fells all but the hardiest at a stroke: a decoy, made twice as hard to fell as its master, too.
constexpr int32_t UNMAKING_DAMAGE = 250;
constexpr uint16_t UNMAKING_CHARGES = 2;
constexpr uint32_t BONE = Rgb(225, 220, 200);

ItemAbilityPlan Use(uint8_t target, uint16_t charges, uint16_t depletion, Item_effect_st effect) {
    return MagicalUse(target, WAND_RANGE, 2, charges, depletion, effect);
}

Canvas Parchment(uint32_t mark) {
    return RolledScroll().Ellipse({13, 16}, {3, 5}, mark).Ellipse({20, 16}, {3, 5}, mark);
}

void AddLikenessScroll(Sample& sample, const CString& name, int32_t mode, uint32_t mark) {
    const Item_effect_st likeness{.opcode = OPCODE_COPY_SELF,
                                  .targetType = ON_SELF,
                                  .param2 = mode,
                                  .timing = CGameEffectBase::EFFECTTYPE_TIME,
                                  .duration = LIKENESS_SECONDS};
    AddItem(sample, TOPIC, name, Parchment(mark),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 250, .maxStack = 5, .weight = 1},
            {Use(ITEM_TARGET_USER, 1, Ability::DEPLETED_VANISHES, likeness)});
}

// What a likeness casts at itself as it comes: the decoy shimmers, the image and the simulacrum are see-through.
void AddLikenessSpell(Sample& sample, const CString& name, Item_effect_st look) {
    const CString text = "likenesses." + name;
    look.targetType = ON_TARGET;
    look.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    const SpellAbilityPlan cast{{.location = Spell_ability_st::LOCATION_INNATE,
                                 .targetType = ITEM_TARGET_USER,
                                 .minCasterLevel = 1,
                                 .projectile = PROJECTILE_INSTANT},
                                {look}};
    sample.AddResource(name + ".spl", WriteSpell({.name = sample.StrRef(text),
                                                  .type = SpellHeader::TYPE_INNATE,
                                                  .level = 1,
                                                  .description = sample.StrRef(text + "_about")},
                                                 {cast}));
}

}  // namespace

SAMPLE_TOPIC(Likenesses) {
    AddLikenessScroll(sample, "scdecoy", DECOY, ICON_INK);
    AddLikenessScroll(sample, "scimage", PROJECTED_IMAGE, SILVER);
    AddLikenessScroll(sample, "scsimul", SIMULACRUM, MOSS);
    AddLikenessSpell(sample, "MISLEAD", {.opcode = OPCODE_BLUR});
    AddLikenessSpell(sample, "PROJIMAG", {.opcode = OPCODE_TRANSLUCENT, .param1 = IMAGE_TRANSLUCENCY});
    AddLikenessSpell(sample, "SIMULACR", {.opcode = OPCODE_TRANSLUCENT, .param1 = SIMULACRUM_TRANSLUCENCY});

    AddItem(sample, TOPIC, "potbrut", Flask(FUR),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_POTION, .price = 80, .maxStack = 10, .weight = 1},
            {Use(ITEM_TARGET_USER, 1, Ability::DEPLETED_VANISHES,
                 {.opcode = OPCODE_POLYMORPH,
                  .targetType = ON_SELF,
                  .param2 = FULL_SHAPE,
                  .timing = CGameEffectBase::EFFECTTYPE_TIME,
                  .duration = SHAPE_SECONDS,
                  .resource = "GIANTRAT"})});
    AddItem(sample, TOPIC, "chngwnd", Icon().Line({6, 26}, {22, 10}, 3, WOOD).Ellipse({24, 8}, {4, 3}, FUR),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 400, .weight = 1},
            {Use(ITEM_TARGET_CREATURE, CHANGELING_CHARGES, Ability::DEPLETED_STAYS,
                 {.opcode = OPCODE_REPLACE_SELF,
                  .targetType = ON_TARGET,
                  .param2 = THE_OLD_ONE_GOES,
                  .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                  .resource = "HARE"})});

    AddItem(sample, TOPIC, "unmkwnd", Icon().Line({6, 26}, {22, 10}, 3, BONE).Ellipse({24, 8}, {4, 3}, ICON_INK),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_WAND, .price = 900, .weight = 1},
            {Use(ITEM_TARGET_CREATURE, UNMAKING_CHARGES, Ability::DEPLETED_STAYS,
                 {.opcode = OPCODE_DAMAGE,
                  .targetType = ON_TARGET,
                  .param1 = UNMAKING_DAMAGE,
                  .timing = CGameEffectBase::EFFECTTYPE_PERMANENT})});
}
