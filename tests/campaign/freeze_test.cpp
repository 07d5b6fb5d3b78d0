#include <gtest/gtest.h>

#include "campaign/ostravelle.h"
#include "sound/music_engine.h"
#include "support/game/test_creature.h"
#include "ui/input.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"

namespace {

constexpr int32_t SCENE = 9001;  // the spell projectile that owns the freeze

CAIAction MoveTo(CPoint point) { return CAIAction(CAIAction::MOVETOPOINT, point, 0, 0); }

class GameFreeze : public CreatureTest {
protected:
    void TearDown() override {
        m_rules.Init();
        CreatureTest::TearDown();
    }

    static bool IsWaiting(const CAIAction& action) {
        return action.OfType(CAIAction::WAIT) && action.m_nParam1 == 0x7FFFFFFF;
    }
    static bool IsWaiting(const CGameAIBase& object) { return IsWaiting(object.m_curAction); }

    COstravelle m_rules;
};

TEST_F(GameFreeze, StopsAWalkerAtOnceAndGivesItsWalkBackWithNothingQueuedBehindIt) {
    CGameSprite& walker = AddCreature();
    walker.m_baseStats.m_flags = 0x20;
    walker.SetCurrAction(MoveTo({300, 300}));
    walker.InsertAction(CAIAction(CAIAction::WAIT, {-1, -1}, 2, 0));
    walker.m_movement.destination = {300, 300};

    m_rules.SetGameFreeze(m_area, 1, false, SCENE);
    EXPECT_TRUE(m_rules.m_bGameFrozen && m_rules.m_bFreezeInForce);
    EXPECT_EQ(m_rules.m_freezeOwnerId, SCENE);
    EXPECT_TRUE(uiIsHidden());
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_FROZEN);
    EXPECT_TRUE(IsWaiting(walker));
    EXPECT_TRUE(walker.m_queuedActions.empty());
    EXPECT_EQ(walker.m_movement.destination, CPoint(-1, -1));
    EXPECT_EQ(walker.m_baseStats.m_flags, 0x80000020);

    m_rules.SetGameFreeze(m_area, 0, false, SCENE);
    EXPECT_FALSE(m_rules.m_bGameFrozen || m_rules.m_bFreezeInForce);
    EXPECT_EQ(m_rules.m_freezeOwnerId, -1);
    EXPECT_FALSE(uiIsHidden());
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_NORMAL);
    EXPECT_TRUE(walker.m_curAction.OfType(CAIAction::MOVETOPOINT));
    EXPECT_TRUE(walker.m_queuedActions.empty());
    EXPECT_EQ(walker.m_baseStats.m_flags, 0x20u);
    EXPECT_TRUE(m_rules.m_freezeList.empty());
}

TEST_F(GameFreeze, LetsACastFinishAndThenTakesUpWhatWasQueuedBehindIt) {
    CGameSprite& caster = AddCreature();
    caster.SetCurrAction(CAIAction(CAIAction::SPELL));
    caster.InsertAction(MoveTo({200, 200}));

    m_rules.SetGameFreeze(m_area, 1, false, SCENE);
    EXPECT_TRUE(caster.m_curAction.OfType(CAIAction::SPELL));
    ASSERT_EQ(caster.m_queuedActions.size(), 2u);
    EXPECT_TRUE(IsWaiting(caster.m_queuedActions.front()));
    EXPECT_TRUE(caster.m_queuedActions.back().OfType(CAIAction::CLEARACTIONS));

    m_rules.SetGameFreeze(m_area, 0, false, SCENE);
    EXPECT_TRUE(caster.m_curAction.OfType(CAIAction::MOVETOPOINT));
    EXPECT_TRUE(caster.m_queuedActions.empty());
}

