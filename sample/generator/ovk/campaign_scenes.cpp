// The spell scenes that a play test casts: Celestial Host, Meteor Storm Bombardment, Bladestorm, Conflagration, the
// word that kills and the ice knife as wizard's spells, with the pictures of their scenes, a sturdy foe to bear the
// brunt of them, and a guard whom the knife misses.
// The scenes' movies are left out, as an installation may leave them out.
#include "generator/art/figures.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/creature_writers.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr int ICON_SIDE = 32;
constexpr uint32_t INK = Rgb(30, 22, 18);
constexpr uint32_t GOLD = Rgb(250, 214, 90);
constexpr uint32_t PEARL = Rgb(240, 236, 255);
constexpr uint32_t SKY = Rgb(120, 170, 255);
constexpr uint32_t EMBER = Rgb(250, 110, 40);

constexpr uint8_t AT_CREATURE = 1;
constexpr uint8_t ON_TARGET = 2;
constexpr uint16_t CELESTIAL_HOST = 254;
constexpr uint16_t METEOR_STORM = 249;
constexpr uint16_t BLADESTORM = 232;
constexpr uint16_t POWER_WORD_KILL = 265;
constexpr uint16_t CONFLAGRATION = 270;
constexpr uint16_t ICE_KNIFE = 221;
constexpr uint32_t ICE = Rgb(150, 220, 255);
constexpr int KNIFE_DIRECTIONS = 9;  // sixteen, the western ones mirrored
// The scenes that strike at a frame of their own picture need pictures as long as that.
constexpr int LONG_PICTURE = 60;  // frames
constexpr uint16_t RANGE = 40;
constexpr uint16_t CASTING_TIME = 1;
constexpr int32_t SMITTEN = 24;  // hit points: each blow shows as the foe looks worse

constexpr uint8_t EA_ENEMY = 255;
constexpr uint8_t PERSON = 1;
constexpr int16_t GUARD_ARMOR_CLASS = -20;
constexpr int32_t FOE_HIT_POINTS = 110;  // few enough for the word that kills to reach

// A round glow with a bright core, swelling over its frames, in three parts for the pictures that open, loop and
// close, or in one for each direction that a picture turns to.
Bytes Glow(uint32_t color, int side, int frames, int sequences = 3) {
    AnimationArt art;
    for (int part = 0; part < sequences; ++part) {
        std::vector<ArtFrame> sequence;
        for (int i = 0; i < frames; ++i) {
            const int r = side / 4 + (side / 4) * (i + 1) / frames;
            Canvas picture(side, side);
            picture.Ellipse({side / 2, side / 2}, {r, r * 3 / 4}, color)
                .Ellipse({side / 2, side / 2}, {r / 3, r / 4}, PEARL);
            sequence.push_back({picture, {side / 2, side / 2}});
        }
        art.AddSequence(sequence);
    }
    return WriteBam(art);
}

// A wizard's spell of the ninth level whose projectile is the scene, and whose effect smites each foe it reaches.
void AddSceneSpell(Sample& sample, const char* spell, const char* text, uint16_t projectile, uint32_t color) {
    const CString icon = CString(spell) + "B";
    const ArtFrame frame{Canvas(ICON_SIDE, ICON_SIDE).Ellipse({16, 16}, {13, 13}, color).Outline(INK), {16, 16}};
    sample.AddResource(icon + ".bam", WriteBam({.frames = {frame}, .sequences = {{0}, {0}}}));
    const SpellAbilityPlan ability{{.location = Spell_ability_st::LOCATION_SPELL,
                                    .icon = icon,
                                    .targetType = AT_CREATURE,
                                    .range = RANGE,
                                    .minCasterLevel = 1,
                                    .castingSpeed = CASTING_TIME,
                                    .projectile = projectile},
                                   {{.opcode = OPCODE_DAMAGE,
                                     .targetType = ON_TARGET,
                                     .param1 = SMITTEN,
                                     .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}}};
    const CString strings = CString("ovk.") + text;
    sample.AddResource(ToLower(spell) + ".spl", WriteSpell({.name = sample.StrRef(strings),
                                                            .type = SpellHeader::TYPE_WIZARD,
                                                            .level = 9,
                                                            .icon = icon,
                                                            .description = sample.StrRef(strings + "_about")},
                                                           {ability}));
}

}  // namespace

