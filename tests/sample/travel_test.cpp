// The party's way between the village and the cellar: who must have gathered, the autosave, the fade, and the village
// found again as it was left.
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "support/game/test_game.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/weather/weather.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"
#include "world/rules/game_options.h"
#include "world/script/action.h"
#include "world/script/group.h"

namespace {

// The sample's party.
constexpr const char* MEMBERS[] = {"fighter", "mage", "thief"};

template <class T>
T& Named(const CGameArea& area, std::string_view name) {
    return *FindObject<T>(area.m_objectNames.FindKey(name)->m_nValue);
}

class PartyTravel : public testing::Test {
protected:
    PartyTravel() {
        game.StartIn(SAMPLE_FOLDER);
        Game().NewGame(false, false);
        Options().m_bDisableDisplayText = 0;
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        m_village = Game().LoadArea("HAMLET");
        Game().SetVisibleArea(m_village->m_id);
        m_village->SortLists();
        const CPoint exit = Exit(*m_village).GetPos();
        int step = 0;
        for (const char* name : MEMBERS) {
            const CCreatureFile file(name);
            CGameSprite* member = CGameSprite::Create(file.GetBytes(), {}, 0, true);
            EXPECT_NE(member, nullptr) << name;
            member->AddToArea(m_village, exit + CPoint{step, 20}, 0, CGameObject::LIST_FRONT);
            Game().AddCharacterToParty(member->GetId(), -1);
            step += 24;
        }
        m_village->SortLists();
    }

    static CGameTrigger& Exit(const CGameArea& area) { return Named<CGameTrigger>(area, "Exit"); }
    static CGameSprite& Member(int portrait) { return *FindObject<CGameSprite>(Game().GetCharacterId(portrait)); }
    static CString MessageBox() { return LuaGetGlobal<CString>("worldMessageBoxText"); }
    static CWeather& Weather() { return WorldScreen().GetWeather(); }

    // A thunderstorm over the village, whose wind blows while the village is on screen.
    void StormOverTheVillage() {
        constexpr uint16_t THUNDERSTORM = 0x1CD;
        m_village->m_header.type |= AreaHeader::TYPE_WEATHER;
        Options().m_bWeatherEnabled = true;
        Weather().SetCurrentWeather(m_village, THUNDERSTORM);
        ASSERT_EQ(Weather().GetWind(), 0);
    }

    // One step of the exit through that region, as the leader's current action.
    static int16_t Leave(CGameSprite& leader, const CGameTrigger& region) {
        if (!leader.m_curAction.OfType(CAIAction::LEAVEAREANAME) || leader.m_curAction.m_nParam1 != region.GetId()) {
            leader.m_curAction = CAIAction(CAIAction::LEAVEAREANAME, {}, region.GetId(), 0);
            leader.m_nActionTicks = 0;
        }
        const int16_t result = leader.ExecuteAction();
        ++leader.m_nActionTicks;
        return result;
    }
    // Runs it to its end, as the AI steps would, with the fade advancing once a step.
    static int16_t LeaveToTheEnd(CGameSprite& leader, const CGameTrigger& region) {
        int16_t result = CGameAIBase::ACTION_NORMAL;
        for (int tick = 0; tick < 100 && result == CGameAIBase::ACTION_NORMAL; ++tick) result = Leave(leader, region);
        return result;
    }

    TestGame game;
    CGameArea* m_village = nullptr;
};

TEST_F(PartyTravel, AScatteredPartyIsToldToGatherAndStays) {
    CGameSprite& straggler = Member(2);
    straggler.JumpToPoint(Exit(*m_village).GetPos() + CPoint{300, 120});
    EXPECT_EQ(Leave(Member(0), Exit(*m_village)), CGameAIBase::ACTION_ERROR);
    EXPECT_NE(MessageBox().Find("gather your party"), -1) << MessageBox().c_str();
    EXPECT_EQ(Member(0).GetArea(), m_village);
    EXPECT_FALSE(Game().m_travel.fadePending);
}

TEST_F(PartyTravel, AGatheredPartySavesFadesAndArrivesInTheCellarAndFindsTheVillageAsItLeftIt) {
    Options().m_bSmoothAreaTransitions = true;
    CVidMode& video = *game.App().GetVideoMode();
    CGameDoor& door = Named<CGameDoor>(*m_village, "GATE");
    const bool wasOpen = door.IsOpen();
    door.ToggleDoor(CAIObjectType::NOONE, true);  // the gardener keeps it locked
    m_village->m_variables.SetKeyValue("WELL_VISITS", 3);

    CGameSprite& leader = Member(0);
    EXPECT_EQ(Leave(leader, Exit(*m_village)), CGameAIBase::ACTION_NORMAL);
    const TravelState& journey = Game().m_travel;
    EXPECT_TRUE(journey.fadePending);
    EXPECT_EQ(journey.fadeOwnerId, leader.GetId());
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_CUTSCENE);
    EXPECT_TRUE(Game().SaveGameExists(Game().m_lifecycle.saveName, 0)) << Game().m_lifecycle.saveName.c_str();
    // Another who reaches the region meanwhile waits, and starts no fade of its own.
    EXPECT_EQ(Leave(Member(1), Exit(*m_village)), CGameAIBase::ACTION_NORMAL);
    EXPECT_EQ(journey.fadeOwnerId, leader.GetId());

