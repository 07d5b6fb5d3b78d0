#include "equipped_fixture.h"
#include "net/messages/message_handler.h"
#include "support/engine_mode.h"
#include "world/effects/effect.h"
#include "world/objects/actor.h"
#include "world/rules/spell.h"

namespace {

using PartyHelpers = EquippedTest;

TEST(SpellNames, TurnIntoNumbersAndBack) {
    const std::pair<int32_t, const char*> decoded[] = {
        {2112, "SPWI112"}, {5001, "MARW001"}, {999, "MARW999"}, {-5, "MARW-05"}, {4000, "SPCL000"}};
    for (auto [number, name] : decoded) EXPECT_EQ(CGameAIBase::DecodeSpell(number), name) << number;

    const std::tuple<const char*, int32_t, int32_t> encoded[] = {
        {"sppr312", 3, 1312}, {"XYZ12", 0, 4012},   {"SPWI112", 1, 2112},
        {"SPIN07", 0, 3007},  {"SPXX101", 1, 4101}, {"SPPRab", 2, 1200},  // no number at the end
    };
    for (auto [name, hundreds, number] : encoded) EXPECT_EQ(CGameAIBase::EncodeSpell(name, hundreds), number) << name;
}

TEST_F(PartyHelpers, ItemsAreFoundOnMembersUntilOneHasGone) {
    Define("KEY", {.type = ITEM_MISC}, {Melee(1, 4)});
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    Actor& door = Place<Actor>();
    EXPECT_FALSE(CGameAIBase::PartyHasItem("KEY"));
    Give(second, PACK, "KEY", 3);
    EXPECT_TRUE(CGameAIBase::PartyHasItem("key"));

    Messages().ClearMessages();
    EXPECT_TRUE(door.SubtractPartyItemUse("KEY", 1, 0));
    EXPECT_EQ(Messages().GetCount(), 1u);
    Messages().AsynchronousUpdate();
    ASSERT_NE(second.m_equipment.GetItem(PACK), nullptr);
    EXPECT_EQ(second.m_equipment.GetItem(PACK)->GetUsageCount(0), 2);

    // A member that cannot be found ends the walk before the one who has it.
    Game().m_party.members.insert(Game().m_party.members.begin() + 1, 9999);
    EXPECT_FALSE(CGameAIBase::PartyHasItem("KEY"));
    EXPECT_FALSE(door.SubtractPartyItemUse("KEY", 1, 0));
    EXPECT_EQ(Messages().GetCount(), 0u);
    (void)first;
}

TEST_F(PartyHelpers, TransformingAPartyItemChangesTheFirstCopyOnly) {
    Define("OLD", {.type = ITEM_MISC});
    Define("NEW", {.type = ITEM_MISC});
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    Actor& actor = Place<Actor>();
    actor.m_curAction = CAIAction(CAIAction::TRANSFORMPARTYITEM);
    actor.m_curAction.m_sString1 = "OLD";
    actor.m_curAction.m_sString2 = "NEW";
    actor.m_curAction.m_nParam1 = 4;

    Messages().ClearMessages();
    EXPECT_EQ(actor.TransformPartyItem(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Messages().GetCount(), 0u);

    Give(second, PACK, "OLD");
    Give(second, PACK + 1, "OLD");
    EXPECT_EQ(actor.ExecuteAction(), CGameAIBase::ACTION_DONE);  // as a script runs it
    Messages().AsynchronousUpdate();
    EXPECT_EQ(second.FindItemPersonal("NEW"), PACK);
    EXPECT_EQ(second.FindItemPersonal("OLD"), PACK + 1);
    EXPECT_EQ(first.FindItemPersonal("NEW"), -1);
}

TEST_F(PartyHelpers, AnEffectGoesToEveryMemberAsACopy) {
    PlaceMember(0);
    PlaceMember(1);
    Actor& actor = Place<Actor>();
    const CGameEffect effect;
    Messages().ClearMessages();
    actor.ApplyEffectToParty(effect);
    EXPECT_EQ(Messages().GetCount(), 2u);
    Messages().ClearMessages();
}

class Reactions : public EquippedTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::REACTION_MOD_CHARISMA, "1 2 3\nMOD -8 -8 2", "5");
        AddRuleTable(m_game, CRuleTables::REACTION_MOD_REPUTATION, "1 2 3\nMOD -8 -1 3", "7");
        EquippedTest::SetUp();
    }
};

TEST_F(Reactions, AddCharismaAndReputationAndNeverFallBelowNothing) {
    Actor& actor = Place<Actor>();
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    CGameSprite& member = PlaceMember(0);
    CDerivedStats& stats = stranger.GetActiveStats();
    struct Case {
        int32_t charisma;
        int32_t reputation;
        int32_t expected;
    };
    const Case cases[] = {
        {1, 1, 0},   // 10 - 8 - 8, and not -6
        {3, 3, 15},  // 10 + 2 + 3
        {0, 2, 14},  // charisma 0 takes the default 5, then - 1
        {4, 4, 22},  // past the tables: both defaults
    };
    for (const Case& row : cases) {
        stats.SetAtOffset(CDerivedStats::OFFSET_CHR, row.charisma);
        stats.SetAtOffset(CDerivedStats::OFFSET_REPUTATION, row.reputation);
        EXPECT_EQ(actor.GetReaction(stranger), row.expected) << row.charisma << " " << row.reputation;
    }
    // A member is judged by the party's standing, in tenths.
    member.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_CHR, 3);
    Game().m_party.reputation = 20;
    EXPECT_EQ(actor.GetReaction(member), 11);
}

TEST_F(PartyHelpers, ASpellForTheLivingIsRefusedOnTheDeadButTheCampaignsRaisingSpells) {
    dimmServiceFromMemory("HEAL", RES_SPL, WriteSpell({}, {{.record = {.targetType = 1}}}));
    dimmServiceFromMemory("BLAST", RES_SPL, WriteSpell({}, {{.record = {.targetType = 4}}}));
    dimmServiceFromMemory("NOTHING", RES_SPL, WriteSpell({}, {}));
    const CSpell heal("HEAL");
    const CSpell blast("BLAST");
    const CSpell nothing("NOTHING");
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    Actor& door = Place<Actor>();

    EXPECT_TRUE(CGameAIBase::CheckAppropriateTarget(nothing, &door, "NOTHING"));
    EXPECT_FALSE(CGameAIBase::CheckAppropriateTarget(nothing, &creature, "NOTHING"));
    EXPECT_TRUE(CGameAIBase::CheckAppropriateTarget(heal, &creature, "HEAL"));
    creature.GetActiveStats().m_generalState |= STATE_DEAD;
    EXPECT_FALSE(CGameAIBase::CheckAppropriateTarget(heal, &creature, "SPPR502"));
    EXPECT_TRUE(CGameAIBase::CheckAppropriateTarget(blast, &creature, "BLAST"));

    ScopedEngineMode campaign(3);
    EXPECT_FALSE(CGameAIBase::CheckAppropriateTarget(heal, &creature, "HEAL"));
    EXPECT_TRUE(CGameAIBase::CheckAppropriateTarget(heal, &creature, "sppr502"));
    EXPECT_TRUE(CGameAIBase::CheckAppropriateTarget(heal, &creature, CGameSprite::RESSPELL_RAISEDEAD));
}

}  // namespace
