#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "world/game/game.h"

namespace {

constexpr uint32_t MINUTE = 900;
constexpr uint32_t HOUR = 4500;
constexpr uint32_t REST = 8 * HOUR;

class CreatureTimeCompression : public CreatureTest {
protected:
    static bool Exists(int32_t id) { return FindObject(id) != nullptr; }
};

TEST_F(CreatureTimeCompression, AMinuteOrLessOnlyAdvancesTimers) {
    Game().m_worldTime.m_gameTime = 1000;
    CGameSprite& creature = AddCreature();
    creature.m_placement.m_removalTime = 10;
    creature.m_baseStats.m_morale = 3;
    creature.m_update.m_nWeaponExpiryTimer = 1000;
    EXPECT_TRUE(creature.CompressTime(MINUTE));
    EXPECT_EQ(creature.m_update.m_nWeaponExpiryTimer, 100);
    EXPECT_EQ(creature.m_baseStats.m_morale, 3);

    EXPECT_FALSE(creature.CompressTime(MINUTE + 1));  // expired, and now it counts
}

TEST_F(CreatureTimeCompression, MoraleRecoversStepByStepTowardsCalm) {
    struct Case {
        uint8_t morale;
        uint16_t recovery;  // seconds a step
        uint32_t ticks;
        uint8_t expected;
    };
    const Case cases[] = {
        {14, 100, 3000, 13},   // one step
        {14, 100, 15000, 10},  // five steps stop at calm
        {7, 50, 4500, 10},     // three steps up
        {4, 0, 1000, 10},      // no recovery time: calm at once
        {200, 1, 36000, 10},   // more steps than the way is long
    };
    for (const Case& test : cases) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.morale = test.morale;
        plan.moraleRecoveryTime = test.recovery;
        CGameSprite& creature = AddCreature(plan);
        EXPECT_TRUE(creature.CompressTime(test.ticks));
        EXPECT_EQ(creature.m_baseStats.m_morale, test.expected) << int(test.morale) << " " << test.ticks;
    }
}

TEST_F(CreatureTimeCompression, OnlyARestSurvivesEachWithItsTrigger) {
    CGameSprite& creature = AddCreature();
    creature.m_curAction = CAIAction(CAIAction::REST);
    creature.m_queuedActions = {CAIAction(CAIAction::REST), CAIAction(CAIAction::WAIT)};
    EXPECT_TRUE(creature.CompressTime(HOUR));
    const int restsKept = static_cast<int>(std::ranges::count_if(
        creature.m_queuedActions, [](const CAIAction& action) { return action.OfType(CAIAction::REST); }));
    EXPECT_EQ(restsKept + (creature.m_curAction.OfType(CAIAction::REST) ? 1 : 0), 2);
    EXPECT_EQ(std::ranges::count_if(creature.m_queuedActions,
                                    [](const CAIAction& action) { return action.OfType(CAIAction::WAIT); }),
              0);
    EXPECT_EQ(std::ranges::count_if(creature.m_pendingTriggers,
                                    [](const CAITrigger& trigger) { return trigger.m_nTriggerID == 147; }),
              2);
}

TEST_F(CreatureTimeCompression, ADeadBodyGoesAfterAnHourUnlessItsFileKeepsIt) {
    for (const bool kept : {false, true}) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.hitPoints = 0;
        plan.flags = kept ? 0x4 : 0;
        CGameSprite& body = AddCreature(plan);
        ASSERT_TRUE(body.IsDead());
        const int32_t id = body.GetId();
        EXPECT_TRUE(body.CompressTime(HOUR));
        EXPECT_EQ(body.CompressTime(HOUR + 1), kept);
        EXPECT_EQ(Exists(id), kept);
    }
}

// Only more than eight hours count as a rest.
TEST_F(CreatureTimeCompression, ARestReadiesTheMemorizedSpells) {
    for (const uint32_t ticks : {REST, REST + 1}) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.knownSpells = {{"SPWI101", 1, CreatureSpellKind::Wizard}};
        plan.spellLevels = {{.kind = CreatureSpellKind::Wizard,
                             .level = 1,
                             .baseCount = 1,
                             .count = 1,
                             .memorized = {{"SPWI101", 0}, {"SPWI101", 0}}}};
        CGameSprite& creature = AddCreature(plan);
        ASSERT_TRUE(creature.CompressTime(ticks));
        const auto& memorized = creature.m_spellBook.mage[0].memorized;
        ASSERT_EQ(memorized.size(), 2u);
        const bool rested = ticks > REST;
        EXPECT_EQ((memorized.front().m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0, rested) << ticks;
        EXPECT_EQ(memorized.back().m_flags & CCreatureFileMemorizedSpell::FLAG_READY, 0) << "beyond the count";
    }
}

// After a rest a creature goes back to its home; one without a home stays where it stands, rather than being taken
// to the corner of the area.
TEST_F(CreatureTimeCompression, ARestTakesACreatureHomeOnlyWhenItHasOne) {
    const std::pair<CPoint, CPoint> cases[] = {{{300, 240}, {300, 240}}, {{-1, -1}, {200, 120}}};
    for (const auto& [home, expected] : cases) {
        CGameSprite& creature = AddCreature(MakeCreaturePlan(), {200, 120});
        creature.m_placement.m_homePoint = home;
        ASSERT_TRUE(creature.CompressTime(REST + 1));
        EXPECT_EQ(creature.GetPos(), expected) << home.x;
        creature.RemoveFromArea();
    }
}

}  // namespace
