// What the sample's draught of vanishing and ember ward do to whoever takes them, for as long as they say.
#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/spell.h"

namespace {

constexpr uint32_t TICKS_PER_SECOND = 15;

CGameSprite* Member(const char* scriptName) {
    for (CGameSprite* member : Game().GetPartyMembers())
        if (member->GetAIType().m_sName == CString(scriptName)) return member;
    return nullptr;
}

// Every effect of the first ability lands on the creature, as if it had been drunk or cast at it.
template <class Source>
void Take(const Source& source, CGameSprite& creature) {
    for (int index = 0;; ++index) {
        std::unique_ptr<CGameEffect> effect = source.GetAbilityEffect(0, index, &creature);
        if (!effect) break;
        creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }
}

void Rebuild(CGameSprite& creature) {
    creature.m_rebuild.m_bEffectsChanged = true;
    creature.ProcessEffectList(false);
}

class SampleLastingMagic : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_game.ContinueSavedGame(SAMPLE_FOLDER)); }

    static void Wait(uint32_t seconds) { Game().m_worldTime.m_gameTime += seconds * TICKS_PER_SECOND; }

    TestGame m_game;
};

TEST_F(SampleLastingMagic, TheDraughtHidesTheThiefForAMinute) {
    CGameSprite* thief = Member("thief");
    ASSERT_NE(thief, nullptr);
    Take(CItem(CResRef("VANISH")), *thief);
    Rebuild(*thief);
    EXPECT_TRUE(thief->GetActiveStats().HasState(STATE_INVISIBLE));

    Wait(59);
    Rebuild(*thief);
    EXPECT_TRUE(thief->GetActiveStats().HasState(STATE_INVISIBLE)) << "a second short of the minute";
    Wait(2);
    Rebuild(*thief);
    EXPECT_FALSE(thief->GetActiveStats().HasState(STATE_INVISIBLE));
}

TEST_F(SampleLastingMagic, TheEmberWardKeepsHalfOfAnyFireOffForTwoMinutes) {
    CGameSprite* mage = Member("mage");
    ASSERT_NE(mage, nullptr);
    const int32_t fire = mage->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_RESISTFIRE);
    const int32_t magicFire = mage->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_RESISTMAGICFIRE);
    const CSpell ward{CResRef("SPWI202")};
    ASSERT_TRUE(ward.Demand());
    Take(ward, *mage);
    Rebuild(*mage);
    EXPECT_EQ(mage->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_RESISTFIRE), fire + 50);
    EXPECT_EQ(mage->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_RESISTMAGICFIRE), magicFire + 50);

    Wait(121);
    Rebuild(*mage);
    EXPECT_EQ(mage->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_RESISTFIRE), fire);
    EXPECT_EQ(mage->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_RESISTMAGICFIRE), magicFire);
}

}  // namespace
