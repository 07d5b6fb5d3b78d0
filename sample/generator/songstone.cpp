// An amulet in the conjurer's barrel that gives a bard's battle song a tune of its own: while he wears it, each verse
// he sings is the stone's song (SPSONG), which marks the whole party with its sign and lifts their luck for the round
// in place of the song he learnt.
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

// The texts are "songstone.NAME" and "songstone.NAME_about".
constexpr std::string_view TOPIC = "songstone";

constexpr uint32_t CORD = Rgb(120, 84, 50);
constexpr uint32_t STONE = Rgb(90, 160, 150);
constexpr uint32_t GLINT = Rgb(220, 245, 235);

constexpr const char* SONG = "SPSONG";
constexpr int32_t SONG_SIGN = 41;     // of the portrait's marks; the song that a bard learns marks with 40
constexpr int32_t VERSE_SECONDS = 6;  // a round: the next verse renews it
constexpr int32_t LUCK = 1;

Item_effect_st OnTheParty(uint16_t opcode, int32_t param1, int32_t param2) {
    return EffectForAWhile(CGameEffectBase::TARGET_PARTY, opcode, param1, param2, VERSE_SECONDS);
}

void AddSong(Sample& sample) {
    const CString picture = CString(SONG) + "B";
    AddIcon(sample, picture, Icon().Ellipse({16, 16}, {11, 11}, STONE).Ellipse({13, 12}, {3, 3}, GLINT));
    sample.AddResource(
        CString(SONG) + ".spl",
        WriteSpell({.name = sample.StrRef("songstone.song"),
                    .type = SpellHeader::TYPE_INNATE,
                    .level = 1,
                    .icon = picture,
                    .description = sample.StrRef("songstone.song_about")},
                   {{{.location = Spell_ability_st::LOCATION_INNATE,
                      .icon = picture,
                      .targetType = ITEM_TARGET_USER,
                      .minCasterLevel = 1,
                      .projectile = PROJECTILE_INSTANT},
                     {OnTheParty(OPCODE_PORTRAIT_ICON, 0, SONG_SIGN), OnTheParty(OPCODE_LUCK, LUCK, 0)}}}));
}

}  // namespace

SAMPLE_TOPIC(Songstone) {
    AddSong(sample);
    AddItem(sample, TOPIC, "amsong",
            Icon()
                .Line({8, 4}, {16, 18}, 1, CORD)
                .Line({24, 4}, {16, 18}, 1, CORD)
                .Ellipse({16, 22}, {6, 7}, STONE)
                .Ellipse({14, 20}, {2, 2}, GLINT),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_AMULET, .price = 700}, {},
            {{.opcode = OPCODE_BARD_SONG,
              .targetType = ON_SELF,
              .timing = CGameEffectBase::EFFECTTYPE_EQUIPED,
              .resource = SONG}});
}
