// The campaign's rolls of spells and traps to hit, their triggers, the targets they choose and the shots of spells
// fired one click at a time.
#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/message_handler.h"
#include "support/game/test_objects.h"
#include "world/game/game_state.h"
#include "world/objects/script_holders.h"
#include "world/rules/game_options.h"
#include "world/rules/game_save.h"
#include "world/script/group.h"

namespace {

constexpr uint32_t STATE_ALWAYS_HIT = 0x20;

class HitRules : public ObjectsTest {
protected:
    // A seed whose first draw gives that natural roll of twenty.
    static uint64_t SeedRolling(int natural) {
        for (uint64_t seed = 1;; ++seed) {
            SeedRandom(seed);
            if (Rand() % 20 + 1 == natural) {
                SeedRandom(seed);
                return seed;
            }
        }
    }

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
    EXPECT_TRUE(m_rules.MultiFireSpell(target.GetId()));
    EXPECT_EQ(caster.m_nMultiFireCount, 1);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_TRUE(m_rules.MultiFireSpell(target.GetId()));
    EXPECT_EQ(caster.m_nMultiFireCount, 0);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);
    EXPECT_FALSE(m_rules.MultiFireSpell(target.GetId())) << "no shot left";

    // A further ice knife is thrown a click at a time too.
    caster.m_nReadiedSpellNumber = 2207;
    caster.m_nMultiFireCount = 1;
    Game().SetState(PointerMode::PickObject);
    EXPECT_TRUE(m_rules.MultiFireSpell(target.GetId()));
    EXPECT_EQ(caster.m_nMultiFireCount, 0);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);

    // The spell that picks its targets keeps the one picked.
    caster.m_nReadiedSpellNumber = 2113;
    caster.m_nMultiFireCount = -1;
    caster.m_bMultiFirePickPending = true;
    EXPECT_TRUE(m_rules.MultiFireSpell(target.GetId()));
    EXPECT_EQ(caster.m_nMultiFireCount, target.GetId() + 1);
    EXPECT_FALSE(caster.m_bMultiFirePickPending);

    caster.m_nReadiedSpellNumber = 2304;
    caster.m_nMultiFireCount = 3;
    EXPECT_FALSE(m_rules.MultiFireSpell(target.GetId()));
}

}  // namespace
