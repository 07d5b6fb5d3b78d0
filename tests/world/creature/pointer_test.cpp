// A click on a creature, and the text that shows beside the pointer over it.
#include <gtest/gtest.h>

#include "screens/world/button_array.h"
#include "support/game/test_creature.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/group.h"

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
