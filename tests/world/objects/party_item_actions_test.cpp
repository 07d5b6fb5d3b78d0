#include "res/dimm.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/objects/actor.h"
#include "world/objects/item_fixture.h"
#include "world/rules/store.h"

namespace {

using A = CAIAction;
constexpr int16_t DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ERROR = CGameAIBase::ACTION_ERROR;

class PartyItems : public ItemFixture {
protected:
    static CAIAction Action(int16_t id, const char* first, int32_t param1 = 0, const char* second = "") {
        CAIAction action = MakeAction(id, param1);
        action.m_sString1 = first;
        action.m_sString2 = second;
        return action;
    }
};

TEST_F(PartyItems, TakingANumberCountsStacksByTheirCharges) {
    struct Case {
        std::vector<uint16_t> stacks;  // one member for each
        int32_t wanted;
        int16_t result;
        int taken;
        std::vector<int> left;
    };
    const Case cases[] = {
        {{8}, 5, DONE, 5, {3}},        // the rest goes back to the member
        {{2, 2}, 5, DONE, 4, {0, 0}},  // all there is
        {{2, 9}, 5, DONE, 5, {0, 6}}, {{4}, 0, DONE, 0, {4}},
        {{4}, -3, DONE, 0, {4}},      {{}, 1, ERROR, 0, {}},  // no party
    };
    for (const Case& row : cases) {
        Game().m_party.members.clear();
        Game().m_party.characterSlots.fill(NO_OBJECT);
        std::vector<CGameSprite*> members;
        for (const uint16_t stack : row.stacks) Give(*members.emplace_back(&Member()), PACK, "ARROW", stack);
        CGameSprite& merchant = Stranger();
        EXPECT_EQ(Run(merchant, Action(A::TAKEPARTYITEMNUM, "ARROW", row.wanted)), row.result) << row.wanted;
        m_game.Step();
        EXPECT_EQ(Carried(merchant, "ARROW"), row.taken) << row.wanted;
        for (size_t member = 0; member < members.size(); ++member)
            EXPECT_EQ(Carried(*members[member], "ARROW"), row.left[member]) << row.wanted << " " << member;
    }
}

TEST_F(PartyItems, TakingEveryOneEmptiesEveryMembersSlotsAndBags) {
    CGameSprite& first = Member();
    CGameSprite& second = Member();
    Give(first, PACK, "SWORD");
    Give(first, PACK + 1, "SWORD");
    GiveBag(first, PACK + 2, "BAGA", "SWORD", 3);
    GiveBag(second, PACK, "BAGB", "SWORD", 2);
    CGameSprite& merchant = Stranger();
    EXPECT_EQ(Run(merchant, Action(A::TAKEPARTYITEMALL, "SWORD")), DONE);
    m_game.Step();
    EXPECT_EQ(Carried(first, "SWORD") + InBags(first, "SWORD") + InBags(second, "SWORD"), 0);
    EXPECT_EQ(Carried(merchant, "SWORD"), PACK_SIZE);  // the rest lies at its feet
    EXPECT_EQ(OnGround(merchant, "SWORD"), 7 - PACK_SIZE);
    EXPECT_EQ(Run(merchant, Action(A::TAKEPARTYITEMALL, "SWORD")), ERROR);
}

TEST_F(PartyItems, OneIsTakenFromTheFirstThatHasItAndOnlyWithinReachForTheRangedForm) {
    CGameSprite& merchant = Stranger();
    CGameSprite& far = Member();
    CGameSprite& near = Member();
    far.m_pos = {merchant.GetPos().x + 11 * 16, merchant.GetPos().y};
    near.m_pos = {merchant.GetPos().x + 10 * 16, merchant.GetPos().y};
    Give(far, PACK, "SWORD");
    Give(near, PACK, "SWORD");
    EXPECT_EQ(Run(merchant, Action(A::TAKEPARTYITEMRANGE, "SWORD")), DONE);
    m_game.Step();
    EXPECT_EQ(Carried(far, "SWORD"), 1);
    EXPECT_EQ(Carried(near, "SWORD"), 0);

    EXPECT_EQ(Run(merchant, Action(A::TAKEPARTYITEM, "SWORD")), DONE);
    m_game.Step();
    EXPECT_EQ(Carried(far, "SWORD"), 0);
    EXPECT_EQ(Carried(merchant, "SWORD"), 2);
    EXPECT_EQ(Run(merchant, Action(A::TAKEPARTYITEM, "SWORD")), ERROR);
}

TEST_F(PartyItems, AMemberThatCannotBeHadIsPassedOverAndNothingIsTakenTwice) {
    CGameSprite& first = Member();
    Give(first, PACK, "ARROW", 3);
    Game().m_party.members.push_back(0x7FFF0000);  // gone from the registry
    CGameSprite& last = Member();
    Give(last, PACK, "ARROW", 3);
    CGameSprite& merchant = Stranger();
    EXPECT_EQ(Run(merchant, Action(A::TAKEPARTYITEMNUM, "ARROW", 5)), DONE);
    m_game.Step();
    EXPECT_EQ(Carried(merchant, "ARROW"), 5);
    EXPECT_EQ(Carried(first, "ARROW") + Carried(last, "ARROW"), 1);
}

TEST_F(PartyItems, AListOfItemsComesBackFullyCharged) {
    dimmServiceFromMemory("QUEST", RES_2DA, "2DA V1.0\nGEM\n ITEM\nA SWORD\nB WAND\nC GEM\n");
    CGameSprite& member = Member();
    Give(member, PACK, "WAND", 1);
    Give(member, PACK + 1, "GEM");
    CGameSprite& sage = Stranger();
    EXPECT_EQ(Run(sage, Action(A::TAKEITEMLIST, "QUEST")), DONE);
    m_game.Step();
    EXPECT_EQ(Carried(member, "WAND") + Carried(member, "GEM"), 0);
    const int16_t wand = sage.FindItemPersonal("WAND");
    ASSERT_NE(wand, NO_SLOT);
    EXPECT_EQ(sage.m_equipment.GetItem(wand)->m_nUsageCount1, 10);
    EXPECT_EQ(Carried(sage, "GEM"), 1);
}

TEST_F(PartyItems, ANumberedListStopsAfterThatManyNamesOrGivesTheSpare) {
    dimmServiceFromMemory("QUEST", RES_2DA, "2DA V1.0\nGEM\n ITEM\nA SWORD\nB WAND\nC ARROW\n");
    CGameSprite& member = Member();
    Give(member, PACK, "SWORD");
    Give(member, PACK + 1, "WAND");
    Give(member, PACK + 2, "ARROW", 4);
    CGameSprite& sage = Stranger();
    EXPECT_EQ(Run(sage, Action(A::TAKEITEMLISTNUM, "QUEST", 2)), DONE);
    m_game.Step();
    EXPECT_EQ(Carried(member, "ARROW"), 4);
    EXPECT_EQ(Carried(sage, "SWORD") + Carried(sage, "WAND"), 2);

    CGameSprite& poor = Stranger();
    EXPECT_EQ(Run(poor, Action(A::TAKEITEMLISTNUM, "QUEST", 5)), DONE);  // the arrows
    m_game.Step();
    EXPECT_EQ(Carried(poor, "ARROW"), 4);
    EXPECT_EQ(Carried(poor, "GEM"), 0);
    EXPECT_EQ(Run(poor, Action(A::TAKEITEMLISTNUM, "QUEST", 5)), DONE);  // nothing left: the spare
    EXPECT_EQ(Carried(poor, "GEM"), 1);
}

TEST_F(PartyItems, MovedContentsArriveInReverseOrder) {
    CGameContainer& from = Chest();
    CGameContainer& to = Chest();
    from.m_szScriptName = "FROM";
    to.m_szScriptName = "TO";
    for (const char* name : {"SWORD", "WAND", "GEM"})
        from.PlaceItemInBlankSlot(std::make_unique<CItem>(CResRef(name)), true, CGameContainer::NEW_SLOT, false);
    Actor& script = Place<Actor>({400, 300});
    EXPECT_EQ(Run(script, Action(A::MOVECONTAINERCONTENTS, "AR0100*FROM", 0, "*TO")), DONE);
    std::vector<std::string> names;
    for (const CItem* item : Held(to)) names.emplace_back(item ? item->GetResRef().View() : "");
    EXPECT_EQ(names, (std::vector<std::string>{"GEM", "WAND", "SWORD"}));
    EXPECT_EQ(from.GetNumTrueItems(), 0);
    EXPECT_EQ(Run(script, Action(A::MOVECONTAINERCONTENTS, "FROM", 0, "NOSUCH")), ERROR);
}

TEST_F(PartyItems, AnAreaNameIsCutToEightCharactersAndAnAreaThatCannotBeLoadedFails) {
    CGameArea& other = MakeTestArea("TOOLONGA");
    CGameContainer& chest = *CGameContainer::CreatePile(other, {10, 10, 20, 20});
    chest.m_szScriptName = "CHEST";
    other.SortLists();
    chest.PlaceItemInBlankSlot(std::make_unique<CItem>(CResRef("SWORD")), true, CGameContainer::NEW_SLOT, false);
    CGameContainer& box = Chest();
    box.m_szScriptName = "BOX";
    Actor& script = Place<Actor>({400, 300});
    EXPECT_EQ(Run(script, Action(A::MOVECONTAINERCONTENTS, "TOOLONGAREA*CHEST", 0, "BOX")), DONE);
    EXPECT_EQ(Inside(box, "SWORD"), 1);

    const size_t loaded = Game().GetLoadedAreas().size();
    CGameArea* visible = Game().GetVisibleArea();
    for (const char* from : {"NOWHERE*CHEST", "TOOLONGA*NOSUCH", "*", ""}) {
        EXPECT_EQ(Run(script, Action(A::MOVECONTAINERCONTENTS, from, 0, "BOX")), ERROR) << from;
        EXPECT_EQ(Game().GetLoadedAreas().size(), loaded) << from;
        EXPECT_EQ(Game().GetVisibleArea(), visible) << from;
    }
}

TEST_F(PartyItems, AStoresStockChangesByName) {
    dimmServiceFromMemory("SHOP", RES_STO, WriteStore({.header = {.type = StoreHeader::TYPE_STORE}}));
    Actor& script = Place<Actor>({400, 300});
    const auto stock = [] { return Game().FindItemInStore("SHOP", "SWORD", 0); };
    EXPECT_EQ(Run(script, Action(A::ADDSTOREITEM, "SHOP", 3, "SWORD")), DONE);
    EXPECT_EQ(Run(script, Action(A::ADDSTOREITEM, "SHOP", 3, "SWORD")), DONE);
    const int32_t added = stock();
    EXPECT_GT(added, 0);
    EXPECT_EQ(Run(script, Action(A::REMOVESTOREITEM, "SHOP", 1, "SWORD")), DONE);
    EXPECT_EQ(stock(), added - 1);
    EXPECT_EQ(Run(script, Action(A::REMOVESTOREITEM, "SHOP", 0, "SWORD")), DONE);
    EXPECT_EQ(stock(), 0);

    for (const CAIAction& refused :
         {Action(A::ADDSTOREITEM, "SHOP", -1, "SWORD"), Action(A::ADDSTOREITEM, "NOSHOP", 1, "SWORD"),
          Action(A::ADDSTOREITEM, "SHOP", 1, "NOSUCH"), Action(A::REMOVESTOREITEM, "SHOP", 1, ""),
          Action(A::REMOVESTOREITEM, "", 1, "SWORD")}) {
        EXPECT_EQ(Run(script, refused), ERROR) << refused.m_nActionID << " " << refused.m_sString1.View();
    }
}

}  // namespace
