#include "world/objects/actor.h"
#include "world/objects/item_fixture.h"
#include "world/objects/outline.h"
#include "world/rules/rule_tables.h"

namespace {

TEST(ContainerOutline, APointOnTheLineThroughItsTwoPredecessorsIsLeftOut) {
    struct Case {
        std::vector<CPoint> given;
        std::vector<CPoint> kept;
    };
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {20, 0}, {20, 10}}, {{0, 0}, {20, 0}, {20, 10}}},
        {{{0, 0}, {0, 5}, {0, 9}, {7, 9}}, {{0, 0}, {0, 9}, {7, 9}}},
        {{{0, 0}, {10, 10}, {20, 20}, {30, 0}}, {{0, 0}, {20, 20}, {30, 0}}},
        // The closing edge is never looked at: the last point stays though it lies on the way back to the first.
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}},
        {{{0, 0}, {5, 0}}, {{0, 0}, {5, 0}}},
    };
    for (const Case& row : cases) EXPECT_EQ(ObjectOutline::From({0, 0, 40, 40}, row.given).points, row.kept);
}

class Containers : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        Define(CITEM_RANDOM_GOLD_RESREF, {.maxStack = 50000});
        Define("RELIC", {.flags = ItemHeader::FLAG_CRITICAL});
    }

    CGameContainer& Pile() { return *CGameContainer::CreatePile(*m_area, {32, 48, 48, 60}); }
    static std::unique_ptr<CItem> Gold(uint16_t amount) {
        return std::make_unique<CItem>(
            CCreatureFileItem{.m_itemId = CITEM_RANDOM_GOLD_RESREF, .m_usageCount = {amount}});
    }
    static std::unique_ptr<CItem> Made(const CResRef& name) { return std::make_unique<CItem>(name, 1); }
    static std::vector<CString> Names(const CGameContainer& container) {
        std::vector<CString> names;
        for (const auto& item : container.GetSlots()) names.push_back(item ? item->GetResRef().GetResRefStr() : "-");
        return names;
    }
};

TEST_F(Containers, APileStandsInTheMiddleOfItsBoxAndOneReadWithoutABoxTakesItsSearchCell) {
    const CGameContainer& made = Pile();
    EXPECT_EQ(made.GetPos(), CPoint(40, 54));
    EXPECT_EQ(made.GetBounding(), CRect(32, 48, 48, 60));
    EXPECT_EQ(made.GetPoly(), nullptr);
    EXPECT_EQ(made.GetNPoly(), 0);

    SAreaFileWrapper stored;
    stored.record.type = CGameContainer::KIND_PILE;
    stored.record.position = CAreaPoint::From({37, 50});
    const CGameContainer& read = *CGameContainer::Create(*m_area, stored);
    EXPECT_EQ(CPoint(read.GetRecord().bounds.first), CPoint(32, 48));
    EXPECT_EQ(CPoint(read.GetRecord().bounds.last), CPoint(47, 59));
    EXPECT_EQ(read.GetBounding(), CRect(32, 48, 48, 60));
    EXPECT_EQ(read.GetPos(), CPoint(40, 54)) << "as the pile made with that box";

    // Written and read back, as a save and a load do: it has not moved.
    for (const CRect box : {CRect(32, 48, 48, 60), CRect(101, 203, 125, 223)}) {
        const CGameContainer& dropped = *CGameContainer::CreatePile(*m_area, box);
        const CGameContainer& loaded = *CGameContainer::Create(*m_area, dropped.Marshal());
        EXPECT_EQ(loaded.GetPos(), dropped.GetPos()) << box.left;
        EXPECT_EQ(loaded.GetBounding(), box) << box.left;
    }
}

TEST_F(Containers, AnOutlineReadFromTheAreaKeepsItsCornersOnly) {
    SAreaFileWrapper stored;
    stored.record.type = 2;
    stored.record.bounds = AreaFileBox::From({0, 0, 21, 11});
    stored.outline = {{0, 0}, {10, 0}, {20, 0}, {20, 10}};
    const CGameContainer& chest = *CGameContainer::Create(*m_area, stored);
    ASSERT_EQ(chest.GetNPoly(), 3);
    EXPECT_EQ(chest.GetPoly()[1], CPoint(20, 0));
}

TEST_F(Containers, TakingTheGoldLeavesEveryOtherSlotWhereItWas) {
    CGameContainer& pile = Pile();
    pile.SetItem(CGameContainer::NEW_SLOT, Made("SWORD"));
    pile.SetItem(CGameContainer::NEW_SLOT, Made("SWORD"));
    pile.TakeItem(0);  // an emptied slot
    pile.SetItem(CGameContainer::NEW_SLOT, Gold(30));
    pile.SetItem(CGameContainer::NEW_SLOT, Gold(12));
    EXPECT_EQ(pile.TakeAllGold(), 42u);
    EXPECT_EQ(Names(pile), (std::vector<CString>{"-", "SWORD", "-", "-"}));
    EXPECT_EQ(pile.TakeAllGold(), 0u);
}

