// The spell scenes and spell missiles that the play tests cast: Celestial Host, Meteor Storm Bombardment, Bladestorm,
// Conflagration, the word that kills, the ice knife and every other of the campaign's, as wizard's spells, with the
// pictures of their scenes, a sturdy foe to bear the brunt of them, one of the walking dead, a friend to strengthen,
// and a guard whom the knife misses.
// The scenes' movies are left out, as an installation may leave them out.
#include <algorithm>

#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/item_icons.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/creature_writers.h"
#include "writers/image_writers.h"

namespace {

constexpr uint32_t INK = Rgb(30, 22, 18);
constexpr uint32_t GOLD = Rgb(250, 214, 90);
constexpr uint32_t PEARL = Rgb(240, 236, 255);
constexpr uint32_t SKY = Rgb(120, 170, 255);
constexpr uint32_t EMBER = Rgb(250, 110, 40);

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
constexpr int32_t SMITTEN = 24;   // hit points: each blow shows as the foe looks worse

constexpr uint8_t EA_ALLY = 4;
constexpr int16_t GUARD_ARMOR_CLASS = -20;
constexpr int32_t FOE_HIT_POINTS = 110;    // few enough for the word that kills to reach
constexpr int32_t GIANT_HIT_POINTS = 600;  // enough for a rain of meteors, each a blow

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

// What a spell of the second half does to whom it reaches: a blow for a foe, a mending for an ally, for the blows and
// the strengthening to show on them.
enum class Reaches { FOE, ALLY };
constexpr int32_t MENDED = 24;  // hit points
constexpr uint8_t HEAL_OUTRIGHT = 0;

// A wizard's spell of the ninth level, unless another is given, whose projectile is the scene, and whose effect smites
// each foe it reaches, or mends each ally.
void AddSceneSpell(Sample& sample, const char* spell, const char* text, uint16_t projectile, uint32_t color,
                   Reaches reaches = Reaches::FOE, uint16_t level = 9, uint16_t aura = 0) {
    AddWizardSpell(sample,
                   {.spell = spell,
                    .texts = CString("ovk.") + text,
                    .level = level,
                    .projectile = projectile,
                    .opcode = reaches == Reaches::FOE ? OPCODE_DAMAGE : OPCODE_HEAL,
                    .param1 = reaches == Reaches::FOE ? SMITTEN : MENDED,
                    .param2 = HEAL_OUTRIGHT,
                    .castingAnimation = aura},
                   Icon().Ellipse({16, 16}, {13, 13}, color));
}

// The scenes and spell missiles of the campaign beyond the six above, each on a spell of its own: the spells that
// strengthen mend the ally they strengthen, so that they show on him; the rest smite a foe. The force missiles, the
// missile of patience and the strength spells have the names under which the engine knows them: the further shots of
// the first two go by the name of the spell readied.
struct SecondHalfSpell {
    const char* spell;
    const char* text;
    uint16_t projectile;
    uint32_t color;
    Reaches reaches = Reaches::FOE;
    uint16_t level = 9;
    uint16_t aura = 0;  // its casting animation, of the campaign's auras of the schools
};

// The aura of a school about a caster, by its spell's casting animation, which no other picture of the sample shares:
// a ring of spring green, that brightens the ground it is drawn over.
constexpr uint16_t ALTERATION_AURA = 36;
constexpr const char* AURA_PICTURES[] = {"a002aalt"};
constexpr uint32_t SPRING_GREEN = Rgb(0, 255, 170);

constexpr uint32_t VENOM = Rgb(90, 200, 70);
constexpr uint32_t SHADOW = Rgb(130, 60, 170);

constexpr SecondHalfSpell SECOND_HALF_SPELLS[] = {
    {"SPWI920", "adder", 39, VENOM},
    {"SPWI921", "chromatic_orb", 279, GOLD},
    {"SPWI922", "swarm_curse", 218, SHADOW},
    {"SPWI211", "strength", 223, EMBER, Reaches::ALLY, 2},
    {"SPWI219", "power_of_one", 287, GOLD, Reaches::ALLY, 2},
    {"SPWI406", "improved_strength", 228, EMBER, Reaches::ALLY, 4},
    {"SPWI405", "force_missile", 227, SKY, Reaches::FOE, 4},
    {"SPWI410", "force_grenade", 281, VENOM, Reaches::FOE, 4},
    {"SPWI923", "cloud_kill", 230, VENOM},
    {"SPWI924", "howl", 231, SHADOW},
    {"SPWI925", "elysium_fires", 233, EMBER},
    {"SPWI926", "elysium_tears", 239, SKY},
    {"SPWI927", "abyssal_fury", 234, SHADOW},
    {"SPWI928", "blacksphere", 301, INK},
    {"SPWI929", "hold_undead", 237, PEARL},
    {"SPWI113", "missile_of_patience", 238, GOLD, Reaches::FOE, 1},
    {"SPWI931", "axe_of_vossmir", 241, EMBER},
    {"SPWI932", "rune_of_vossmir", 300, EMBER},
    {"SPWI933", "desert_hell", 244, GOLD},
    {"SPWI934", "fire_and_ice", 245, EMBER},
    {"SPWI935", "stygian_ice_storm", 248, ICE},
    {"SPWI936", "chain_lightning_storm", 246, SKY},
    {"SPWI937", "death_bolt", 250, INK},
    {"SPWI938", "vuzar_fury", 251, EMBER},
    {"SPWI939", "power_word_blind", 252, PEARL},
    {"SPWI940", "gearwork_cannon", 253, GOLD},
    {"SPWI941", "spiritual_hammer", 260, SKY},
    {"SPWI942", "call_lightning", 261, SKY},
    {"SPWI943", "vampiric_touch", 263, SHADOW},
    {"SPWI944", "globe", 266, GOLD, Reaches::ALLY},
    {"SPWI945", "embalming", 289, INK},
    // The kiss that the campaign's own heroine gives, a touch that rolls to hit with a bonus of its own.
    {"WO4KISS", "wo4_zezars_kiss", 288, SHADOW},
    {"SPWI946", "litany_of_curses", 204, SHADOW},
    {"SPWI947", "shroud_of_shadows", 229, SHADOW, Reaches::ALLY},
    {"SPWI948", "scorcher", 191, EMBER},
    {"SPWI949", "shattering_burst", 42, PEARL, Reaches::FOE, 9, ALTERATION_AURA},
    // Its shadow lends a soul the tongue to answer, and mends nobody; whom it cannot open to talk, it fizzles at.
    {"BOSPEAK", "bo_speak_with_dead", 205, SHADOW, Reaches::ALLY, 3},
};

constexpr const char* SECOND_HALF_PICTURES[] = {
    "S019HEAD", "S019BSEG", "S006CMBO", "S006SPLS", "S030SWPR", "S030SWEX", "S046ISTM", "S045FMSL",
    "FRBLGREN", "S056CKLL", "S055PSKL", "S055CAST", "S095PROJ", "S095FHIT", "S070BOMB", "S070BOOM",
    "S077CRVS", "S077BARM", "S077SCRT", "S077SPT2", "S037HOLD", "S041WAVE", "S041CAST", "S113SLNG",
    "S113BOWF", "S113BWAR", "S113BLAP", "S113BLFR", "S113SLBL", "S113SMOK", "S113BLAR", "S113BLDP",
    "S031AXST", "S031GRRN", "S031LSRN", "S914RUNE", "S914BGBL", "S914HGBL", "S055DSRT", "EF01TPRT",
    "S056FRBL", "S056ITRL", "S056FTRL", "S056ICBL", "S056ICBM", "S056FEXP", "S075WDSH", "S064HGLT",
    "S064BGLT", "S064UPLT", "S064LORT", "S083BOLT", "S083BGCL", "S083FLSH", "S083CLDS", "S084IGHD",
    "S085PWBD", "S062GLOB", "S087BLST", "SP24SPHM", "SP31CLLT", "SE10FIZZ", "S048CRTR", "S048SPHR",
};
constexpr int SECOND_HALF_FRAMES = 40;
constexpr const char* SPEAKING_SHADOW = "S003SHDW";
// The pictures at a frame of which, beyond the others' length, their scene strikes or sounds: the spiritual hammer's,
// the axe's and the globe's.
constexpr std::pair<const char*, int> SECOND_HALF_LONGER[] = {{"SP24SPHM", 80}, {"S031AXST", 80}, {"S062GLOB", 64}};
// The pictures that turn to face where they fly, or their target.
constexpr const char* SECOND_HALF_TURNING[] = {"S019HEAD", "S045FMSL", "S030SWPR", "S113SLNG", "S113BOWF", "S113BLAP",
                                               "S113BLAR", "S113BLDP", "S055PSKL", "S083BOLT", "S085PWBD", "S048CRTR"};

// Each picture its own colour of the few, so that two of a scene tell apart.
uint32_t PictureColor(const char* name) {
    constexpr uint32_t COLORS[] = {GOLD, PEARL, SKY, EMBER, ICE, VENOM, SHADOW};
    uint32_t sum = 0;
    for (const char* c = name; *c; ++c) sum += static_cast<unsigned char>(*c);
    return COLORS[sum % std::size(COLORS)];
}

// Its texts are "ovk.TEXT", and its file is named for its script name.
void AddCreature(Sample& sample, CreatureFilePlan plan, const char* text, const char* scriptName) {
    plan.name = plan.shortName = sample.StrRef(CString("ovk.") + text);
    plan.scriptName = scriptName;
    sample.AddResource(ToLower(scriptName) + ".cre", WriteCreature(plan));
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

    // The other scenes and missiles, each with every picture it asks for by name. A picture that flies or faces has
    // a sequence for each direction; the others open, loop and close, as a portal or a globe does.
    for (const char* name : SECOND_HALF_PICTURES) {
        const bool turns = std::ranges::find_if(SECOND_HALF_TURNING, [&](const char* other) {
                               return CString(other) == name;
                           }) != std::end(SECOND_HALF_TURNING);
        const auto* longer =
            std::ranges::find_if(SECOND_HALF_LONGER, [&](const auto& row) { return CString(row.first) == name; });
        const int frames = longer != std::end(SECOND_HALF_LONGER) ? longer->second : SECOND_HALF_FRAMES;
        sample.AddResource(CString(name) + ".bam", Glow(PictureColor(name), 64, frames, turns ? KNIFE_DIRECTIONS : 3));
    }
    // The shadow of speaking with the dead, which turns as it spirals in.
    sample.AddResource(CString(SPEAKING_SHADOW) + ".bam",
                       Glow(PictureColor(SPEAKING_SHADOW), 64, SECOND_HALF_FRAMES, KNIFE_DIRECTIONS));
    for (const char* aura : AURA_PICTURES) sample.AddResource(CString(aura) + ".bam", Glow(SPRING_GREEN, 96, 24));
    for (const SecondHalfSpell& spell : SECOND_HALF_SPELLS) {
        AddSceneSpell(sample, spell.spell, spell.text, spell.projectile, spell.color, spell.reaches, spell.level,
                      spell.aura);
    }

    CreatureFilePlan foe;
    foe.hitPoints = foe.maxHitPoints = FOE_HIT_POINTS;
    foe.animationId = ANIMATION_BRUTE;
    foe.abilities = {16, 0, 8, 8, 16, 16, 8};
    foe.allegiance = EA_ENEMY;
    foe.general = PERSON;
    // A man, for the laughter that reaches only men.
    foe.gender = foe.sex = MALE;
    AddCreature(sample, foe, "host_foe", "OVKFOE");

    // One to bear the scenes that rain blow after blow.
    CreatureFilePlan giant = foe;
    giant.hitPoints = giant.maxHitPoints = GIANT_HIT_POINTS;
    AddCreature(sample, giant, "giant", "OVKGIANT");

    // One of the walking dead, for the spells that work on them alone.
    CreatureFilePlan undead = foe;
    undead.general = UNDEAD;
    AddCreature(sample, undead, "undead_foe", "OVKDEAD");

    // A friend at the protagonist's side, for the spells that strengthen an ally.
    CreatureFilePlan ally = foe;
    ally.allegiance = EA_ALLY;
    ally.animationId = ANIMATION_PERSON;
    AddCreature(sample, ally, "ally", "OVKALLY");

    // One so well armoured that only the luckiest throw reaches him.
    CreatureFilePlan guard = foe;
    guard.naturalArmorClass = guard.armorClass = GUARD_ARMOR_CLASS;
    AddCreature(sample, guard, "guard", "OVKGUARD");

    // A soul whose file flags keep its experience by class, as the campaign's own folk do: the one whom the shadow of
    // speaking with the dead opens to talk.
    constexpr uint32_t KEEPS_EXPERIENCE_BY_CLASS = 0x08 | 0x10 | 0x40;
    CreatureFilePlan soul = ally;
    soul.flags = KEEPS_EXPERIENCE_BY_CLASS;
    AddCreature(sample, soul, "bo_lingering_soul", "BOSOUL");
}
