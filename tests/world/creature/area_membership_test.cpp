#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/movement/footprint.h"
#include "world/creature/services/sprite_services.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/world_map.h"
#include "world/rules/world_map_file.h"
#include "world/script/ai_util.h"
#include "writers/world_map_builder.h"

namespace {

class Membership : public ObjectsTest {
protected:
    // Registered, but in no area.
    CGameSprite& Make(uint8_t allegiance = CAIObjectType::EA_ENEMY) {
        CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        creature.SetAIType(CAIObjectType(allegiance, 1, 1, 1, 0, 1, 0, creature.GetId()));
        return creature;
    }
    CGameSprite& Enter(CPoint point, uint8_t allegiance = CAIObjectType::EA_ENEMY) {
        CGameSprite& creature = Make(allegiance);
        creature.AddToArea(m_area, point, 0, CGameObject::LIST_FRONT);
        m_area->SortLists();
        return creature;
    }
    bool HasCreatureAt(CPoint point) const { return m_area->GetSearchMap().HasCreature(SearchGrid::CellOf(point)); }
    size_t Circles(int32_t id) const { return std::ranges::count(m_area->m_markedIds, id); }
};

TEST_F(Membership, EnteringTakesCellsAndCircleAndLeavingFreesTheCreature) {
    CGameSprite& creature = Enter({100, 100});
    const int32_t id = creature.GetId();
    EXPECT_TRUE(creature.m_movement.m_bOnSearchMap);
    EXPECT_TRUE(HasCreatureAt({100, 100}));
    EXPECT_EQ(Circles(id), 1u);
    EXPECT_EQ(creature.m_movement.m_fineX, 100 * 1024);
    EXPECT_EQ(creature.m_movement.m_fineY, 100 * 4096 / 3);
    EXPECT_EQ(creature.m_presence.m_savedAreaName, m_area->m_resRef);

    creature.RemoveFromArea();
    EXPECT_FALSE(HasCreatureAt({100, 100}));
    EXPECT_EQ(Circles(id), 0u);
    EXPECT_EQ(FindObject(id), nullptr);
}

TEST_F(Membership, AConversationFromTheCreaturesOwnDialogueOutlivesIt) {
    CScreenWorld& world = WorldScreen();
    for (const bool interaction : {false, true}) {
        CGameSprite& creature = Enter({100, 100});
        SpriteTalk& talk = creature.m_talk;
        world.m_pDialog = interaction ? &talk.m_interactionDialogHolder : &talk.m_dialogHolder;
        creature.RemoveFromArea();
        EXPECT_EQ(world.m_pDialog, &world.m_dialog) << interaction;
    }
    // Another creature's conversation stays where it is.
    CGameSprite& speaker = Enter({200, 100});
    CGameSprite& bystander = Enter({300, 100});
    world.m_pDialog = &speaker.m_talk.m_dialogHolder;
    bystander.RemoveFromArea();
    EXPECT_EQ(world.m_pDialog, &speaker.m_talk.m_dialogHolder);
    world.m_pDialog = &world.m_dialog;
}

TEST_F(Membership, AReplacedCreatureGoesAtOnceAndLeavesItsViewpointsWorking) {
    CGameSprite& seer = Enter({100, 100});
    const int32_t id = seer.GetId();
    m_area->AddClairvoyanceObject(&seer, {300, 300}, 10);
    EXPECT_EQ(seer.RemoveReplacementFromArea(), CGameObjectArray::SUCCESS);
    EXPECT_EQ(FindObject(id), nullptr);
    EXPECT_FALSE(HasCreatureAt({100, 100}));
    EXPECT_EQ(Circles(id), 0u);
    Game().GetObjectArray().FreeDeleted();

    // The viewpoint sees with its own copy of the terrain table when it next looks and when it closes.
    Game().m_worldTime.m_gameTime = 5;
    EXPECT_FALSE(m_area->KillOldClairvoyanceObjects());
    Game().m_worldTime.m_gameTime = 10;
    EXPECT_TRUE(m_area->KillOldClairvoyanceObjects());
    EXPECT_FALSE(m_area->GetVisibility().IsVisible({300, 300}));

    // One that the game keeps only steps out of the area.
    CGameSprite& kept = Enter({200, 100});
    kept.m_presence.m_bGlobal = true;
    EXPECT_EQ(kept.RemoveReplacementFromArea(), CGameObjectArray::SUCCESS);
    EXPECT_EQ(FindObject(kept.GetId()), &kept);
    EXPECT_EQ(kept.GetArea(), nullptr);
    EXPECT_EQ(kept.GetPos(), (CPoint{-1, -1}));
    EXPECT_EQ(kept.RemoveReplacementFromArea(), 0);
}

// Whether it is shown does not decide its place on the maps: a creature hidden from view still stands in the way,
// and gives its cells back when it leaves.
TEST_F(Membership, AHiddenCreatureStillTakesAndGivesBackItsCells) {
    CGameSprite& creature = Make();
    creature.m_presence.m_bRenderable = false;
    creature.AddToArea(m_area, {100, 100}, 0, CGameObject::LIST_FRONT);
    m_area->SortLists();
    EXPECT_TRUE(HasCreatureAt({100, 100}));
    EXPECT_EQ(Circles(creature.GetId()), 1u);
    creature.RemoveFromArea();
    EXPECT_FALSE(HasCreatureAt({100, 100}));
}

TEST_F(Membership, OneThatOnlyPassesToAnotherAreaIsKept) {
    CGameSprite& creature = Enter({100, 100});
    creature.m_presence.m_bDeleteOnRemove = false;
    creature.RemoveFromArea();
    EXPECT_EQ(FindObject(creature.GetId()), &creature);
    EXPECT_EQ(creature.GetArea(), nullptr);
}

TEST_F(Membership, AGlobalMemberKeepsItsPlaceOutsideTheAreaAndIsCountedThere) {
    // After 255 the count goes on at 1; it never drops below 0, and 255 is not lowered.
    const std::pair<uint8_t, uint8_t> counts[] = {{253, 254}, {254, 255}, {255, 1}, {0, 1}};
    for (auto [before, after] : counts) {
        CGameSprite& member = Make(CAIObjectType::EA_PC);
        Game().m_party.members.push_back(member.GetId());
        member.m_presence.m_bGlobal = true;
        m_area->m_census.m_nCharacters = before;
        member.AddToArea(m_area, {200, 120}, 0, CGameObject::LIST_FRONT);
        EXPECT_EQ(m_area->m_census.m_nCharacters, after) << int{before};

        m_area->m_census.m_nCharacters = before;
        member.RemoveFromArea();
        EXPECT_EQ(m_area->m_census.m_nCharacters, before == 0 || before == 255 ? before : before - 1) << int{before};
        EXPECT_EQ(FindObject(member.GetId()), &member);
        EXPECT_EQ(member.GetPos(), CPoint(200, 120));
        std::erase(Game().m_party.members, member.GetId());
    }
}

// The world map shows the party where the last member entered an area that the map holds.
TEST_F(Membership, AMemberEnteringAnAreaOfTheWorldMapMakesItTheMapsCurrentOne) {
    WorldMapBuilder map;
    map.AddArea({.m_resRef = m_area->m_resRef});
    dimmServiceFromMemory("VALLEY", RES_WMP, WriteWorldMaps(std::vector{map.Build()}));
    Game().GetWorldMap().SetResRef("VALLEY");
    ASSERT_EQ(Game().GetWorldMap().GetNumAreas(0), 1u);
    TravelState& travel = Game().m_travel;

    for (const bool onTheMap : {false, true}) {
        travel.currentMapArea = "ELSEWHER";
        travel.pendingAreaEntry = 3;
        CGameArea& area = onTheMap ? *m_area : MakeTestArea("FIELD");
        CGameSprite& member = Make(CAIObjectType::EA_PC);
        Game().m_party.members.push_back(member.GetId());
        member.m_presence.m_bGlobal = true;
        member.AddToArea(&area, {200, 120}, 0, CGameObject::LIST_FRONT);
        EXPECT_EQ(travel.currentMapArea, onTheMap ? m_area->m_resRef : CResRef("ELSEWHER")) << onTheMap;
        EXPECT_EQ(travel.pendingAreaEntry, onTheMap ? -1 : 3) << onTheMap;
        EXPECT_EQ(Game().GetWorldMap().GetArea(0, 0)->m_flags & CWorldMapArea::ENTERED,
                  onTheMap ? CWorldMapArea::ENTERED : 0u)
            << onTheMap;
        member.RemoveFromArea();
        std::erase(Game().m_party.members, member.GetId());
    }
}

// Some creatures are counted in a variable of the area by their gender, and leaving lowers it while they live.
TEST_F(Membership, ALivingCreatureLeavingLowersTheCountOfItsGender) {
    struct Case {
        uint8_t gender;
        bool dead;
        const char* variable;  // lowered, or null for none
    };
    const Case cases[] = {
        {8, false, "EXTRACOUNT"}, {10, false, "EXTRACOUNT2"}, {18, false, "EXTRACOUNT10"},
        {9, false, nullptr},      {8, true, nullptr},
    };
    const char* const counts[] = {"EXTRACOUNT", "EXTRACOUNT2", "EXTRACOUNT10"};
    for (const Case& test : cases) {
        for (const char* name : counts) m_area->m_variables.GetKeyValue(name, 5);
        CGameSprite& creature = Make();
        CAIObjectType type = creature.GetAIType();
        type.m_nGender = test.gender;
        creature.SetAIType(type, true, true);
        creature.AddToArea(m_area, {100, 100}, 0, CGameObject::LIST_FRONT);
        if (test.dead) creature.m_derivedStats.m_generalState |= STATE_DEAD;
        creature.RemoveFromArea();
        Messages().AsynchronousUpdate();
        for (const char* name : counts) {
            const bool lowered = test.variable && std::string_view(test.variable) == name;
            EXPECT_EQ(m_area->m_variables.PeekValue(name), lowered ? 4 : 5) << int{test.gender} << test.dead << name;
            m_area->m_variables.SetKeyValue(name, 5);
        }
    }
}

TEST_F(Membership, ACreatureThatCannotLieDownStaysUpright) {
    CGameSprite& creature = Enter({100, 100});
    EXPECT_TRUE(creature.MoveToBack());
    EXPECT_EQ(creature.GetVertListType(), CGameObject::LIST_FRONT);

    // Asked while it has no place in a list, the moves are balanced until it has one.
    CGameSprite& waiting = Make();
    waiting.AddToArea(m_area, {50, 50}, 0, CGameObject::LIST_FRONT);
    EXPECT_FALSE(waiting.MoveToBack());
    EXPECT_FALSE(waiting.MoveToFront());
    EXPECT_FALSE(waiting.MoveToFront());
    EXPECT_EQ(waiting.m_membership.m_nPendingBack, 0);
    EXPECT_EQ(waiting.m_membership.m_nPendingFront, 1);
}

TEST_F(Membership, MakingGlobalTakesTheNameFromAHolderThatIsGone) {
    CGameSprite& creature = Enter({100, 100});
    creature.m_szScriptName = "Guard";
    CVariable stale;
    stale.m_szName = "Guard";
    stale.m_nValue = 0x7FFE0001;  // no such object
    Game().GetNamedCreatures().AddKey(stale);

    EXPECT_EQ(creature.MakeGlobal(true), 1);
    EXPECT_EQ(Game().GetNamedCreatures().PeekValue("Guard"), creature.GetId());
    EXPECT_EQ(creature.MakeGlobal(true), 0);

    creature.MakeLocal();
    EXPECT_FALSE(creature.m_presence.m_bGlobal);
    EXPECT_EQ(m_area->m_objectNames.PeekValue("Guard"), creature.GetId());
}

TEST_F(Membership, AnOldHolderOfTheNameGivesItUp) {
    CGameSprite& old = Enter({100, 100});
    CGameSprite& creature = Enter({200, 100});
    old.m_szScriptName = creature.m_szScriptName = "Guard";
    old.MakeGlobal(false);
    creature.MakeGlobal(true);
    EXPECT_FALSE(old.m_presence.m_bGlobal);
    EXPECT_TRUE(old.m_presence.m_bRemoveRequest);
    EXPECT_FALSE(Contains(Game().m_party.globalCreatures, old.GetId()));
    EXPECT_EQ(Game().GetNamedCreatures().PeekValue("Guard"), creature.GetId());
}

TEST_F(Membership, JumpsLandOnTheAreaAndOnOpenGround) {
    CGameSprite& creature = Enter({100, 100});
    // 80 x 80 cells of open ground: 1280 by 960 pixels.
    EXPECT_EQ(creature.JumpToPoint({5000, 5000}), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.GetPos(), CPoint(79 * 16, 79 * 12));
    // Just past an edge the point shares the edge cell, but is not taken: the creature lands on the cell's corner.
    m_area->GetView().m_nAreaWidth = 1000;
    const std::pair<CPoint, CPoint> pastAnEdge[] = {
        {{-30, 37}, {0, 36}}, {{-5, 37}, {0, 36}}, {{301, -4}, {288, 0}}, {{1003, 100}, {992, 96}}};
    for (auto [point, landing] : pastAnEdge) {
        EXPECT_EQ(creature.JumpToPoint(point), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(creature.GetPos(), landing) << point.x << "," << point.y;
    }
    m_area->GetView().m_nAreaWidth = 80 * 16;
    EXPECT_EQ(creature.JumpToPoint({301, 207}), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.GetPos(), CPoint(301, 207));
    EXPECT_EQ(creature.m_movement.m_fineX, 301 << 10);
    EXPECT_EQ(creature.m_movement.m_fineY, (207 << 10) * 4 / 3);
    EXPECT_TRUE(HasCreatureAt({301, 207}));
    EXPECT_FALSE(HasCreatureAt({0, 36}));

    CGameSprite& outside = Make();
    EXPECT_EQ(outside.JumpToPoint({10, 10}), CGameAIBase::ACTION_ERROR);
}

TEST_F(Membership, AJumpPutsBackOnTheMapOnlyWhatWasOnIt) {
    CGameSprite& creature = Enter({100, 100});
    creature.JumpToPoint({300, 100});
    EXPECT_TRUE(HasCreatureAt({300, 100}));
    EXPECT_FALSE(HasCreatureAt({100, 100}));
    // Gone by its schedule, it leaves no footprint where it is set down.
    creature.RemoveObjectSearch(SearchGrid::CellOf(creature.GetPos()));
    creature.JumpToPoint({500, 100});
    EXPECT_FALSE(HasCreatureAt({300, 100}));
    EXPECT_FALSE(HasCreatureAt({500, 100}));
    EXPECT_FALSE(creature.m_movement.m_bOnSearchMap);
}

TEST_F(Membership, AJumpIntoACrowdMovesAsideUnlessItMayNot) {
    Enter({308, 210});
    CGameSprite& jumper = Enter({100, 100});
    jumper.JumpToPoint({301, 207});
    EXPECT_NE(SearchGrid::CellOf(jumper.GetPos()), SearchGrid::CellOf({301, 207}));
    EXPECT_EQ(jumper.GetPos().x % 16, 0);
    EXPECT_EQ(jumper.GetPos().y % 12, 0);

    jumper.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_DONOTJUMP, 1);
    jumper.JumpToPoint({301, 207});
    EXPECT_EQ(jumper.GetPos(), CPoint(301, 207));
}

TEST_F(Membership, AJumpKeepsThePathOnlyWhenAskedAndWhenItStaysPut) {
    CGameSprite& creature = Enter({100, 100});
    creature.m_movement.path = {1, 2, 3};
    creature.m_movement.m_nBumpCountdown = 4;
    creature.JumpToPoint({100, 100}, true, true, true);
    EXPECT_EQ(creature.m_movement.path.size(), 3u);
    EXPECT_EQ(creature.m_movement.m_nBumpCountdown, 4);
    creature.JumpToPoint({200, 100}, true, true, true);
    EXPECT_TRUE(creature.m_movement.path.empty());
    EXPECT_EQ(creature.m_movement.m_nBumpCountdown, 0);
}

TEST_F(Membership, AJumpStopsAWalkerHereButOnlyTakesThePathOfAnotherPlayersCreature) {
    CGameSprite& creature = Enter({100, 100});
    creature.m_animation.Set(CGameAnimationType::SetAnimationType(0x7000, {}, 0));
    for (const bool ours : {true, false}) {
        if (!ours) {
            OpenSession(true);
            creature.m_nOwnerPlayerId = 2;
        }
        creature.m_movement.path = {1, 2, 3};
        creature.m_pose.m_nSequence = CGameSprite::SEQ_WALK;
        creature.m_network.m_bSendSpriteUpdate = false;
        creature.JumpToPoint(ours ? CPoint(300, 100) : CPoint(100, 100), false, false, false);
        EXPECT_TRUE(creature.m_movement.path.empty()) << ours;
        EXPECT_EQ(creature.m_pose.m_nSequence, ours ? CGameSprite::SEQ_READY : CGameSprite::SEQ_WALK);
        EXPECT_EQ(creature.m_network.m_bSendSpriteUpdate, ours);
    }
}

TEST_F(Membership, TheProtagonistsJumpTakesTheFamiliarsAlongAndAJumpOntoAnObjectNeedsIt) {
    CGameSprite& protagonist = Enter({100, 100}, CAIObjectType::EA_PC);
    Game().m_party.members.push_back(protagonist.GetId());
    Game().m_party.characterSlots.at(0) = protagonist.GetId();
    CGameSprite& familiar = Enter({600, 400}, CAIObjectType::EA_FAMILIAR);
    CGameSprite& bystander = Enter({600, 100}, CAIObjectType::EA_NEUTRAL);
    Game().m_party.familiars.push_back(familiar.GetId());
    ASSERT_EQ(Game().GetProtagonist(), protagonist.GetId());

    CAIAction jump(CAIAction::JUMPTOPOINT, {301, 207}, 0, 0);
    EXPECT_EQ(RunAction(protagonist, jump), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(protagonist.GetPos(), CPoint(301, 207));
    Messages().AsynchronousUpdate();
    ASSERT_EQ(familiar.m_queuedActions.size(), 1u);
    const CAIAction& follow = familiar.m_queuedActions.front();
    EXPECT_EQ(follow.m_nActionID, CAIAction::JUMPTOPOINT);
    EXPECT_EQ(follow.m_ptDest, CPoint(301, 207));
    // It finds its own open cell beside the protagonist, on a cell's corner.
    EXPECT_EQ(RunAction(familiar, follow), CGameAIBase::ACTION_DONE);
    EXPECT_NE(SearchGrid::CellOf(familiar.GetPos()), SearchGrid::CellOf(protagonist.GetPos()));
    EXPECT_EQ(familiar.GetPos().x % 16, 0);

    // Anybody else jumps alone.
    familiar.m_queuedActions.clear();
    EXPECT_EQ(RunAction(bystander, CAIAction(CAIAction::JUMPTOPOINT, {800, 500}, 0, 0)), CGameAIBase::ACTION_DONE);
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(familiar.m_queuedActions.empty());

    // Onto an object: where it stands, or nowhere when it is gone.
    EXPECT_EQ(RunAction(bystander, MakeAimedAction(CAIAction::JUMPTOTARGET, protagonist)), CGameAIBase::ACTION_DONE);
    EXPECT_LE(CAIUtil::CountSquares(SearchGrid::CellOf(bystander.GetPos()), SearchGrid::CellOf({301, 207})), 2);
    const CPoint before = bystander.GetPos();
    CAIAction toNobody(CAIAction::JUMPTOTARGET);
    toNobody.m_target = CAIObjectType::WithInstance(987654);
    EXPECT_EQ(RunAction(bystander, toNobody), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(bystander.GetPos(), before);
}

TEST_F(Membership, SwitchingTheAIActsOnceAndOnlyInAnArea) {
    CGameSprite& creature = Enter({100, 100});
    const int32_t id = creature.GetId();
    creature.SetActiveAI(true);
    EXPECT_EQ(Circles(id), 1u);
    creature.SetActiveAI(false);
    creature.SetActiveAI(false);
    EXPECT_EQ(Circles(id), 0u);
    EXPECT_FALSE(HasCreatureAt({100, 100}));
    creature.SetActiveAI(true);
    creature.SetActiveAI(true);
    EXPECT_EQ(Circles(id), 1u);
    EXPECT_TRUE(HasCreatureAt({100, 100}));

    // The dead keep out of the circles, but still give up their cells.
    creature.m_derivedStats.m_generalState |= STATE_DEAD;
    creature.SetActiveAI(false);
    EXPECT_EQ(Circles(id), 1u);
    EXPECT_FALSE(HasCreatureAt({100, 100}));

    CGameSprite& nowhere = Make();
    nowhere.SetActiveAI(false);
    EXPECT_FALSE(nowhere.m_presence.m_bActiveAI);
}

TEST_F(Membership, AnImprisonedCreatureOutOfItsHoursOnlyChangesTheFlag) {
    CGameSprite& creature = Enter({100, 100});
    creature.m_presence.m_bActive = false;
    creature.SetActiveAI(false);  // nothing to give up
    creature.SetActiveAI(true);
    creature.SetActiveImprisonment(false);
    EXPECT_FALSE(creature.m_presence.m_bActiveImprisonment);
    EXPECT_TRUE(HasCreatureAt({100, 100}));
}

TEST_F(Membership, TheScheduleCountsHoursFromHalfPast) {
    CGameSprite& creature = Make();
    creature.m_placement.m_dwSchedule = 1;  // hour 0 only
    const std::pair<uint32_t, bool> times[] = {
        {0, true}, {2249, true}, {2250, false}, {23 * 4500 + 2249, false}, {23 * 4500 + 2250, true}};
    for (auto [time, present] : times) {
        Game().m_worldTime.m_gameTime = time;
        creature.UpdateActive();
        EXPECT_EQ(creature.m_presence.m_bActive, present) << time;
    }
}

TEST(Direction, IsOneOfSixteenClockwiseFromSouth) {
    const struct {
        CPoint to;
        int16_t direction;
    } cases[] = {{{0, 0}, 12},   {{0, 10}, 0},   {{0, -10}, 8},   {{10, 0}, 12},   {{-10, 0}, 4},
                 {{10, 10}, 14}, {{-10, 10}, 2}, {{10, -10}, 10}, {{-10, -10}, 6}, {{10, 5}, 13}};
    for (auto [to, direction] : cases) EXPECT_EQ(directionBetween({0, 0}, to), direction) << to.x << "," << to.y;
}

TEST_F(Membership, TheAnnouncementNamesFileAreaPlaceAndSide) {
    CGameSprite& creature = Enter({300, 200});
    creature.m_resRef = "*ABCDEFG";
    creature.m_resRefFirstLetter = 'Z';
    const Bytes message = creature.MarshalMessage();
    const size_t area = m_area->m_resRef.View().size();
    ASSERT_EQ(message.size(), 8 + area + 11);
    EXPECT_EQ(message[0], 8);
    EXPECT_EQ(message[1], 'Z');
    EXPECT_EQ(message[2], 'A');
    EXPECT_EQ(message[9], area);
    EXPECT_EQ(ByteReader(message).At(10 + area).Read<int32_t>(), 300);
    EXPECT_EQ(message.back(), CAIObjectType::ANYONE.m_nEA);

    // A copy whose original is gone names itself by its remote ids.
    creature.m_bIsCopy = true;
    creature.m_nCopySourceId = 0x7FFE0001;
    const Bytes copy = creature.MarshalMessage();
    EXPECT_EQ(copy[0], 255);
    EXPECT_EQ(ByteReader(copy).At(1).Read<int32_t>(), creature.GetRemoteId().objectId);
}

}  // namespace

TEST_F(Membership, AFootprintIsLiftedForALookAtTheMapAndPutBack) {
    CGameSprite& creature = Enter({100, 100});
    {
        FootprintLift lift(creature);
        EXPECT_FALSE(HasCreatureAt({100, 100}));
    }
    EXPECT_TRUE(HasCreatureAt({100, 100}));
    // One that is off the map already stays off.
    creature.RemoveObjectSearch(SearchGrid::CellOf(creature.m_pos));
    { FootprintLift lift(creature); }
    EXPECT_FALSE(HasCreatureAt({100, 100}));
}

TEST(Reach, TwoFootprintsTouchWithinHalfOfEachWidth) {
    struct Case {
        uint8_t own, other;
        int32_t reach;
    };
    for (const Case c : {Case{1, 1, 0}, Case{2, 1, 0}, Case{3, 3, 1}, Case{5, 3, 2}, Case{7, 7, 5}, Case{0, 0, 0}})
        EXPECT_EQ(ReachBetween(c.own, c.other), c.reach) << int{c.own} << "," << int{c.other};
    EXPECT_TRUE(WithinReach({10, 10}, {11, 11}, 0));
    EXPECT_FALSE(WithinReach({10, 10}, {12, 11}, 0));
    EXPECT_TRUE(WithinReach({10, 10}, {7, 13}, 2));
    EXPECT_FALSE(WithinReach({10, 10}, {6, 10}, 2));
}
