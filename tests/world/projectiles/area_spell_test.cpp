// Pacify, Velka's Laughter and Hold Undead: whom each works on round its point, and where each pass stops.
#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/area/area.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/projectiles/area_spells.h"
#include "world/projectiles/swarm_curse.h"

namespace {

constexpr uint16_t PACIFY = 222;
constexpr uint16_t VELKAS_LAUGHTER = 240;
constexpr uint16_t HOLD_UNDEAD = 237;
constexpr uint16_t SWARM_CURSE = 218;

class AreaSpells : public CreatureTest {
protected:
    CGameSprite& Caster() { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 300}); }
    CGameSprite& Creature(CPoint at, auto&& change) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        change(plan);
        return AddCreature(plan, at);
    }
    static bool Has(const CGameSprite& creature, int32_t opcode) {
        for (const auto& effect : creature.m_timedEffectList) {
            if (effect->m_opcode == opcode) return true;
        }
        return false;
    }
    void Cast(uint16_t id, CGameSprite& caster, int32_t level, CPoint at) {
        CProjectile* spell = CProjectile::DecodeProjectile(id, &caster, level, nullptr);
        spell->Fire(m_area, caster.GetId(), NO_OBJECT, at, 0, 0);
    }
    // A swarm of the caster's level cast at the point, once it has landed there; null when it did not, or went.
    COvSpellSwarmCurse* LandSwarm(CGameSprite& caster, int32_t level, CPoint at) {
        auto* swarm =
            dynamic_cast<COvSpellSwarmCurse*>(CProjectile::DecodeProjectile(SWARM_CURSE, &caster, level, nullptr));
        if (!swarm || !swarm->Fire(m_area, caster.GetId(), NO_OBJECT, at, 0, 0)) return nullptr;
        const int32_t id = swarm->GetId();
        if (!TickUntil([&] { return !FindObject(id) || swarm->IsPlaced(); }, 200) || !FindObject(id)) return nullptr;
        return swarm;
    }
};

TEST_F(AreaSpells, PacifyHoldsTwoToEightWeakEnemiesOnItsTwentiethUpdateAndFizzlesOnTheStrong) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    std::vector<CGameSprite*> weak, strong;
    for (int i = 0; i < 10; ++i) weak.push_back(&Creature({400 + 20 * i, 400}, [](auto&) {}));
    for (int i = 0; i < 10; ++i) {
        strong.push_back(&Creature({400 + 20 * i, 440}, [](CreatureFilePlan& plan) { plan.levels[0] = 7; }));
    }
    CGameSprite& friendly = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {420, 420});
    Cast(PACIFY, caster, 5, {450, 420});
    Tick(2 * 19);
    EXPECT_EQ(Projectiles(), 1u) << "it waits";
    ASSERT_TRUE(TickUntil([] { return Projectiles() == 0; }, 4));
    Tick(2);
    size_t held = 0;
    for (CGameSprite* creature : weak) held += Has(*creature, OPCODE_HOLD_CREATURE);
    // The strong do not count against the number drawn, so it always finds its two.
    EXPECT_GE(held, 2u);
    EXPECT_LE(held, 8u);
    for (CGameSprite* creature : strong) EXPECT_FALSE(Has(*creature, OPCODE_HOLD_CREATURE));
    EXPECT_FALSE(Has(friendly, OPCODE_HOLD_CREATURE));
}

TEST_F(AreaSpells, PacifyWithoutItsCasterFreesItself) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    const size_t registered = Registered();
    CProjectile* spell = CProjectile::DecodeProjectile(PACIFY, &caster, 5, nullptr);
    EXPECT_FALSE(spell->Fire(m_area, 0x7FFF0001, NO_OBJECT, {400, 400}, 0, 0));
    EXPECT_EQ(Registered(), registered);
}

TEST_F(AreaSpells, VelkasLaughterStrikesTheMenOfTheOtherSide) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& man = Creature({400, 400}, [](auto&) {});
    CGameSprite& woman = Creature({420, 400}, [](CreatureFilePlan& plan) { plan.gender = 2; });
    CGameSprite& friendly = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {460, 400});
    CProjectile* spell = CProjectile::DecodeProjectile(VELKAS_LAUGHTER, &caster, 5, nullptr);
    spell->AddEffect(
        CGameEffect::Create({.opcode = OPCODE_AC, .targetType = CGameEffect::TARGET_BY_PROJECTILE, .duration = 60}));
    spell->Fire(m_area, caster.GetId(), NO_OBJECT, {430, 400}, 0, 0);
    ASSERT_TRUE(TickUntil([] { return Projectiles() == 0; }, 100));
    Tick(2);
    EXPECT_TRUE(Has(man, OPCODE_AC));
    EXPECT_FALSE(Has(woman, OPCODE_AC));
    EXPECT_FALSE(Has(friendly, OPCODE_AC));
}

