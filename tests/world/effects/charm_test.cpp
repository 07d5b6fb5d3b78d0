// Charm: the side it gives, decided once from the charmer and kept in the record.
#include <gtest/gtest.h>

#include "support/game/test_creature.h"
#include "world/effects/opcodes/charm.h"
#include "world/game/game.h"

namespace {

using Effect = CGameEffect;
using Type = CAIObjectType;

class Charm : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        m_charmer = &AddCreature(MakeCreaturePlan(Type::EA_PC), {160, 100});
        m_target = &AddCreature(MakeCreaturePlan(Type::EA_NEUTRAL), {100, 100});
        m_game.Step();
    }

    Effect* Give(int32_t param2, int32_t sourceId, uint16_t timing = Effect::EFFECTTYPE_TIME, int32_t param1 = 0) {
        auto effect = Effect::Create(
            {.opcode = OPCODE_CHARM, .param1 = param1, .param2 = param2, .timing = timing, .duration = 60},
            Effect::NO_POINT, sourceId);
        Effect* given = effect.get();
        m_target->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle();
        return given;
    }

    void Settle() {
        m_target->m_rebuild.m_bEffectsChanged = true;
        m_target->ProcessEffectList(true);
    }

    uint8_t Side() const { return m_target->GetAIType().m_nEA; }

    CGameSprite* m_charmer = nullptr;
    CGameSprite* m_target = nullptr;
};

}  // namespace

TEST_F(Charm, ThePartysCharmMakesACreatureCharmedUntilItEnds) {
    Effect* charm = Give(0, m_charmer->GetId());
    EXPECT_EQ(Side(), Type::EA_CHARMED);
    EXPECT_TRUE(m_target->GetActiveStats().HasState(STATE_CHARMED));
    EXPECT_EQ(charm->m_diceCount, 0);

    // Reloaded, with the charmer gone: the record keeps the side.
    auto loaded = charm->Copy();
    EXPECT_EQ(loaded->m_diceCount, 0);
    m_target->m_timedEffectList.RemoveAllOfType(m_target, OPCODE_CHARM);
    Settle();
    EXPECT_EQ(Side(), Type::EA_NEUTRAL) << "mode 0 leaves it as it was";
}

TEST_F(Charm, ModeOneTurnsTheCreatureOnItsCharmerAfterwards) {
    Give(1, m_charmer->GetId());
    EXPECT_EQ(Side(), Type::EA_CHARMED);
    m_target->m_timedEffectList.RemoveAllOfType(m_target, OPCODE_CHARM);
    Settle();
    EXPECT_EQ(Side(), m_charmer->GetAIType().GetEnemyOf().m_nEA);
}

TEST_F(Charm, AnEnemysCharmAndTheQuietAndUnknownModes) {
    CGameSprite& foe = AddCreature(MakeCreaturePlan(Type::EA_ENEMY), {200, 100});
    Give(2, foe.GetId());
    EXPECT_EQ(Side(), Type::EA_ENEMY);
    m_target->m_timedEffectList.RemoveAllOfType(m_target, OPCODE_CHARM);

    Give(1002, m_charmer->GetId());
    EXPECT_EQ(Side(), Type::EA_CONTROLED);
    EXPECT_TRUE(m_target->IsOnPortraitIconList(43));
    m_target->m_timedEffectList.RemoveAllOfType(m_target, OPCODE_CHARM);

    Give(6, m_charmer->GetId());
    EXPECT_EQ(Side(), Type::EA_NEUTRAL);
    EXPECT_TRUE(m_target->GetActiveStats().HasState(STATE_CHARMED));
    m_target->m_timedEffectList.RemoveAllOfType(m_target, OPCODE_CHARM);

    Give(0, m_charmer->GetId(), CGameEffect::EFFECTTYPE_TIME, 200);
    EXPECT_EQ(Side(), Type::EA_NEUTRAL) << "a general the creature does not have";
    EXPECT_FALSE(m_target->GetActiveStats().HasState(STATE_CHARMED));
}

TEST_F(Charm, ALoadedCharmOfAHostileSideNeedsNoCharmer) {
    auto charm =
        Effect::Create({.opcode = OPCODE_CHARM, .param2 = 0, .timing = Effect::EFFECTTYPE_TIME, .duration = 60});
    charm->OnAddSpecific(m_target);
    charm->m_diceCount = Type::EA_ENEMY;
    charm->m_diceSize = 0;
    m_target->m_timedEffectList.AddTail(std::move(charm));
    Settle();
    EXPECT_EQ(Side(), Type::EA_CHARMEDPC);
}

namespace {

// Null for none.
const CGameObject* NearestEnemyOf(CGameSprite& creature) {
    CAIObjectType selector;
    selector.SetSpecialCase({CAIObjectIds::MYSELF, CAIObjectIds::NEARESTENEMYOF});
    selector.Decode(&creature);
    return FindObject(selector.m_nInstance);
}

}  // namespace

TEST_F(Charm, ACharmedEnemyFightsForThePartyAlsoAfterAReloadAndThenTurnsBack) {
    Game().m_party.members.push_back(m_charmer->GetId());
    Game().m_party.characterSlots.at(0) = m_charmer->GetId();
    CGameSprite* kobold = &AddCreature(MakeCreaturePlan(Type::EA_ENEMY), {130, 100});
    CGameSprite& rat = AddCreature(MakeCreaturePlan(Type::EA_ENEMY), {70, 100});
    m_game.Step();
    EXPECT_EQ(NearestEnemyOf(*kobold), m_charmer);

    auto charm = Effect::Create({.opcode = OPCODE_CHARM, .timing = Effect::EFFECTTYPE_TIME, .duration = 60},
                                Effect::NO_POINT, m_charmer->GetId());
    kobold->AddEffect(std::move(charm), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    m_game.Step();
    EXPECT_EQ(kobold->GetAIType().m_nEA, Type::EA_CHARMED);
    EXPECT_EQ(NearestEnemyOf(*kobold), &rat);
    EXPECT_EQ(NearestEnemyOf(rat), kobold) << "the rat sees it as one of the party's";

    kobold = &Reload(*kobold);
    m_game.Step();
    EXPECT_EQ(kobold->GetAIType().m_nEA, Type::EA_CHARMED);
    EXPECT_TRUE(kobold->GetActiveStats().HasState(STATE_CHARMED));
    EXPECT_EQ(NearestEnemyOf(*kobold), &rat);

    Game().m_worldTime.m_gameTime += 61 * 15;
    kobold->m_rebuild.m_bEffectsChanged = true;
    kobold->ProcessEffectList(true);
    EXPECT_EQ(kobold->GetAIType().m_nEA, Type::EA_ENEMY);
    EXPECT_FALSE(kobold->GetActiveStats().HasState(STATE_CHARMED));
    EXPECT_EQ(NearestEnemyOf(*kobold), m_charmer);
}
