// Those by the crossroads' roads whose figures turn in ways that the others' do not. The hedge warlock north of the
// east road is drawn in a caster's layers of his type's own row, which chooses by chance between his blow and his shot
// whenever he strikes: his robe is brown at rest, purple in his blows and gold in his shots, in files of his own
// colours. The phantom in the north-west, pale in a caster's layers of another row of that type, is one that no blow
// harms. The snarer's lad, a trapper drawn in the poacher's files, nods off in the grass under the trees in the
// north-west and starts up again (data/scripts/dozer.baf); struck, he fights back until he falls, sinking down as he
// does when he nods. His mate sleeps beside him, sound, in the same files, and sleeps on until he is struck down.
#include "generator/wayside.h"
#include "generator/actors.h"
#include "generator/creature_values.h"

#include <array>
#include <vector>

#include "generator/art/figures.h"
#include "generator/art/puppet.h"
#include "generator/sample.h"
#include "video/palette.h"
#include "world/area/file/area_file.h"
#include "world/creature/creature_records.h"
#include "world/creature/stat_ids.h"
#include "writers/canvas.h"
#include "writers/creature_writers.h"
#include "writers/image_writers.h"
#include "writers/quantize.h"

namespace {

using enum Motion;

constexpr uint16_t ANIMATION_WARLOCK = 0x2300;  // a caster's row with two kinds of blow and colours of its own
constexpr uint16_t ANIMATION_PHANTOM = 0x2100;  // a caster's row that no blow harms, in colours of its own
constexpr uint16_t ANIMATION_TRAPPER = 0x7F3D;  // the snarer's figure, which sleeps and dies in an action of its own

constexpr CPoint WARLOCK_AT{930, 300};
constexpr CPoint PHANTOM_AT{170, 230};
constexpr CPoint TRAPPER_AT{190, 150};
constexpr CPoint SLEEPER_AT{225, 172};

// ---- Pictures

constexpr int EIGHT = 8;  // sequences of an action, one for each two directions from the south

using Dyes = std::array<Dye, CVidPalette::NUM_RANGES>;

using Shape = Model (*)(const Pose&, Motion);

// One action file of a caster's layers, eight sequences an action, and its twin for the east.
void AddCasterFile(Sample& sample, const CString& name, const Dyes& dyes, Shape shape,
                   const std::vector<Motion>& actions) {
    AnimationArt art{.palette = DyedInks(dyes), .inked = true};
    for (const Motion motion : actions) {
        const size_t first = art.sequences.size();
        art.sequences.resize(first + EIGHT);
        for (const Pose& pose : PosesOf(motion)) {
            const Model figure = shape(pose, motion);
            for (int slot = 0; slot < EIGHT; ++slot) {
                auto& sequence = art.sequences[first + size_t(slot)];
                sequence.insert(sequence.end(), size_t(TicksPerPose(motion)), uint16_t(art.frames.size()));
                art.frames.push_back(Photograph(figure, {}, pose.fall, slot * 2));
            }
        }
    }
    const Bytes bytes = WriteBam(art);
    sample.AddResource((name + ".bam").View(), bytes);
    sample.AddResource((name + "E.bam").View(), bytes);
}

// Walking, the head turn, the ready pose, a flinch and the two falls; then a blow, a spell and a shot.
const std::vector<Motion> CASTER_FIRST_FILE = {Walk, Idle, Ready, Flinch, Fall, Lie};
const std::vector<Motion> CASTER_SECOND_FILE = {Jab, Cast, Shoot};

// The warlock's robe is of the cloth range in every action but his shot, where it is of the armour range, which his
// second file dyes another colour.
Model Warlock(const Pose& pose, Motion motion) {
    Model model = Person(pose, TUNIC);
    if (motion == Shoot) {
        for (Rod& rod : model) {
            if (rod.range == CLOTH) rod.range = ARMOR;
        }
    }
    return model;
}

Model Phantom(const Pose& pose, Motion) { return Person(pose, TUNIC); }

// Steel, brown trim, dark skin and black hair; the robe brown, in the second file purple, and gold where it is shot
// in: colours that none of the party wears.
constexpr Dyes WARLOCK_AT_REST = {DYE_STEEL, DYE_BROWN, DYE_BROWN, DYE_DARK_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BLACK};
constexpr Dyes WARLOCK_STRIKING = {DYE_STEEL, DYE_BROWN, DYE_PURPLE, DYE_DARK_SKIN, DYE_LEATHER, DYE_GOLD, DYE_BLACK};
// White all over, but for the grey of its hair and the linen of its shroud.
constexpr Dyes PHANTOM_DYES = {DYE_WHITE, DYE_WHITE, DYE_LINEN, DYE_WHITE, DYE_WHITE, DYE_LINEN, DYE_STEEL};

// ---- The creatures, and where they are

struct Wayfarer {
    const char* file;  // and its name in sample/strings, its script name and the name of the one in the area
    uint16_t animation;
    CPoint where;
    uint16_t facing;  // of sixteen, clockwise from south
    const char* script;
    uint8_t general;
    int16_t hitPoints;
    uint8_t attacks = 1;  // a round
    uint32_t state = 0;
};

constexpr uint8_t MONSTER = 4;

// The warlock is quick with his hands and hard to put down, so that he strikes many times before he falls; the phantom
// would fall to the first blow that harmed it; the trapper falls to a few.
constexpr Wayfarer WAYFARERS[] = {
    {"warlock", ANIMATION_WARLOCK, WARLOCK_AT, 4, "GOBLIN", MONSTER, 120, 4},
    {"phantom", ANIMATION_PHANTOM, PHANTOM_AT, 2, "", MONSTER, 2},
    {"dozer", ANIMATION_TRAPPER, TRAPPER_AT, 2, "DOZER", PERSON, 6},
    {"sleeper", ANIMATION_TRAPPER, SLEEPER_AT, 4, "", PERSON, 4, 1, STATE_SLEEPING},
};

CreatureFilePlan PlanOf(Sample& sample, const Wayfarer& one) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef((CString("wayside.") + one.file).c_str());
    plan.hitPoints = one.hitPoints;
    plan.state = one.state;
    plan.maxHitPoints = uint16_t(one.hitPoints);
    plan.xpValue = 30;
    plan.animationId = one.animation;
    plan.naturalArmorClass = plan.armorClass = 8;
    plan.thac0 = 25;  // they seldom wound the party
    plan.attacks = one.attacks;
    plan.abilities = {12, 0, 4, 6, 12, 10, 4};
    plan.allegiance = EA_NEUTRAL;
    plan.general = one.general;
    plan.race = NO_RACE;
    plan.klass = FIGHTER;
    plan.scripts[DEFAULT_SCRIPT] = one.script;
    plan.scriptName = one.file;
    plan.extraFlags = CCreatureFileHeader::EXTRA_COUNT_DEATH_BY_NAME;
    return plan;
}

}  // namespace

void AddCrossroadsWayside(AreaContents& crossroads) {
    for (const Wayfarer& one : WAYFARERS) crossroads.actors.push_back(ActorAt(one.file, one.where, one.facing));
}

// The trapper's files are the poacher's (generator/art/country_figures.cpp); the casters' rows name theirs.
SAMPLE_TOPIC(Wayside) {
    AddCasterFile(sample, "MDKNG1", WARLOCK_AT_REST, Warlock, CASTER_FIRST_FILE);
    AddCasterFile(sample, "MDKNG2", WARLOCK_STRIKING, Warlock, CASTER_SECOND_FILE);
    AddCasterFile(sample, "UVOLG1", PHANTOM_DYES, Phantom, CASTER_FIRST_FILE);
    AddCasterFile(sample, "UVOLG2", PHANTOM_DYES, Phantom, CASTER_SECOND_FILE);
    for (const Wayfarer& one : WAYFARERS)
        sample.AddResource(CString(one.file) + ".cre", WriteCreature(PlanOf(sample, one)));
}