TEST_F(AreaSpells, VelkasLaughterEndsItsPassAtTheFirstDimCreature) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& dim = Creature({400, 400}, [](CreatureFilePlan& plan) { plan.abilities[2] = 4; });
    CProjectile* spell = CProjectile::DecodeProjectile(VELKAS_LAUGHTER, &caster, 5, nullptr);
    spell->AddEffect(
        CGameEffect::Create({.opcode = OPCODE_AC, .targetType = CGameEffect::TARGET_BY_PROJECTILE, .duration = 60}));
    spell->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 400}, 0, 0);
    ASSERT_TRUE(TickUntil([] { return Projectiles() == 0; }, 100));
    Tick(2);
    EXPECT_FALSE(Has(dim, OPCODE_AC));
}

TEST_F(AreaSpells, HoldUndeadHoldsUntilTheLevelsPassItsPowerAndNoMoreThanItsBudget) {
    ScopedEngineMode campaign(3);
    // Power, then the level of each undead; how many of them are held. A lone undead is reached whatever the order.
    const std::pair<int32_t, uint8_t> single[] = {{4, 4}, {4, 5}, {10, 3}};
    for (auto [power, level] : single) {
        CGameSprite& caster = Caster();
        CGameSprite& undead = Creature({400, 400}, [level](CreatureFilePlan& plan) {
            plan.general = CAIObjectType::G_UNDEAD;
            plan.levels[0] = level;
        });
        Cast(HOLD_UNDEAD, caster, power, {400, 400});
        ASSERT_TRUE(TickUntil([] { return Projectiles() == 0; }, 200));
        Tick(2);
        EXPECT_EQ(Has(undead, OPCODE_HOLD_CREATURE), level <= power) << power << " " << int{level};
        caster.Destroy();
        undead.Destroy();
        Tick(1);
    }
    CGameSprite& caster = Caster();
    std::vector<CGameSprite*> crowd;
    for (int i = 0; i < 6; ++i) {
        crowd.push_back(
            &Creature({380 + 10 * i, 400}, [](CreatureFilePlan& plan) { plan.general = CAIObjectType::G_UNDEAD; }));
    }
    CGameSprite& living = Creature({400, 420}, [](auto&) {});
    Cast(HOLD_UNDEAD, caster, 20, {400, 400});
    ASSERT_TRUE(TickUntil([] { return Projectiles() == 0; }, 200));
    Tick(2);
    size_t held = 0;
    for (CGameSprite* creature : crowd) held += Has(*creature, OPCODE_HOLD_CREATURE);
    EXPECT_GE(held, 1u);
    EXPECT_LE(held, 3u);
    EXPECT_FALSE(Has(living, OPCODE_HOLD_CREATURE));
}

// ---- Swarm Curse

TEST_F(AreaSpells, TheSwarmReachesFartherWithItsCastersLevelUpToThirteen) {
    ScopedEngineMode campaign(3);
    const std::pair<int16_t, int16_t> cases[] = {{1, 36}, {13, 468}, {20, 468}};
    for (auto [level, reach] : cases) {
        EXPECT_EQ(COvSpellSwarmCurse(CResRef("S030SWPR"), level, nullptr).m_explosionRange, reach) << level;
    }
    // Without a caster it is of no side, and curses those who are not good; a trap or a door curses by the side that
    // its selector gives it.
    EXPECT_EQ(COvSpellSwarmCurse(CResRef("S030SWPR"), 5, nullptr).m_affectedType.m_nEA, CAIObjectType::EA_NOTGOOD);
    CGameAIBase trap;
    trap.SetAIAllegiance(CAIObjectType::EA_ENEMY);
    EXPECT_EQ(COvSpellSwarmCurse(CResRef("S030SWPR"), 5, &trap).m_affectedType.m_nEA, CAIObjectType::EA_GOODCUTOFF);
    CGameSprite& evil = Creature({500, 500}, [](CreatureFilePlan&) {});
    EXPECT_EQ(COvSpellSwarmCurse(CResRef("S030SWPR"), 5, &evil).m_affectedType.m_nEA, CAIObjectType::EA_GOODCUTOFF);
}

TEST_F(AreaSpells, ASwarmThatFindsNobodyEndsOnTheUpdateAfterItLands) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    const size_t registered = Registered();
    COvSpellSwarmCurse* swarm = LandSwarm(caster, 5, {600, 500});
    ASSERT_NE(swarm, nullptr);
    EXPECT_TRUE(swarm->m_targets.empty());
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 4));
    Tick(2);
    EXPECT_EQ(Registered(), registered);
}

