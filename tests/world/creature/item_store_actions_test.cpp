#include "res/dimm.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/objects/actor.h"
#include "world/objects/item_fixture.h"

namespace {

using A = CAIAction;
using S = CGameSprite;

class CreatureItemActions : public ItemFixture {
protected:
    static CAIAction Action(int16_t id, const char* text, int32_t param1 = 0, int32_t param2 = 0) {
        CAIAction action = MakeAction(id, param1, param2);
        action.m_sString1 = text;
        return action;
    }
    // A pile at the creature's own feet, with the item in it.
    CGameContainer& PileAt(const CGameSprite& creature, const CResRef& item) {
        const CPoint at = creature.GetPos();
        CGameContainer& pile = *CGameContainer::CreatePile(*m_area, {at.x - 4, at.y - 4, at.x + 4, at.y + 4});
        pile.PlaceItemInBlankSlot(std::make_unique<CItem>(item), true, CGameContainer::NEW_SLOT, true);
        m_game.Step();
        m_area->SortLists();
        return pile;
    }
};

TEST_F(CreatureItemActions, PickingUpTakesTheItemFromTheContainerInReach) {
    CGameSprite& creature = Stranger();
    PileAt(creature, "SWORD");
    EXPECT_EQ(Run(creature, Action(A::PICKUPITEM, "SWORD")), S::ACTION_DONE);
    EXPECT_EQ(Carried(creature, "SWORD"), 1);
    EXPECT_EQ(OnGround(creature, "SWORD"), 0);
    EXPECT_EQ(Run(creature, Action(A::PICKUPITEM, "SWORD")), S::ACTION_ERROR);  // none left in view
}

TEST_F(CreatureItemActions, PickingUpFromAContainerThatNoLongerHoldsTheItemFails) {
    CGameSprite& creature = Stranger();
    CGameContainer& pile = PileAt(creature, "SWORD");
    CAIAction action = Action(A::PICKUPITEM, "WAND");
    action.m_target2 = CAIObjectType::WithInstance(pile.GetId());
    creature.m_curAction = action;
    EXPECT_EQ(creature.ExecuteAction(), S::ACTION_ERROR);
    EXPECT_EQ(Carried(creature, "WAND"), 0);
}

TEST_F(CreatureItemActions, AFillSlotMovesTheFirstFittingItemIn) {
    // One outside the party looks among its quick items first.
    CGameSprite& creature = Stranger();
    Give(creature, QUICK + 1, "GEM");
    Give(creature, PACK, "SWORD");
    EXPECT_EQ(Run(creature, MakeAction(A::FILLSLOT, PACK + 3)), S::ACTION_DONE);
    ASSERT_NE(creature.m_equipment.GetItem(PACK + 3), nullptr);
    EXPECT_EQ(creature.m_equipment.GetItem(PACK + 3)->GetResRef(), CResRef("GEM"));
    EXPECT_EQ(creature.m_equipment.GetItem(QUICK + 1), nullptr);
    for (const int32_t slot : {-1, 999, 32767}) EXPECT_EQ(Run(creature, MakeAction(A::FILLSLOT, slot)), S::ACTION_DONE);
}

TEST_F(CreatureItemActions, ATakerGetsTheVictimsMovableItemsOfTheKind) {
    Define("AXE", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_AXE});
    Define("STONE", {.flags = 0});
    CGameSprite& taker = Stranger();
    CGameSprite& victim = Stranger();
    Give(victim, PACK, "AXE");
    Give(victim, PACK + 1, "STONE");  // cannot be moved
    Give(victim, WEAPON, "AXE");
    Give(victim, PACK + 2, "AXE").m_dwFlags = 0x8;  // may not be dropped
    taker.TakeCreatureItems(victim, CGameContainer::TAKE_PACK);
    m_game.Step(2);
    EXPECT_EQ(Carried(taker, "AXE"), 1);
    EXPECT_EQ(Carried(victim, "AXE"), 2);
    EXPECT_EQ(Carried(victim, "STONE"), 1);
    taker.TakeCreatureItems(victim, 99);  // no such kind: nothing
    m_game.Step(2);
    EXPECT_EQ(Carried(taker, "AXE"), 1);
}