TEST_F(GameFreeze, BelongsToItsOwnerAndASecondOneIsIgnored) {
    CGameSprite& walker = AddCreature();
    walker.SetCurrAction(MoveTo({300, 300}));
    m_rules.SetGameFreeze(m_area, 1, false, SCENE);
    m_rules.SetGameFreeze(m_area, 1, false, SCENE + 1);
    EXPECT_EQ(m_rules.m_freezeOwnerId, SCENE);
    EXPECT_EQ(m_rules.m_freezeList.size(), 1u);

    m_rules.SetGameFreeze(m_area, 0, false, SCENE + 1);
    EXPECT_TRUE(m_rules.m_bFreezeInForce);
    EXPECT_TRUE(IsWaiting(walker));
    m_rules.SetGameFreeze(m_area, 0, false, SCENE);
    EXPECT_FALSE(m_rules.m_bFreezeInForce);

    // Nor does a cut-scene let one begin.
    Game().m_scene.cutScene = true;
    m_rules.SetGameFreeze(m_area, 1, false, SCENE);
    Game().m_scene.cutScene = false;
    EXPECT_FALSE(m_rules.m_bFreezeInForce);
}

TEST_F(GameFreeze, LeavesNoMarkOrWaitOnOneWhoDiedMeanwhile) {
    CGameSprite& victim = AddCreature();
    victim.m_baseStats.m_flags = 0x20;
    m_rules.SetGameFreeze(m_area, 1, false, SCENE);
    victim.m_baseStats.m_generalState |= STATE_DEAD;
    m_rules.SetGameFreeze(m_area, 0, false, SCENE);
    EXPECT_EQ(victim.m_baseStats.m_flags, 0x20u);
    EXPECT_FALSE(IsWaiting(victim));
}

TEST_F(GameFreeze, EndsWithTheMenusAndTheMusicBackHoweverItEnds) {
    // As a death or a cut-scene ends it, without asking for the music.
    m_rules.SetGameFreeze(m_area, 1, true, SCENE);
    m_rules.SetGameFreeze(m_area, 0, false, m_rules.m_freezeOwnerId);
    EXPECT_FALSE(musicPaused());
    EXPECT_FALSE(uiIsHidden());

    // A game started or loaded meanwhile begins with the menus and the music back.
    m_rules.SetGameFreeze(m_area, 1, true, SCENE);
    EXPECT_TRUE(uiIsHidden());
    m_rules.Init();
    EXPECT_FALSE(musicPaused());
    EXPECT_FALSE(uiIsHidden());
    EXPECT_FALSE(m_rules.m_bFreezeInForce || m_rules.m_bGameFrozen);
    EXPECT_EQ(m_rules.m_freezeOwnerId, -1);
    EXPECT_TRUE(m_rules.m_freezeList.empty());
}

TEST_F(GameFreeze, BecomesThePatienceMissilesPickOfATarget) {
    CGameSprite& walker = AddCreature();
    walker.SetCurrAction(MoveTo({300, 300}));
    m_rules.m_bPatienceMissileActive = 1;
    m_rules.SetGameFreeze(m_area, 1, false, SCENE);
    EXPECT_FALSE(m_rules.m_bFreezeInForce);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_EQ(Game().m_pointer.iconIndex, 20);
    EXPECT_TRUE(walker.m_curAction.OfType(CAIAction::MOVETOPOINT));
}

}  // namespace

namespace {

class CampaignFreeze : public GameFreeze {
protected:
    void SetUp() override {
        m_game.SetEngineMode(3);
        GameFreeze::SetUp();
    }
};

TEST_F(CampaignFreeze, TheProtagonistsDeathLiftsIt) {
    CGameSprite& protagonist = PlaceMember(0);
    protagonist.m_szScriptName = "ZORUREZI";
    Game().SetProtagonist(protagonist.GetId());
    COstravelle& rules = *g_OVK;
    rules.SetGameFreeze(m_area, 1, true, SCENE);
    ASSERT_TRUE(rules.m_bGameFrozen);

    protagonist.AddEffect(CGameEffect::Create({.opcode = OPCODE_DEATH}, CGameEffect::NO_POINT, NO_OBJECT),
                          CGameAIBase::EFFECT_LIST_TIMED, true, true);
    m_game.Step(2);
    EXPECT_FALSE(rules.m_bGameFrozen || rules.m_bFreezeInForce);
    EXPECT_FALSE(uiIsHidden());
    EXPECT_FALSE(musicPaused());
}

}  // namespace
