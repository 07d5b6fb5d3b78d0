// The game's smaller services to the party: picking the targets of a readied spell or item, the tokens of the
// protagonist, the effects that forbid saving and the campaign's cache of factions.
#include <gtest/gtest.h>

#include "res/tlk_table.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/creature/derived_stats.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/button_data.h"
#include "world/rules/variable_hash.h"
#include "world/script/group.h"

namespace {

class PartyServices : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        leader = &PlaceMember(0);
        Game().GetGroup().Add(leader->GetId());
    }

    // Readied as the action bar readies it: the pointer waits for that many targets.
    void Ready(const CButtonData& button) {
        leader->m_quickUse.current = button;
        const uint8_t targets = button.m_abilityId.m_nTargetCount;
        Game().m_pointer.targetsLeft = targets > 1 ? targets : -1;
    }

    const CAIAction* Order() const {
        return leader->m_queuedActions.empty() ? nullptr : &leader->m_queuedActions.front();
    }

    CGameSprite* leader = nullptr;
};

const CButtonData SPELL_AT_THREE = {
    .m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = "SPWI112", .m_nTargetCount = 3}};
const CButtonData WAND = {
    .m_abilityId = {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = 19, .m_nAbility = 1, .m_nTargetCount = 1}};

TEST_F(PartyServices, ASpellForThreeWaitsForThreeTargetsAndNamesTheLast) {
    Ready(SPELL_AT_THREE);
    const int32_t first = PlaceCreature(CAIObjectType::EA_ENEMY).GetId();
    const int32_t second = PlaceCreature(CAIObjectType::EA_ENEMY).GetId();
    const int32_t third = PlaceCreature(CAIObjectType::EA_ENEMY).GetId();

    EXPECT_FALSE(Game().UseMagicOnObject(first));
    EXPECT_EQ(Game().m_pointer.targetsLeft, 2) << "the cursor counts down";
    EXPECT_FALSE(Game().UseMagicOnObject(second));
    EXPECT_EQ(Order(), nullptr);
    EXPECT_TRUE(Game().UseMagicOnObject(third));

    ASSERT_NE(Order(), nullptr);
    EXPECT_EQ(Order()->m_nActionID, CAIAction::SPELL);
    EXPECT_EQ(Order()->m_sString1, "SPWI112");
    EXPECT_EQ(Order()->m_target.m_nInstance, third);
    EXPECT_EQ(leader->m_quickUse.furtherTargets, (std::vector<int32_t>{first, second, third}));
    EXPECT_EQ(leader->m_quickUse.orderCountdown, SpriteQuickUse::ORDER_COUNTDOWN);
    EXPECT_TRUE(Game().m_pointer.pickedObjects.empty());
    EXPECT_EQ(Game().m_pointer.targetsLeft, -1);
}

TEST_F(PartyServices, EndingThePickEarlyOrdersWhatWasPickedAndNothingWithoutAPick) {
    Ready(SPELL_AT_THREE);
    EXPECT_TRUE(Game().UseMagicOnObject(NO_OBJECT));
    EXPECT_EQ(Order(), nullptr);

    Ready(SPELL_AT_THREE);
    const CPoint spot = {300, 220};
    EXPECT_FALSE(Game().UseMagicOnGround(spot));
    EXPECT_TRUE(Game().UseMagicOnGround({-1, -1}));
    ASSERT_NE(Order(), nullptr);
    EXPECT_EQ(Order()->m_nActionID, CAIAction::SPELLPOINT);
    EXPECT_EQ(Order()->m_ptDest, spot);
    EXPECT_EQ(leader->m_quickUse.furtherTargetPoints, std::vector<CPoint>{spot});
}

TEST_F(PartyServices, AnItemIsUsedFromItsSlotAtOnce) {
    Ready(WAND);
    const CPoint spot = {120, 90};
    EXPECT_TRUE(Game().UseMagicOnGround(spot));
    ASSERT_NE(Order(), nullptr);
    EXPECT_EQ(Order()->m_nActionID, CAIAction::USEITEMPOINT);
    EXPECT_EQ(Order()->m_nParam1, 19);
    EXPECT_EQ(Order()->m_nParam2, 1);
    EXPECT_EQ(Order()->m_ptDest, spot);
}