    EXPECT_EQ(LeaveToTheEnd(leader, Exit(*m_village)), CGameAIBase::ACTION_DONE);
    EXPECT_TRUE(video.IsHeldBlack());
    EXPECT_FALSE(journey.fadePending);
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_NORMAL);
    CGameArea* cellar = Game().GetArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    CPoint arrival;
    int16_t facing = 0;
    ASSERT_TRUE(cellar->GetEntryPoint("Arrival", arrival, facing));
    // They stand in their formation about the arrival point.
    for (int portrait = 0; portrait < 3; ++portrait) {
        const CGameSprite& member = Member(portrait);
        EXPECT_EQ(member.GetArea(), cellar) << portrait;
        EXPECT_LE(std::abs(member.GetPos().x - arrival.x), 7 * 16) << portrait;
        EXPECT_LE(std::abs(member.GetPos().y - arrival.y), 7 * 12) << portrait;
        EXPECT_EQ(member.m_movement.travelRegionId, NO_OBJECT) << portrait;
    }
    EXPECT_TRUE(m_village->m_writeBack.m_bMarshalled);
    // The screen goes with them, and they are all chosen as they were.
    EXPECT_EQ(Game().GetVisibleArea(), cellar);
    EXPECT_EQ(Game().GetGroup().GetCount(), 3);

    // The village goes, as it does once the party has left it, and is read again from what was saved of it.
    Game().DeleteArea(m_village->m_id);
    for (int portrait = 0; portrait < 3; ++portrait)
        Member(portrait).JumpToPoint(Exit(*cellar).GetPos() + CPoint{24 * portrait, 0});
    EXPECT_EQ(LeaveToTheEnd(Member(0), Exit(*cellar)), CGameAIBase::ACTION_DONE);
    CGameArea* village = Game().GetArea("HAMLET");
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(Member(0).GetArea(), village);
    EXPECT_EQ(Game().GetVisibleArea(), village);
    EXPECT_NE(Named<CGameDoor>(*village, "GATE").IsOpen(), wasOpen);
    EXPECT_EQ(village->m_variables.PeekValue("WELL_VISITS"), 3);
}

// Through a door that takes whoever is sent to it, one goes alone: the screen follows it, and the others stay behind.
TEST_F(PartyTravel, OneWhoGoesAloneTakesTheScreenAlong) {
    Options().m_bSmoothAreaTransitions = false;
    CGameTrigger& exit = Exit(*m_village);
    exit.m_flags &= ~CGameTrigger::FLAG_PARTY_REQUIRED;
    CGameSprite& alone = Member(1);
    alone.m_movement.travelRegionId = exit.GetId();
    EXPECT_EQ(LeaveToTheEnd(alone, exit), CGameAIBase::ACTION_DONE);
    CGameArea* cellar = Game().GetArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    EXPECT_EQ(alone.GetArea(), cellar);
    EXPECT_EQ(Member(0).GetArea(), m_village);
    EXPECT_EQ(Game().GetVisibleArea(), cellar);
    EXPECT_EQ(Game().GetGroup().GetGroupList(), std::vector<int32_t>{alone.GetId()});
}

// Wherever a dead member lies, it holds nobody back, and is carried along lying down.
TEST_F(PartyTravel, TheDeadAreCarriedAlong) {
    Options().m_bSmoothAreaTransitions = false;
    CGameSprite& dead = Member(2);
    dead.JumpToPoint(Exit(*m_village).GetPos() + CPoint{300, 120});
    dead.m_baseStats.m_generalState |= STATE_DEAD;
    dead.m_derivedStats.m_generalState |= STATE_DEAD;
    ASSERT_TRUE(dead.m_animation && dead.m_animation->CanLieDown());
    EXPECT_EQ(LeaveToTheEnd(Member(0), Exit(*m_village)), CGameAIBase::ACTION_DONE);
    CGameArea* cellar = Game().GetArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    EXPECT_EQ(Member(1).GetArea(), cellar);
    EXPECT_EQ(dead.GetArea(), cellar);
    EXPECT_EQ(dead.GetVertListType(), CGameObject::LIST_BACK);
    EXPECT_EQ(Member(0).GetVertListType(), CGameObject::LIST_FRONT);
}

