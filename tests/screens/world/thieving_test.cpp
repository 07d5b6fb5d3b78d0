// The sample's cellar by the player's hand: the thief searches out the trap, takes it apart, picks the chest's lock
// and empties the chest, with the action bar and clicks on the area.
#include "generator/art/places.h"
#include "res/res_helper.h"
#include "screens/world/button_array.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/file/creature_file.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/objects/container.h"
#include "world/objects/trigger_region.h"
#include "world/rules/game_options.h"
#include "world/script/group.h"
#include "world_fixture.h"

namespace {

using B = CZorButtonArray;
constexpr int FIND_TRAPS = 3;
constexpr int THIEVING = 4;

class ThievingByClicks : public testing::Test {
protected:
    ThievingByClicks() {
        game.StartIn(SAMPLE_FOLDER);
        area = Game().LoadArea("CELLAR");
        Game().SetVisibleArea(area->m_id);
        const CCreatureFile file("thief");
        thief = CGameSprite::Create(file.GetBytes(), {.m_startPoint = CELLAR_BY_THE_CHEST}, 0, true);
        thief->AddToArea(area, CELLAR_BY_THE_CHEST, 0, thief->GetStartingList());
        Game().m_party.members.push_back(thief->GetId());
        Game().m_party.characterSlots.at(0) = thief->GetId();
        area->SortLists();
        for (const int32_t id : area->GetAllObjectsInArea()) {
            if (auto* region = FindObject<CGameTrigger>(id); region && region->IsProximity() && region->IsTrapped())
                trap = region;
        }
        chest = FindObject<CGameContainer>(area->m_objectNames.FindKey("Chest")->m_nValue);
        Game().m_lifecycle.loaded = true;
        WorldScreen().m_pause.m_bPaused = false;
        game.App().GetActiveEngine()->SelectEngine(&WorldScreen());
        uiPop("START");
        game.Step(CGameArea::INPUT_SETTLE_TICKS + 2);
        area->GetView().SetViewPosition(CELLAR_BY_THE_CHEST.x - 400, CELLAR_BY_THE_CHEST.y - 300);
        area->GetVisibility().SetAreaExplored();
        thief->Select();
        Game().GetButtonArray().SetState(B::STATE_THIEF);
    }

    // Points at the spot, and clicks there.
    void ClickAt(CPoint world) {
        const CPoint screen = area->GetView().GetScreenCoordinates(world);
        game.MoveMouse(screen);
        game.Step(2);
        game.Click(screen);
        game.Step();
    }
    static CPoint Middle(const CRect& box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

    TestGame game;
    CGameArea* area = nullptr;
    CGameSprite* thief = nullptr;
    CGameTrigger* trap = nullptr;
    CGameContainer* chest = nullptr;
};

TEST_F(ThievingByClicks, TheTrapIsFoundAndDisarmedAndTheChestPickedAndEmptied) {
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(trap->IsTrapped());
    ASSERT_TRUE(chest->IsLocked());
    CZorButtonArray& bar = Game().GetButtonArray();

    bar.OnLButtonPressed(FIND_TRAPS);
    ASSERT_EQ(thief->m_nModalState, B::MODAL_DETECTTRAPS);
    ASSERT_TRUE(game.StepUntil([&] { return trap->HasKnownTrap(); }, 400)) << "found within a round or so";

    bar.OnLButtonPressed(THIEVING);
    ClickAt(Middle(trap->GetBounding()));
    ASSERT_TRUE(game.StepUntil([&] { return !trap->IsTrapped(); }, 600)) << "walked there and disarmed it";

    bar.OnLButtonPressed(THIEVING);
    ClickAt(Middle(chest->GetBounding()));
    ASSERT_TRUE(game.StepUntil([&] { return !chest->IsLocked(); }, 600)) << "walked back and picked the lock";

    const uint32_t gold = Game().m_party.gold;
    ClickAt(Middle(chest->GetBounding()));
    ASSERT_TRUE(game.StepUntil([&] { return WorldScreen().m_panels.m_bContainerShown; }, 600));
    LuaRun("Zorbelin_ClickItem(Zorbelin_GetMenuItemByName('containerSlot0'))");
    game.Step(3);
    EXPECT_EQ(Game().m_party.gold, gold + 120);
    // The ledger follows the gold into the first slot.
    LuaRun("Zorbelin_ClickItem(Zorbelin_GetMenuItemByName('containerSlot0'))");
    game.Step(3);
    EXPECT_EQ(chest->GetNumTrueItems(), 0);
}

// A trap that a spell reveals pauses the game as one that the thief comes across does.
TEST_F(ThievingByClicks, ATrapThatASpellRevealsPausesTheGame) {
    ASSERT_NE(trap, nullptr);
    constexpr uint32_t PAUSE_ON_TRAP_FOUND = 0x400;
    Options().m_nAutoPauseState = PAUSE_ON_TRAP_FOUND;
    const Item_effect_st detection = {.opcode = OPCODE_DETECT_TRAPS};
    trap->AddEffect(CGameEffect::DecodeEffect(detection, thief->GetPos(), thief->GetId(), trap->GetPos()), 0, false,
                    false);
    ASSERT_TRUE(trap->HasKnownTrap());
    EXPECT_FALSE(WorldScreen().CheckIfPaused());
    WorldScreen().AsynchronousUpdate(true);
    EXPECT_TRUE(WorldScreen().CheckIfPaused());
}

}  // namespace
