// The campaign's rolls of spells and traps to hit, their triggers, the targets they choose and the shots of spells
// fired one click at a time.
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "foundation/string.h"
#include "net/messages/message_handler.h"
#include "sound/sound_mixer.h"
#include "support/game/test_creature.h"
#include "support/game/test_items.h"
#include "support/game/test_objects.h"
#include "support/loopback.h"
#include "world/game/game_state.h"
#include "world/objects/script_holders.h"
#include "world/rules/game_options.h"
#include "world/rules/game_save.h"
#include "world/script/group.h"
#include "writers/sound_writers.h"

namespace {

constexpr uint32_t STATE_ALWAYS_HIT = 0x20;

// Seeds chance so that its next draw gives that natural roll of twenty.
uint64_t SeedRolling(int natural) {
    for (uint64_t seed = 1;; ++seed) {
        SeedRandom(seed);
        if (Rand() % 20 + 1 == natural) {
            SeedRandom(seed);
            return seed;
        }
    }
}

class HitRules : public ObjectsTest {
protected:
    CGameSprite& Target(int16_t armorClass, uint32_t state = 0) {
        CGameSprite& target = PlaceCreature(CAIObjectType::EA_ENEMY, {200, 100});
        target.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_ARMORCLASS, armorClass);
        target.m_derivedStats.m_generalState = state;
        return target;
    }

    COstravelle m_rules;
};

TEST_F(HitRules, TrapsRollAgainstTheDifficultysThac0) {
    // Nothing but the natural roll: a caster that is no creature.
    const int32_t caster = Place<CGameAIArea>().GetId();
    struct Case {
        int32_t difficulty;
        int natural;
        bool hits;
    };
    // Armour class 5: 13 - 100 / 25 = 9 needs a 4; 13 + 50 / 25 = 15 needs a 10.
    const Case cases[] = {{100, 3, false}, {100, 4, true},  {-50, 9, false},
                          {-50, 10, true}, {100, 1, false}, {-50, 20, true}};
    for (const Case& c : cases) {
        Options().m_nDifficultyMultiplier = c.difficulty;
        Game().InitDifficulty();
        const int32_t target = Target(5).GetId();
        SeedRolling(c.natural);
        EXPECT_EQ(m_rules.DoesTrapHitTarget(nullptr, caster, target), c.hits) << c.difficulty << " " << c.natural;
        int32_t critical = 7;
        SeedRolling(c.natural);
        EXPECT_EQ(m_rules.ProjectileRollToHit(nullptr, caster, target, critical, 0, -127, 0), c.hits)
            << c.difficulty << " " << c.natural;
    }
    EXPECT_FALSE(m_rules.DoesTrapHitTarget(nullptr, caster, NO_OBJECT));
    int32_t critical = 0;
    EXPECT_FALSE(m_rules.ProjectileRollToHit(nullptr, NO_OBJECT, caster, critical, 0, -127, 0));
}

TEST_F(HitRules, TheBonusMakesTheSureHitAndTheSureMiss) {
    CGameSprite& attacker = PlaceCreature(CAIObjectType::EA_PC);
    attacker.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_THAC0, 40);  // hits on nothing but sure rolls
    struct Case {
        int natural;
        int32_t bonus;
        uint32_t state;
        bool hits;
        int32_t critical;  // 7: left as it was
    };
    const Case cases[] = {
        {19, 1, 0, true, 1},                 // 19 and the bonus make 20, a critical hit
        {20, 0, 0x8000, true, 0},            // no critical on such a creature
        {1, 1, 0, false, 7},                 // 1 and the bonus make 2: no sure miss, and too low
        {1, 0, STATE_ALWAYS_HIT, false, 0},  // the sure miss holds against the helpless
        {10, 0, STATE_ALWAYS_HIT, true, 7},
        {5, 0, STATE_DEAD, true, 0},  // the dead are always hit
    };
    for (const Case& c : cases) {
        CGameSprite& target = Target(0, c.state);
        int32_t critical = 7;
        SeedRolling(c.natural);
        EXPECT_EQ(m_rules.ProjectileRollToHit(nullptr, &attacker, &target, critical, c.bonus, -127, 0), c.hits)
            << c.natural << " " << c.bonus;
        EXPECT_EQ(critical, c.critical) << c.natural << " " << c.bonus;
    }
    // A THAC0 of its own in place of the attacker's: 11 against armour class 0 needs an 11.
    CGameSprite& target = Target(0);
    int32_t critical = 0;
    SeedRolling(11);
    EXPECT_TRUE(m_rules.ProjectileRollToHit(nullptr, &attacker, &target, critical, 0, 11, 0));
    SeedRolling(10);
    EXPECT_FALSE(m_rules.ProjectileRollToHit(nullptr, &attacker, &target, critical, 0, 11, 0));
}

