// Six of the party walking about the village: to their places in every formation, round the garden wall when its gate
// shuts in front of them, leaving nothing of themselves on the search map; and the same walk twice comes out the same.
#include <gtest/gtest.h>

#include "generator/art/places.h"
#include "net/messages/message_handler.h"
#include "screens/world/world_screen.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/door.h"
#include "world/script/ai_util.h"
#include "world/script/group.h"

namespace {

constexpr int WALKERS = 6;
constexpr int PATIENCE = 1200;  // frames
// Two open places on the green and by the sign, far enough apart for a walk, room enough for every formation.
constexpr CPoint GREEN{700, 600};
constexpr CPoint BY_THE_SIGN{560, 860};
constexpr CPoint GATE_FRONT{905, 530};  // where one stands to open the garden gate from the green
// In the garden, where every place of three by two stands on open ground, clear of the wall, the open gate and the gap
// by the cottage's fence, where Old Aldous stands.
constexpr CPoint IN_THE_GARDEN{1090, 450};

struct Stance {
    CPoint position;
    int16_t facing = 0;
    bool operator==(const Stance&) const = default;
};

class SampleWalk : public testing::Test {
protected:
    SampleWalk() { Begin(); }

    // The sample's saved game goes on, with three more of the same make in the party.
    void Begin() {
        ASSERT_TRUE(game.ContinueSavedGame(SAMPLE_FOLDER));
        m_village = Game().GetVisibleArea();
        // Orders are only taken to places the party has seen.
        m_village->GetVisibility().SetAreaExplored();
        m_walkers.clear();
        for (int i = 0; i < Game().GetNumCharacters(); ++i)
            m_walkers.push_back(FindObject<CGameSprite>(Game().GetCharacterId(i)));
        const char* const files[] = {"fighter", "mage", "thief"};
        for (int i = 0; m_walkers.size() < WALKERS; ++i) {
            const CPoint at = GREEN + CPoint{(i - 1) * 40, 36};
            CGameSprite* walker = CGameSprite::Create(CResRef(files[i]), {.m_startPoint = at}, 0);
            ASSERT_NE(walker, nullptr);
            walker->AddToArea(m_village, at, 0, walker->GetStartingList());
            Game().AddCharacterToParty(walker->GetId(), -1);
            m_walkers.push_back(walker);
        }
        m_village->SortLists();
        Game().SelectAll(false);
        WorldScreen().m_pause.m_bPaused = false;
    }

    static bool Still(const CGameSprite& walker) {
        return walker.m_movement.path.empty() && !walker.m_movement.request &&
               walker.m_curAction.m_nActionID == CAIAction::NO_ACTION && walker.m_queuedActions.empty();
    }
    bool AllStill() const {
        return std::ranges::all_of(m_walkers, [](CGameSprite* w) { return Still(*w); });
    }

    // The group's order, and the spot that each member was sent to.
    std::vector<CPoint> Order(CPoint dest, int16_t formation) {
        Game().GetGroup().GroupSetTarget(dest, false, formation, CAIGroup::NO_FACING);
        Messages().AsynchronousUpdate();
        std::vector<CPoint> spots;
        for (CGameSprite* walker : m_walkers) {
            CPoint spot = walker->m_curAction.OfType(CAIAction::MOVETOPOINT) ? walker->m_curAction.m_ptDest : NO_SPOT;
            for (const CAIAction& action : walker->m_queuedActions)
                if (spot == NO_SPOT && action.OfType(CAIAction::MOVETOPOINT)) spot = action.m_ptDest;
            spots.push_back(spot);
        }
        return spots;
    }

    static bool WithinACell(CPoint at, CPoint spot) {
        const CPoint a = SearchGrid::CellOf(at), b = SearchGrid::CellOf(spot);
        return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
    }

    // With every creature's own footprint lifted, nothing is left on the map.
    int StrayFootprints() const {
        std::vector<CGameSprite*> creatures;
        for (const int32_t id : m_village->GetAllObjectsInArea())
            if (auto* creature = FindObject<CGameSprite>(id); creature && creature->m_movement.m_bOnSearchMap)
                creatures.push_back(creature);
        for (CGameSprite* c : creatures) c->RemoveObjectSearch(SearchGrid::CellOf(c->GetPos()));
        const CSearchBitmap& map = m_village->GetSearchMap();
        int stray = 0;
        for (int y = 0; y < map.GetSize().cy; ++y)
            for (int x = 0; x < map.GetSize().cx; ++x) stray += map.HasCreature({x, y});
        for (CGameSprite* c : creatures) c->AddObjectSearch(SearchGrid::CellOf(c->GetPos()), true);
        return stray;
    }

    std::vector<Stance> Stances() const {
        std::vector<Stance> stances;
        for (const int32_t id : m_village->GetAllObjectsInArea())
            if (const auto* creature = FindObject<CGameSprite>(id))
                stances.push_back({creature->GetPos(), creature->m_pose.m_nDirection});
        return stances;
    }