GAME_TOPIC(ovk, SceneSpells) {
    // The scene's pictures: each plays long enough to be seen in a screenshot.
    const std::pair<const char*, uint32_t> pictures[] = {
        {"S091GATE", GOLD},  {"S091DEVA", PEARL}, {"S091DVAT", PEARL}, {"S091PHNX", EMBER},
        {"S091HTCH", GOLD},  {"S091ASUN", EMBER}, {"S091APPR", SKY},   {"S091GRLY", GOLD},
        {"S091ARRS", PEARL}, {"S091BLST", SKY},   {"S091RAIL", PEARL}, {"S091SMHT", GOLD},
    };
    for (const auto& [name, color] : pictures) sample.AddResource(CString(name) + ".bam", Glow(color, 96, 24));

    // Meteor Storm Bombardment's beam, its meteors and the small blasts where they strike.
    const std::pair<const char*, uint32_t> meteors[] = {{"S061BEAM", SKY}, {"S061ROCK", EMBER}, {"S061SMLB", GOLD}};
    for (const auto& [name, color] : meteors) sample.AddResource(CString(name) + ".bam", Glow(color, 64, 12));
    AddSceneSpell(sample, "SPWI918", "meteor_storm", METEOR_STORM, EMBER);

    // Bladestorm, the word that kills and Conflagration.
    const std::pair<const char*, uint32_t> more[] = {
        {"S057BACK", SKY},  {"S057BLAD", PEARL}, {"S057FLSH", GOLD},  {"S099BLAD", PEARL},
        {"S034DSPR", GOLD}, {"S092CONF", EMBER}, {"A010SPIN", EMBER},
    };
    for (const auto& [name, color] : more) sample.AddResource(CString(name) + ".bam", Glow(color, 96, LONG_PICTURE));
    AddSceneSpell(sample, "SPWI915", "bladestorm", BLADESTORM, PEARL);
    AddSceneSpell(sample, "SPWI916", "conflagration", CONFLAGRATION, EMBER);
    AddSceneSpell(sample, "SPWI917", "power_word_kill", POWER_WORD_KILL, INK);

    // The ice knife, its trail, the cold where it strikes, and the water it melts to.
    const std::pair<const char*, uint32_t> knife[] = {
        {"S025PROJ", ICE}, {"S025PTRZ", ICE}, {"S025COLD", PEARL}, {"S025MELT", ICE}};
    for (const auto& [name, color] : knife) {
        sample.AddResource(CString(name) + ".bam", Glow(color, 48, LONG_PICTURE, KNIFE_DIRECTIONS));
    }
    AddSceneSpell(sample, "SPWI207", "ice_knife", ICE_KNIFE, ICE);

    AddSceneSpell(sample, "SPWI919", "celestial_host", CELESTIAL_HOST, GOLD);

    CreatureFilePlan foe;
    foe.name = foe.shortName = sample.StrRef("ovk.host_foe");
    foe.hitPoints = foe.maxHitPoints = FOE_HIT_POINTS;
    foe.animationId = ANIMATION_BRUTE;
    foe.abilities = {16, 0, 8, 8, 16, 16, 8};
    foe.allegiance = EA_ENEMY;
    foe.general = PERSON;
    foe.scriptName = "OVKFOE";
    sample.AddResource("ovkfoe.cre", WriteCreature(foe));

    // One so well armoured that only the luckiest throw reaches him.
    CreatureFilePlan guard = foe;
    guard.name = guard.shortName = sample.StrRef("ovk.guard");
    guard.naturalArmorClass = guard.armorClass = GUARD_ARMOR_CLASS;
    guard.scriptName = "OVKGUARD";
    sample.AddResource("ovkguard.cre", WriteCreature(guard));
}