// Vevov's first slot of the campaign's lens kind, where the item that guards him from critical hits is worn.
class CriticalGuard : public ItemObjectsTest {
protected:
    static constexpr int32_t GUARD_SLOT = 3;

    void SetUp() override {
        SetUpSlots(R"(TYPE OFFSET COUNT BUTTON SAVE
                      ARMOR  1    0      1     0      0
                      FIST   9    1      1     -1     -1
                      WEAPON 14   2      1     1      1
                      LENS   20   3      1     2      2)",
                   R"(SLOTS
                      MAGE 1)");
        Define("LENS09", {.flags = ItemHeader::FLAG_MOVABLE});
    }

    COstravelle m_rules;
};

TEST_F(CriticalGuard, KeepsCriticalHitsOffVevovAlone) {
    CGameSprite& attacker = PlaceCreature(CAIObjectType::EA_PC);
    attacker.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_THAC0, 40);
    struct Case {
        const char* name;
        bool guarded;
        int32_t critical;
    };
    const Case cases[] = {{"VEVOV", true, 0}, {"VEVOV", false, 1}, {"ZEZAR", true, 1}};
    for (const Case& c : cases) {
        CGameSprite& target = PlaceCreature(CAIObjectType::EA_ENEMY, {200, 100});
        target.m_szScriptName = c.name;
        if (c.guarded) target.m_equipment.m_items[GUARD_SLOT] = std::make_unique<CItem>(CResRef("LENS09"));
        int32_t critical = 7;
        SeedRolling(20);
        EXPECT_TRUE(m_rules.ProjectileRollToHit(nullptr, &attacker, &target, critical, 0, -127, 0)) << c.name;
        EXPECT_EQ(critical, c.critical) << c.name << (c.guarded ? " guarded" : "");
    }
}

TEST_F(HitRules, TrapKindsAndTargetsByOneIdentifier) {
    for (auto [type, trap] : {std::pair{269, false}, {270, true}, {289, false}, {295, true}, {298, true}, {299, false}})
        EXPECT_EQ(COstravelle::IsProjectileTypeTrap(uint16_t(type)), trap) << type;

    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    creature.SetAIType(CAIObjectType(CAIObjectType::EA_ENEMY, 4, 6, 2, 9, 2, 0x13, creature.GetId()));
    creature.m_baseStats.m_kitHigh = 0x4000;
    creature.m_baseStats.m_kitLow = 3;
    struct Case {
        int32_t kind, value;
        bool affected;
    };
    const Case cases[] = {
        {2, CAIObjectType::EA_ENEMY, true},
        {3, 4, true},
        {3, 5, false},
        {4, 6, true},
        {5, 2, true},
        {5, 1, false},
        {6, 9, true},
        {7, 2, true},
        {9, 0x40000003, true},
        {9, 3, false},
        {1, 0, false},
        {10, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_rules.IsProjectileTargetAffected(c.kind, &creature, c.value), c.affected)
            << c.kind << " " << c.value;
    EXPECT_FALSE(m_rules.IsProjectileTargetAffected(3, nullptr, 4));
}

TEST_F(HitRules, AHitTellsTheTargetTwiceButNotInACutScene) {
    CGameSprite& attacker = PlaceCreature(CAIObjectType::EA_PC);
    CGameSprite& target = PlaceCreature(CAIObjectType::EA_ENEMY);
    const size_t before = Messages().GetCount();
    m_rules.SendHitTrigger(attacker.GetId(), target.GetId(), 0);
    EXPECT_EQ(Messages().GetCount(), before + 2);
    m_rules.SendHitTrigger(NO_OBJECT, target.GetId(), 0);
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    m_rules.SendHitTrigger(attacker.GetId(), target.GetId(), 0);
    EXPECT_EQ(Messages().GetCount(), before + 2);
}

TEST_F(HitRules, EachClickFiresOneShotAndTheLastEndsThePicking) {
    CGameSprite& caster = PlaceMember(0);
    Game().GetGroup().Add(caster.GetId());
    CGameSprite& target = PlaceCreature(CAIObjectType::EA_ENEMY, {300, 100});
    caster.m_nReadiedSpellNumber = 2405;
    caster.m_nMultiFireCount = 2;
    Game().SetState(PointerMode::PickObject);
    EXPECT_TRUE(m_rules.MultiFireSpell(&target, caster.GetId()));
    EXPECT_EQ(caster.m_nMultiFireCount, 1);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_TRUE(m_rules.MultiFireSpell(&target, caster.GetId()));
    EXPECT_EQ(caster.m_nMultiFireCount, 0);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);
    EXPECT_FALSE(m_rules.MultiFireSpell(&target, caster.GetId())) << "no shot left";

    // A further ice knife is thrown a click at a time too.
    caster.m_nReadiedSpellNumber = 2207;
    caster.m_nMultiFireCount = 1;
    Game().SetState(PointerMode::PickObject);
    EXPECT_TRUE(m_rules.MultiFireSpell(&target, caster.GetId()));
    EXPECT_EQ(caster.m_nMultiFireCount, 0);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);

    // The spell that picks its targets keeps the one picked.
    caster.m_nReadiedSpellNumber = 2113;
    caster.m_nMultiFireCount = -1;
    caster.m_bMultiFirePickPending = true;
    EXPECT_TRUE(m_rules.MultiFireSpell(&target, caster.GetId()));
    EXPECT_EQ(caster.m_nMultiFireCount, target.GetId() + 1);
    EXPECT_FALSE(caster.m_bMultiFirePickPending);

    caster.m_nReadiedSpellNumber = 2304;
    caster.m_nMultiFireCount = 3;
    EXPECT_FALSE(m_rules.MultiFireSpell(&target, caster.GetId()));

    // Only a party member fires them, and only at a creature.
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    stranger.m_nReadiedSpellNumber = 2405;
    stranger.m_nMultiFireCount = 2;
    EXPECT_FALSE(m_rules.MultiFireSpell(&target, stranger.GetId()));
    EXPECT_EQ(stranger.m_nMultiFireCount, 2);
    caster.m_nReadiedSpellNumber = 2405;
    caster.m_nMultiFireCount = 2;
    EXPECT_FALSE(m_rules.MultiFireSpell(nullptr, caster.GetId()));
    EXPECT_FALSE(m_rules.MultiFireSpell(&target, NO_OBJECT));
    EXPECT_EQ(caster.m_nMultiFireCount, 2);
}