TEST_F(Containers, GoldIsPlacedInStacksOfAtMostFiftyThousand) {
    const std::pair<uint32_t, std::vector<uint16_t>> cases[] = {{120000, {50000, 50000, 20000}}, {0, {}}, {7, {7}}};
    for (const auto& [amount, stacks] : cases) {
        CGameContainer& pile = Chest();
        pile.PlaceAllGold(amount);
        m_game.Step();
        std::vector<uint16_t> placed;
        for (const auto& item : pile.GetSlots()) placed.push_back(item->GetUsageCount(0));
        EXPECT_EQ(placed, stacks) << amount;
    }
}

TEST_F(Containers, APileDecaysOnlyAfterMoreThanADayAndKeepsWhatThePartyMustNotLose) {
    struct Case {
        uint32_t ticks;
        uint32_t flags;
        std::vector<CString> left;
    };
    const Case cases[] = {
        {108000, 0, {"SWORD", "RELIC", "GEM"}},
        {108001, 0, {"RELIC"}},
        {108001, CGameContainer::FLAG_NEVER_DECAYS, {"SWORD", "RELIC", "GEM"}},
    };
    for (const Case& row : cases) {
        CGameContainer& pile = Chest();
        pile.m_flags = row.flags;
        for (const char* name : {"SWORD", "RELIC", "GEM"}) pile.SetItem(CGameContainer::NEW_SLOT, Made(name));
        EXPECT_TRUE(pile.CompressTime(row.ticks)) << row.ticks;
        EXPECT_EQ(Names(pile), row.left) << row.ticks;
    }

    CGameContainer& plain = Chest();
    plain.SetItem(CGameContainer::NEW_SLOT, Made("SWORD"));
    const int32_t id = plain.GetId();
    EXPECT_FALSE(plain.CompressTime(108001));
    EXPECT_NE(FindObject<CGameContainer>(id), nullptr);  // until its next update
    plain.AIUpdate();
    EXPECT_EQ(FindObject<CGameContainer>(id), nullptr);
}

TEST_F(Containers, AContainerNeverStandsInTheWayOfSaving) {
    uint32_t reason = 0;
    EXPECT_TRUE(Pile().CanSaveGame(reason, false, false));
    EXPECT_EQ(reason, UINT32_MAX);
}

// A container's own action empties it: wholly, or only of what has every flag asked for and is not critical.
TEST_F(Containers, EmptyingItselfTakesAllOrWhatHasEveryFlagAskedForButNeverTheCritical) {
    Define("CHARM", {.flags = ItemHeader::FLAG_MAGICAL | ItemHeader::FLAG_MOVABLE});
    Define("TRINKET", {.flags = ItemHeader::FLAG_MAGICAL});
    Define("IDOL", {.flags = ItemHeader::FLAG_CRITICAL | ItemHeader::FLAG_MAGICAL});
    struct Case {
        int16_t action;
        uint32_t flags;
        std::vector<CString> left;
    };
    const Case cases[] = {
        {CAIAction::DESTROYOWNITEMS, ItemHeader::FLAG_MAGICAL, {}},
        {CAIAction::DESTROYOWNITEMSWITHFLAGS, 0, {"IDOL"}},
        {CAIAction::DESTROYOWNITEMSWITHFLAGS, ItemHeader::FLAG_MAGICAL, {"SWORD", "IDOL"}},
        {CAIAction::DESTROYOWNITEMSWITHFLAGS,
         ItemHeader::FLAG_MAGICAL | ItemHeader::FLAG_MOVABLE,
         {"SWORD", "TRINKET", "IDOL"}},
    };
    for (const Case& row : cases) {
        CGameContainer& chest = Chest();
        for (const char* name : {"SWORD", "CHARM", "TRINKET", "IDOL"})
            chest.SetItem(CGameContainer::NEW_SLOT, Made(name));
        chest.SetItem(1, nullptr);  // a hole is passed over, and closed
        chest.SetItem(1, Made("CHARM"));
        EXPECT_EQ(Run(chest, CAIAction(row.action, {-1, -1}, static_cast<int32_t>(row.flags), 0)),
                  CGameAIBase::ACTION_DONE);
        EXPECT_EQ(Names(chest), row.left) << row.action << " " << row.flags;
    }
    // Nothing but a container empties itself so; a creature has its own.
    EXPECT_EQ(Run(Place<Actor>(), CAIAction(CAIAction::DESTROYOWNITEMS)), CGameAIBase::ACTION_ERROR);
}

}  // namespace
