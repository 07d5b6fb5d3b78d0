// A click on a creature, and the text that shows beside the pointer over it.
#include <gtest/gtest.h>

#include "res/tlk_table.h"
#include "screens/world/button_array.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/script/group.h"
#include "writers/talk_table_writer.h"

namespace {

class CreaturePointer : public CreatureTest {
protected:
    CGameSprite& Member() {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_PC);
        plan.hitPoints = 30;
        plan.maxHitPoints = 40;
        CGameSprite& member = AddCreature(plan, {100 + 30 * Game().GetNumCharacters(), 100});
        Game().m_party.characterSlots.at(Game().GetNumCharacters()) = member.GetId();
        Game().m_party.members.push_back(member.GetId());
        member.m_nVisibleTimer = 1;
        return member;
    }
};

}  // namespace

TEST_F(CreaturePointer, AClickOnAPartyMemberSelectsItAlone) {
    CGameSprite& first = Member();
    CGameSprite& second = Member();
    Game().GetButtonArray().m_nState = CZorButtonArray::STATE_NONE;
    first.OnActionButton(first.GetPos());
    EXPECT_TRUE(first.m_presence.m_bSelected);
    EXPECT_TRUE(Game().GetGroup().InList(first.GetId()));

    second.OnActionButton(second.GetPos());
    EXPECT_FALSE(first.m_presence.m_bSelected) << "without Ctrl or Shift the click starts the selection anew";
    EXPECT_TRUE(second.m_presence.m_bSelected);
    EXPECT_EQ(Game().GetGroup().GetCount(), 1);
}

TEST_F(CreaturePointer, ANamelessMembersTooltipIsItsNameAndHitPoints) {
    CGameSprite& member = Member();
    member.m_baseStats.m_name = UINT32_MAX;
    member.m_name = "Ysolde";
    member.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 40);
    EXPECT_EQ(member.GetCharacterToolTip(), "Ysolde\n30/40");
}

TEST_F(CreaturePointer, AStrangerShowsHowHurtItIsUnlessItIsNeutral) {
    const Bytes talk = WriteTalkTable(
        {{""}, {"dying"}, {"badly hurt"}, {"scratched"}, {"hurt"}, {"dead"}, {"lies still"}, {"unhurt"}});
    ASSERT_TRUE(TalkTable().SetTable(CTlkTable::TABLE_DEFAULT, ResBytes(talk)));
    // Engine strings 0x17 to 0x1D, in the order of the talk table above.
    const std::pair<int, int> words[] = {{0x17, 1}, {0x18, 2}, {0x19, 3}, {0x1B, 4}, {0x1A, 5}, {0x1C, 6}, {0x1D, 7}};
    CString engineStrings = "STRREF";
    for (int n = 0; n <= 0x1D; ++n) {
        int strref = -1;
        for (const auto& [number, ref] : words) strref = number == n ? ref : strref;
        engineStrings += FormatString("\n%d %d", n, strref);
    }
    ServeRuleTable("ENGINEST", engineStrings);
    TalkTable().LoadEngineStrings();
    Options().m_bShowEnemyHealth = true;

    struct Case {
        int current, maximum;
        uint32_t state;
        const char* word;
    };
    const Case cases[] = {{0, 0, 0, "unhurt"},   {5, 0, 0, "scratched"}, {76, 100, 0, "scratched"},
                          {75, 100, 0, "hurt"},  {51, 100, 0, "hurt"},   {26, 100, 0, "badly hurt"},
                          {25, 100, 0, "dying"}, {0, 100, 0, "dead"},    {0, 100, 0x80, "lies still"},
                          {-3, 100, 0, "dead"}};
    for (const uint8_t allegiance : {CAIObjectType::EA_ENEMY, CAIObjectType::EA_ALLY}) {
        for (const Case& c : cases) {
            CGameSprite& stranger = AddCreature(MakeCreaturePlan(allegiance), {300, 300});
            stranger.m_name = "Wolf";
            stranger.m_baseStats.m_hitPoints = static_cast<int16_t>(c.current);
            stranger.m_baseStats.m_generalState = c.state;
            stranger.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, c.maximum);
            EXPECT_EQ(stranger.GetCharacterToolTip(), CString("Wolf\n") + c.word)
                << c.current << "/" << c.maximum << " state " << c.state << " allegiance " << int(allegiance);
        }
    }
    CGameSprite& neutral = AddCreature(MakeCreaturePlan(CAIObjectType::EA_NEUTRAL), {300, 300});
    neutral.m_name = "Heron";
    EXPECT_EQ(neutral.GetCharacterToolTip(), "Heron");
    Options().m_bShowEnemyHealth = false;
    CGameSprite& enemy = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 300});
    enemy.m_name = "Wolf";
    EXPECT_EQ(enemy.GetCharacterToolTip(), "Wolf") << "the option is off";
}