TEST_F(AreaSpells, ASwarmCursesTheCreaturesRoundItNearestFirstAndStrikesThemInVolleys) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    std::vector<CGameSprite*> crowd;
    for (int i = 0; i < 4; ++i) {
        crowd.push_back(
            &Creature({560 + 30 * i, 500}, [](CreatureFilePlan& plan) { plan.hitPoints = plan.maxHitPoints = 200; }));
    }
    COvSpellSwarmCurse* swarm = LandSwarm(caster, 9, {600, 500});
    ASSERT_NE(swarm, nullptr);
    // Those that saved are left out; the rest lie in the order of their distance from where it landed.
    int32_t last = -1;
    for (int32_t cursed : swarm->m_targets) {
        const CGameObject* creature = FindObject(cursed);
        ASSERT_NE(creature, nullptr);
        const int32_t distance =
            std::abs(creature->GetPos().x - swarm->GetPos().x) + std::abs(creature->GetPos().y - swarm->GetPos().y);
        EXPECT_GE(distance, last);
        last = distance;
    }
    std::vector<int32_t> cursed = swarm->m_targets;
    EXPECT_FALSE(cursed.empty()) << "the test creatures never save";
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 2 * COvSpellSwarmCurse::REPETITIONS + 200));
    for (CGameSprite* creature : crowd) {
        const bool wasCursed = std::ranges::find(cursed, creature->GetId()) != cursed.end();
        EXPECT_EQ(creature->m_baseStats.m_hitPoints < 200, wasCursed) << creature->GetPos().x;
    }
}

// Struck down by the first volley, the cursed leave the swarm nothing to wait for: it scatters on its next update.
TEST_F(AreaSpells, ASwarmWhoseCursedAllDieAtTheFirstVolleyEndsAtOnce) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Caster();
    CGameSprite& frail = Creature({620, 500}, [](CreatureFilePlan& plan) { plan.hitPoints = 1; });
    // Thirty levels strike for more than it has.
    COvSpellSwarmCurse* swarm = LandSwarm(caster, 30, {600, 500});
    ASSERT_NE(swarm, nullptr);
    const int32_t id = swarm->GetId();
    ASSERT_EQ(swarm->m_targets, std::vector<int32_t>{frail.GetId()});
    int16_t lowest = COvSpellSwarmCurse::REPETITIONS;
    ASSERT_TRUE(TickUntil(
        [&] {
            if (!FindObject(id)) return true;
            if (swarm->m_repetitions > 0) lowest = std::min(lowest, swarm->m_repetitions);
            return false;
        },
        2 * COvSpellSwarmCurse::REPETITIONS));
    EXPECT_GT(lowest, COvSpellSwarmCurse::REPETITIONS - 2 * COvSpellSwarmCurse::VOLLEY_PERIOD) << "no second volley";
    EXPECT_TRUE(frail.m_baseStats.m_generalState & STATE_DEAD);
}

// The search map here reaches past the area's own edges, and the view is wider than the area: most ways off lead out.
TEST_F(AreaSpells, TheSwarmScattersToPointsWithinTheAreaItself) {
    ScopedEngineMode campaign(3);
    m_area->GetView().m_nAreaWidth = 700;
    m_area->GetView().m_nAreaHeight = 560;
    m_area->GetView().m_rectView = {0, 0, 2000, 1600};
    CGameSprite& caster = Caster();
    CGameSprite& cursed =
        Creature({660, 520}, [](CreatureFilePlan& plan) { plan.hitPoints = plan.maxHitPoints = 200; });
    COvSpellSwarmCurse* swarm = LandSwarm(caster, 9, {650, 520});
    ASSERT_NE(swarm, nullptr);
    const int32_t id = swarm->GetId();
    ASSERT_EQ(swarm->m_targets, std::vector<int32_t>{cursed.GetId()});
    for (int32_t object : Game().GetObjectArray().GetIds()) {
        if (auto* bolt = dynamic_cast<CSwarmCurseArrow*>(FindObject(object))) bolt->RemoveSelf();
    }
    // The time is up: a bolt flies off from each of the cursed, each its own way.
    swarm->m_targets.assign(12, cursed.GetId());
    swarm->m_repetitions = 0;
    swarm->m_countdown = 0;
    swarm->AIUpdate();
    ASSERT_FALSE(FindObject(id));
    size_t bolts = 0;
    for (int32_t object : Game().GetObjectArray().GetIds()) {
        const auto* bolt = dynamic_cast<CSwarmCurseArrow*>(FindObject(object));
        if (!bolt) continue;
        ++bolts;
        EXPECT_TRUE(bolt->m_targetPoint.x >= 0 && bolt->m_targetPoint.x <= 700) << bolt->m_targetPoint.x;
        EXPECT_TRUE(bolt->m_targetPoint.y >= 0 && bolt->m_targetPoint.y <= 560) << bolt->m_targetPoint.y;
    }
    EXPECT_EQ(bolts, 12u);
}

}  // namespace