TEST_F(CreatureItemActions, AForcedSequencePlaysToItsEndAndAFidgetDuringAFidgetEndsAtOnce) {
    CGameSprite& creature = Stranger();
    creature.m_pose.m_nSequence = S::SEQ_STANDFIDGET1;
    EXPECT_EQ(Run(creature, MakeAction(A::PLAYSEQUENCE, S::SEQ_STANDFIDGET2)), S::ACTION_DONE);
    EXPECT_FALSE(creature.m_action.sequenceForced);

    EXPECT_EQ(Run(creature, MakeAction(A::PLAYSEQUENCE, S::SEQ_READY)), S::ACTION_INTERRUPTABLE);
    EXPECT_TRUE(creature.m_action.sequenceForced);
    creature.m_pose.m_nSequence = S::SEQ_WALK;  // something else took over
    EXPECT_EQ(creature.ExecuteAction(), S::ACTION_DONE);
    EXPECT_FALSE(creature.m_action.sequenceForced);
    EXPECT_EQ(creature.m_action.forcedSequence, -1);
}

TEST_F(CreatureItemActions, ReturningWithoutASavedPlaceEndsAtOnce) {
    CGameSprite& creature = Stranger();
    EXPECT_EQ(Run(creature, MakeAction(A::RETURNTOSAVEDLOCATION)), S::ACTION_DONE);
}

TEST_F(CreatureItemActions, AStoreOpensOnlyForAMember) {
    CGameSprite& keeper = Stranger();
    const CGameSprite& stranger = Stranger();
    CAIAction action = Action(A::STARTSTORE, "SHOP");
    action.m_target = CAIObjectType::WithInstance(0x7FFF0000);  // gone
    EXPECT_EQ(Run(keeper, action), S::ACTION_ERROR);
    action.m_target = CAIObjectType::WithInstance(stranger.GetId());
    EXPECT_EQ(Run(keeper, action), S::ACTION_DONE);
}

TEST_F(CreatureItemActions, AChangeIntoAMissingCreatureLeavesTheOldOneInPlace) {
    CGameSprite& creature = Stranger();
    EXPECT_EQ(Run(creature, Action(A::CHANGEANIMATION, "NOSUCH")), S::ACTION_ERROR);
    EXPECT_FALSE(creature.m_presence.m_bRemovePending);
    // A file that no creature can be made of waits for a script to try something else.
    ASSERT_TRUE(dimmServiceFromMemory("BROKEN", RES_CRE, "CRE V1.0 and no more"));
    EXPECT_EQ(Run(creature, Action(A::CHANGEANIMATION, "BROKEN")), S::ACTION_INTERRUPTABLE);
    EXPECT_FALSE(creature.m_presence.m_bRemovePending);
}

TEST_F(CreatureItemActions, AChangeIntoAnotherCreaturePutsItInTheOldOnesPlace) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.hitPoints = 9;
    ASSERT_TRUE(dimmServiceFromMemory("WOLF", RES_CRE, WriteCreature(plan)));
    CGameSprite& creature = Stranger();
    creature.m_baseStats.m_hitPoints = 4;
    const size_t before = m_area->GetAllObjectsInArea().size();
    EXPECT_EQ(Run(creature, Action(A::CHANGEANIMATIONNOEFFECT, "WOLF")), S::ACTION_DONE);
    EXPECT_TRUE(creature.m_presence.m_bRemovePending);
    m_area->SortLists();
    const std::vector<int32_t> objects = m_area->GetAllObjectsInArea();
    EXPECT_EQ(objects.size(), before + 1);
    const CGameSprite* wolf = nullptr;
    for (const int32_t id : objects) {
        if (id != creature.GetId() && FindObject<CGameSprite>(id)) wolf = FindObject<CGameSprite>(id);
    }
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->m_baseStats.m_hitPoints, 4);
    EXPECT_EQ(wolf->GetPos(), creature.GetPos());
}

// Calls for help carry the creature's own sight times the audible range; in the campaign, the area's scale in fog
// cells.
TEST_F(CreatureItemActions, TheHelpRangeIsTheSightTimesTheAudibleRangeOrTheCampaignAreasScale) {
    CGameSprite& creature = Stranger();
    creature.SetVisualRange(14);
    EXPECT_EQ(creature.GetHelpRange(), 14 * 48);
    ScopedEngineMode campaign(3);
    m_area->GetVisibility().m_nExploreRange = 9;
    EXPECT_EQ(creature.GetHelpRange(), 9 * 32);
}

}  // namespace
