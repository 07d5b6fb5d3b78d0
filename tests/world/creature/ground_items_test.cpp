#include "equipped_fixture.h"
#include "world/objects/container.h"

using GroundItems = EquippedTest;

namespace {

CGameContainer& PileWith(CGameArea& area, CPoint at, std::initializer_list<const char*> items) {
    CGameContainer* pile = CGameContainer::CreatePile(area, CRect{at.x - 10, at.y - 10, at.x + 10, at.y + 10});
    EXPECT_NE(pile, nullptr);
    int16_t slot = 0;
    for (const char* name : items) pile->SetItem(slot++, std::make_unique<CItem>(name, 1));
    return *pile;
}

std::vector<std::string> Listed(const CGameSprite& creature) {
    std::vector<std::string> names;
    for (const CVisibleGroundItem& item : creature.m_groundItems.items) names.emplace_back(item.item.View());
    return names;
}

}  // namespace

TEST_F(GroundItems, OnlyPilesWithinSightAreListedTheCriticalOnesFirst) {
    Define("RING", {.type = ITEM_RING});
    Define("KEY", {.flags = ItemHeader::FLAG_CRITICAL, .type = ITEM_RING});
    Define("GEM", {.type = ITEM_RING});
    CGameSprite& creature = PlaceMember(0, {100, 100});
    // 200 pixels off lies within a fresh creature's 448; 900 pixels off does not.
    PileWith(*m_area, {300, 100}, {"RING", "KEY"});
    PileWith(*m_area, {100, 250}, {"KEY"});
    PileWith(*m_area, {1000, 100}, {"GEM"});
    m_area->SortLists();

    creature.UpdateVisibleGroundItems();
    std::vector<std::string> names = Listed(creature);
    std::ranges::sort(names.begin() + 2, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"KEY", "KEY", "RING"}));
}

TEST_F(GroundItems, ThePageShownStaysWithinTheItemsThereAre) {
    Define("RING", {.type = ITEM_RING});
    CGameSprite& creature = PlaceMember(0, {100, 100});
    CGameContainer& pile = PileWith(
        *m_area, {200, 100}, {"RING", "RING", "RING", "RING", "RING", "RING", "RING", "RING", "RING", "RING", "RING"});
    m_area->SortLists();
    creature.m_groundItems.page = 1;
    creature.UpdateVisibleGroundItems();
    EXPECT_EQ(creature.m_groundItems.items.size(), 11u);
    EXPECT_EQ(creature.m_groundItems.page, 1);

    pile.SetItem(10, nullptr);
    creature.UpdateVisibleGroundItems();
    EXPECT_EQ(creature.m_groundItems.page, 0);
}