struct Speakers {
    LoopbackDevice m_speakers;
};

// What "resdata" says of three figures' armour, each under its animation id less 0xF000, and the only two blows that
// have a sound.
class HitSounds : private Speakers, public CreatureTest {
protected:
    static constexpr uint16_t MONSTER = 0x7000, HUMAN = 0x5000, WISP = 0x7F01;
    static constexpr double AUDIBLE = 0.01;

    void SetUp() override {
        m_game.AddResource("resdata.ini", AsBytes("[-32768]\narmor=3\n[-40960]\narmor=10\n[-28927]\narmor=11\n"));
        for (const char* sound : {"HIT_03D", "HIT_04K"})
            m_game.AddResource(CString(sound) + ".wav", WriteWav(Tone(440, 100)));
        CreatureTest::SetUp();
        CSoundMixer& mixer = *m_game.App().GetSoundMixer();
        mixer.SetActiveArea(m_area->GetSoundAreaId());
        // Where the creatures stand.
        mixer.SetListenPosition(100, 100, 0);
    }

    COstravelle m_rules;
};

TEST_F(HitSounds, NameTheBlowAndTheArmourItStrikes) {
    struct Case {
        uint16_t figure;
        uint32_t damageType;
        bool heard;
    };
    const Case cases[] = {
        {MONSTER, 0, true},         // crushing on armour 3: "HIT_03D"
        {HUMAN, 0x800000, true},    // on armour 10: "HIT_04K"
        {HUMAN, 0, false},          // "HIT_03K", which the game lacks
        {MONSTER, 0x2, false},      // a damage type without a sound
        {WISP, 0, false},           // armour 11 has no letter
        {0x6000, 0x800000, false},  // a figure that "resdata" does not know
    };
    for (const Case& c : cases) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.animationId = c.figure;
        CGameSprite& target = AddCreature(plan);
        m_rules.EffectDamageDecodeHitSound(c.damageType, target);
        // Long enough for the whole blow, so that the next case starts in silence.
        EXPECT_EQ(LoopbackDevice::Render(300).Peak() > AUDIBLE, c.heard) << std::hex << c.figure << " " << c.damageType;
    }
}

}  // namespace