    static constexpr CPoint NO_SPOT{-1, -1};
    TestGame game;
    CGameArea* m_village = nullptr;
    std::vector<CGameSprite*> m_walkers;
};

// Each formation's places are taken across the crowd of the one before: walkers that stop for each other are pushed
// aside on the way, and go on from there.
TEST_F(SampleWalk, SixWalkersReachTheirSpotsInEveryFormationAndLeaveNoFootprintBehind) {
    for (int16_t formation = CAIGroup::FORMATION_T; formation <= CAIGroup::FORMATION_NONE; ++formation) {
        const CPoint dest = formation % 2 ? BY_THE_SIGN : GREEN;
        const std::vector<CPoint> spots = Order(dest, formation);
        game.Step(2);
        ASSERT_TRUE(game.StepUntil([&] { return AllStill(); }, PATIENCE)) << "formation " << formation;
        for (int i = 0; i < WALKERS; ++i) {
            ASSERT_NE(spots[i], NO_SPOT) << "formation " << formation << ", walker " << i;
            EXPECT_TRUE(WithinACell(m_walkers[i]->GetPos(), spots[i]))
                << "formation " << formation << ", walker " << i << " at " << m_walkers[i]->GetPos().x << ","
                << m_walkers[i]->GetPos().y << " for " << spots[i].x << "," << spots[i].y;
        }
        EXPECT_EQ(StrayFootprints(), 0) << "formation " << formation;
    }
}

TEST_F(SampleWalk, InSingleFileEachStopsBehindTheOneAheadAndLeavesNoFootprintBehind) {
    // In single file the leader goes to the spot, and each of the others stops three cells behind the one ahead, on
    // the leader's way.
    Game().GetGroup().GroupSetTarget(BY_THE_SIGN, false, CAIGroup::FORMATION_FOLLOW, CAIGroup::NO_FACING);
    game.Step(2);
    ASSERT_TRUE(game.StepUntil([&] { return AllStill(); }, PATIENCE));
    EXPECT_TRUE(WithinACell(m_walkers.front()->GetPos(), BY_THE_SIGN));
    const CPoint end = SearchGrid::CellOf(m_walkers.front()->GetPos());
    for (int i = 1; i < WALKERS; ++i) {
        const int32_t behind = CAIUtil::CountSquares(SearchGrid::CellOf(m_walkers[i]->GetPos()), end);
        EXPECT_GE(behind, 3 * i - 1) << "walker " << i;
        EXPECT_LE(behind, 3 * i + 1) << "walker " << i;
    }
    EXPECT_EQ(StrayFootprints(), 0);
}

TEST_F(SampleWalk, TheyGoRoundTheGardenWallWhenTheGateShutsInFrontOfThem) {
    CGameDoor& gate = *FindObject<CGameDoor>(m_village->m_objectNames.FindKey("GATE")->m_nValue);
    gate.ToggleDoor(CAIObjectType::NOONE, true);
    ASSERT_TRUE(gate.IsOpen());
    const std::vector<CPoint> spots = Order(IN_THE_GARDEN, CAIGroup::FORMATION_3BY2);
    // A place on the wall cannot be reached; the search would stop them short of it on whichever side they are.
    for (int i = 0; i < WALKERS; ++i)
        ASSERT_NE(m_village->GetSearchMap().GetCost(SearchGrid::CellOf(spots[i]), m_walkers[i]->m_terrainTable,
                                                    m_walkers[i]->GetPersonalSpace()),
                  SearchGrid::COST_IMPASSABLE)
            << "walker " << i;

    // Shut while they are on their way, before the first of them gets to it.
    const CPoint front = GATE_FRONT;
    ASSERT_TRUE(game.StepUntil([&] {
        const CPoint gap = m_walkers.front()->GetPos() - front;
        return std::abs(gap.x) + std::abs(gap.y) < 150;
    }));
    gate.ToggleDoor(CAIObjectType::NOONE, true);
    ASSERT_FALSE(gate.IsOpen());

    int northmost = m_walkers.front()->GetPos().y;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            northmost = std::min(northmost, m_walkers.front()->GetPos().y);
            return AllStill();
        },
        PATIENCE));
    for (int i = 0; i < WALKERS; ++i)
        EXPECT_TRUE(WithinACell(m_walkers[i]->GetPos(), spots[i]))
            << "walker " << i << " at " << m_walkers[i]->GetPos().x << "," << m_walkers[i]->GetPos().y << " for "
            << spots[i].x << "," << spots[i].y << " north " << northmost;
    // Round the north end of the short wall, where the lane to the cottage comes in.
    EXPECT_LT(northmost, VILLAGE_GARDEN.y - 10);
    EXPECT_EQ(StrayFootprints(), 0);
}

TEST_F(SampleWalk, OneSeedAndOneOrderGiveTheSameWalkTwice) {
    const auto walk = [&] {
        Order(BY_THE_SIGN, CAIGroup::FORMATION_WEDGE);
        game.Step(150);
        return Stances();
    };
    const CPoint before = m_walkers.front()->GetPos();
    const std::vector<Stance> first = walk();
    EXPECT_NE(m_walkers.front()->GetPos(), before) << "nobody moved";
    Begin();
    EXPECT_EQ(walk(), first);
}

}  // namespace