TEST_F(PartyServices, WhatIsCastAtOnceOrNothingReadiedGivesNoOrder) {
    for (const int16_t kind : {CAbilityId::KIND_NONE, CAbilityId::KIND_CAST_AT_ONCE}) {
        Ready({.m_abilityId = {.m_nKind = kind, .m_resRef = "SPIN101"}});
        EXPECT_TRUE(Game().UseMagicOnObject(leader->GetId())) << kind;
        EXPECT_EQ(Order(), nullptr) << kind;
    }
}

TEST_F(PartyServices, AnEffectThatForbidsSavingKeepsTheGameFromBeingSaved) {
    Game().m_lifecycle.initialized = true;
    uint32_t reason = 0;
    EXPECT_TRUE(Game().CanSaveGame(reason, false, false, false));

    // 0 forbids resting only; 1 saving, and 2 both.
    const std::pair<int32_t, bool> cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& [param2, forbids] : cases) {
        leader->m_timedEffectList.ClearAll();
        auto effect = std::make_unique<CGameEffect>();
        effect->m_opcode = OPCODE_CANNOT_SAVE_OR_REST;
        effect->m_param2 = param2;
        leader->m_timedEffectList.AddTail(std::move(effect));
        EXPECT_EQ(Game().FilterSounds(), forbids) << param2;
        EXPECT_EQ(Game().CanSaveGame(reason, false, false, false), !forbids) << param2;
        if (forbids) {
            EXPECT_EQ(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);
        }
    }
    leader->m_timedEffectList.ClearAll();
}

TEST_F(PartyServices, TheProtagonistsTokensFollowItsNameAndItsStatistics) {
    // One row for the protagonist, one for a conversation's speaker, which is not the protagonist's to set.
    SetRuleTable(CRuleTables::TOKEN_TEXT, R"(STRING PRO STAT VALUE EQUALITY STRINGT STRINGF
                                             A PRO_STRONG 1 36 17 1 mighty feeble
                                             B STRONG 0 36 17 1 mighty feeble)");
    CTlkTable& talk = TalkTable();
    talk.m_tokens["STRONG"] = "unset";
    leader->m_name = "Ilse";

    const std::pair<int32_t, const char*> cases[] = {{18, "mighty"}, {17, "feeble"}};
    for (const auto& [strength, expected] : cases) {
        leader->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_STR, strength);
        Game().UpdateTokens(leader);
        EXPECT_EQ(talk.m_tokens["PRO_STRONG"], expected) << strength;
    }
    EXPECT_EQ(talk.m_tokens["STRONG"], "unset");
    EXPECT_EQ(talk.m_tokens[CZorGame::TOKEN_CHARNAME], "Ilse");

    Game().SetToken("WEATHER", "grey");
    EXPECT_EQ(talk.m_tokens["WEATHER"], "grey");
}

TEST_F(PartyServices, TheCampaignsFactionsStayAsCachedWhileTheCacheIsUsed) {
    CVariableHash& variables = Game().GetVariables();
    const auto joined = [&](std::initializer_list<std::pair<const char*, int32_t>> values) {
        for (const char* name : {"Join_Savourers", "Join_Ashmen", "Join_Anarchists", "Join_Riotmen", "Join_Forgemen"})
            variables.SetKeyValue(name, 0);
        for (const auto& [name, value] : values) variables.SetKeyValue(name, value);
        return Game().GetZorureziFactionFlags();
    };
    EXPECT_EQ(joined({}), 0);
    EXPECT_EQ(joined({{"Join_Riotmen", 3}}), 8);
    EXPECT_EQ(joined({{"Join_Forgemen", 1}}), 0) << "only the sixth step counts";
    EXPECT_EQ(joined({{"Join_Ashmen", 1}, {"Join_Savourers", 1}}), 6) << "two make a third";

    Game().CacheZorureziFactionFlags();
    Game().UseCachedZorureziFactionFlags(true);
    EXPECT_EQ(joined({{"Join_Anarchists", 1}}), 6);
    Game().UseCachedZorureziFactionFlags(false);
    EXPECT_EQ(Game().GetZorureziFactionFlags(), 5);
}

}  // namespace
