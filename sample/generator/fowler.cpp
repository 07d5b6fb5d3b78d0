// Maud the fowler's creature file and her dove's, and the sack of grain at her feet. Where she sends the dove, straight
// over the pond or free about the sky, is in data/dialogs/fowler.dialog and data/scripts/dove.baf; how she answers for
// the dove, and strolls along the shore, in data/scripts/fowler.baf.
#include "generator/fowler.h"

#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/ground_pile.h"
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "generator/village_man.h"
#include "world/area/file/area_file.h"
#include "world/rules/item.h"
#include "writers/creature_writers.h"

namespace {

// On the pond's north shore, east of Old Hob; her dove sits at the water's edge, facing south over it, so that a
// flight straight ahead crosses the pond to its far shore.
constexpr CPoint EAST_OF_HOB{1040, 630};
constexpr CPoint AT_THE_WATERS_EDGE{1070, 640};
constexpr uint16_t FACING_SOUTH = 0;

// The crossroads' crow, in white.
constexpr uint16_t ANIMATION_BIRD = 0xD300;

// What she says when a stranger's hand comes near, in the dove's sound set.
constexpr size_t SOUND_SLOT_MISCELLANEOUS = 30;

// Her sack of grain lies on the ground west of her, a few handfuls in it.
constexpr CPoint AT_MAUDS_FEET{1012, 626};
constexpr uint16_t HANDFULS = 5;
constexpr uint32_t GRAIN = Rgb(214, 184, 110);
constexpr uint32_t SACKING = Rgb(150, 120, 80);

}  // namespace

const Resident& Fowler() {
    static const Resident maud = {"fowler", EAST_OF_HOB, 6};
    return maud;
}

const Resident& Dove() {
    static const Resident dove = {"dove", AT_THE_WATERS_EDGE, FACING_SOUTH};
    return dove;
}

SAMPLE_TOPIC(Fowler) {
    CreatureFilePlan maud = VillageMan(sample.StrRef("fowler.name"), 6, "fowler");
    maud.gender = maud.sex = FEMALE;
    maud.scripts[DEFAULT_SCRIPT] = "fowler";
    maud.colors = {DYE_STEEL, DYE_BROWN, DYE_LINEN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_GINGER};
    sample.AddResource("fowler.cre", WriteCreature(maud));

    CreatureFilePlan dove;
    dove.name = dove.shortName = sample.StrRef("fowler.dove");
    dove.hitPoints = 2;
    dove.maxHitPoints = 2;
    dove.animationId = ANIMATION_BIRD;
    dove.colors = {DYE_WHITE, DYE_WHITE, DYE_WHITE, DYE_WHITE, DYE_RED, DYE_WHITE, DYE_WHITE};
    dove.abilities = {3, 0, 6, 2, 12, 6, 6};
    dove.allegiance = EA_NEUTRAL;
    dove.general = BEAST;
    dove.race = NO_RACE;
    dove.scriptName = "dove";
    dove.scripts[DEFAULT_SCRIPT] = "dove";
    dove.soundSet[SOUND_SLOT_MISCELLANEOUS] = sample.StrRef("fowler.coo");
    sample.AddResource("dove.cre", WriteCreature(dove));

    AddItem(sample, "fowler", "grain",
            Icon()
                .Ellipse({16, 20}, {11, 8}, SACKING)
                .Ellipse({12, 14}, {2, 2}, GRAIN)
                .Ellipse({17, 12}, {2, 2}, GRAIN)
                .Ellipse({21, 15}, {2, 2}, GRAIN),
            {.type = ITEM_MISC, .price = 1, .maxStack = 20, .weight = 0});
}

void AddFowlersSack(AreaContents& village) {
    SAreaFileWrapper& sack = village.containers.emplace_back(GroundPile("Sack", AT_MAUDS_FEET, {16, 12}));
    sack.items.push_back({.m_itemId = "GRAIN", .m_usageCount = {HANDFULS, 0, 0}, .m_flags = CItem::FLAG_IDENTIFIED});
}