// A region that takes the whole party wherever it stands, but does not ask it to gather, does not wait for a member
// it was not sent to, even one busy in a store: everybody goes.
TEST_F(PartyTravel, ARegionThatDoesNotGatherWaitsForNobodyItWasNotSentTo) {
    Options().m_bSmoothAreaTransitions = false;
    CGameTrigger& exit = Exit(*m_village);
    exit.m_flags = (exit.m_flags & ~CGameTrigger::FLAG_PARTY_REQUIRED) | CGameTrigger::FLAG_PROXIMITY_IGNORED;
    CGameSprite& shopping = Member(2);
    shopping.m_talk.inStore = true;
    EXPECT_EQ(LeaveToTheEnd(Member(0), exit), CGameAIBase::ACTION_DONE);
    CGameArea* cellar = Game().GetArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    for (int portrait = 0; portrait < 3; ++portrait) EXPECT_EQ(Member(portrait).GetArea(), cellar) << portrait;

    // Sent to the region, the same member holds the party back.
    CGameTrigger& back = Exit(*cellar);
    back.m_flags = (back.m_flags & ~CGameTrigger::FLAG_PARTY_REQUIRED) | CGameTrigger::FLAG_PROXIMITY_IGNORED;
    shopping.m_movement.travelRegionId = back.GetId();
    Member(0).JumpToPoint(back.GetPos());
    EXPECT_EQ(LeaveToTheEnd(Member(0), back), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(Member(0).GetArea(), cellar);
}

// A member that a script has hidden still takes orders: it is with the party when it stands by the exit, and goes.
TEST_F(PartyTravel, AHiddenMemberByTheExitGoesAlong) {
    Options().m_bSmoothAreaTransitions = false;
    CGameSprite& hidden = Member(2);
    hidden.m_presence.m_bRenderable = false;
    EXPECT_EQ(LeaveToTheEnd(Member(0), Exit(*m_village)), CGameAIBase::ACTION_DONE);
    CGameArea* cellar = Game().GetArea("CELLAR");
    ASSERT_NE(cellar, nullptr);
    EXPECT_EQ(hidden.GetArea(), cellar);
}

TEST_F(PartyTravel, ALeaderThatMayNoLongerLeadGivesTheScreenBack) {
    Options().m_bSmoothAreaTransitions = true;
    StormOverTheVillage();
    CGameSprite& leader = Member(0);
    ASSERT_EQ(Leave(leader, Exit(*m_village)), CGameAIBase::ACTION_NORMAL);
    ASSERT_TRUE(Game().m_travel.fadePending);
    leader.m_presence.m_bActiveAI = false;
    EXPECT_EQ(LeaveToTheEnd(leader, Exit(*m_village)), CGameAIBase::ACTION_DONE);
    EXPECT_FALSE(Game().m_travel.fadePending);
    EXPECT_EQ(Game().m_travel.fadeOwnerId, NO_OBJECT);
    EXPECT_EQ(Game().m_gameSave.m_mode, CGameSave::MODE_NORMAL);
    EXPECT_EQ(leader.GetArea(), m_village);
    // The party stays, and so does the storm's wind.
    EXPECT_EQ(Weather().GetWind(), 0);
}

TEST_F(PartyTravel, AJourneyThatFailsOnArrivalLeavesTheSoundWithTheAreaOnScreen) {
    Options().m_bSmoothAreaTransitions = false;
    StormOverTheVillage();
    CSoundMixer* mixer = game.App().GetSoundMixer();
    ASSERT_NE(mixer, nullptr);
    mixer->SetActiveArea(m_village->GetSoundAreaId());
    const auto staysHere = [&](const char* journey) {
        EXPECT_EQ(mixer->GetActiveArea(), m_village->GetSoundAreaId()) << journey;
        EXPECT_EQ(Weather().GetWind(), 0) << journey;
        EXPECT_FALSE(game.App().m_progressBar.m_bActive) << journey;
        EXPECT_EQ(Member(0).GetArea(), m_village) << journey;
    };
    // A way out to an entrance that the cellar does not have, and to an area that there is not.
    for (const char* destination : {"CELLAR", "NOWHERE"}) {
        STriggerObjectWrapper stored = {{}, {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}};
        stored.record.type = CAreaFileTriggerObject::TRAVEL;
        stored.record.destinationArea = destination;
        stored.record.entrance = "Trapdoor";
        stored.record.flags = CGameTrigger::FLAG_PARTY_REQUIRED | CGameTrigger::FLAG_NO_AUTOSAVE;
        CGameTrigger* region = CGameTrigger::Create(*m_village, stored);
        ASSERT_NE(region, nullptr);
        region->m_pos = Exit(*m_village).GetPos();
        EXPECT_EQ(Leave(Member(0), *region), CGameAIBase::ACTION_ERROR) << destination;
        staysHere(destination);
    }
    // A scripted exit to an area that there is not.
    CGameSprite& member = Member(0);
    member.m_curAction = CAIAction(CAIAction::LEAVEAREALUA, {100, 100}, 0, 1);
    member.m_curAction.m_sString1 = "NOWHERE";
    EXPECT_EQ(member.ExecuteAction(), CGameAIBase::ACTION_ERROR);
    staysHere("scripted");
}

}  // namespace
