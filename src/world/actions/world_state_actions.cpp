// The actions on the world as a whole: the clock and the weather, the journal, map notes and the world map, the
// areas' settings, fog and ground piles, and saving and ending the game.
#include "campaign/vodiru_maze.h"
#include "net/messages/area_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/script_messages.h"
#include "net/transport/network.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/palette.h"
#include "world/actions/action_table.h"
#include "world/actions/tell.h"
#include "world/area/area.h"
#include "world/area/area_notes.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/weather/weather.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/journal.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/rules/world_map.h"

namespace {

using A = CAIAction;
using B = CGameAIBase;

constexpr uint32_t TICKS_PER_HOUR = 4500;
constexpr int16_t WEATHER_RESET_KIND = 1;
constexpr int WEATHER_RESET_LEVEL = 8;
// The overcast colour of no weather: no tint in any of its three colours.
constexpr uint32_t CLEAR_SKY = CVidPalette::NO_TINT | CVidPalette::NO_TINT << 8 | CVidPalette::NO_TINT << 16;
constexpr uint8_t CLEAR_WEATHER = 1;

const CAIAction& Action(const B& actor) { return actor.m_curAction; }
CResRef Name(const CString& text) { return CResRef(text.View()); }
CResRef OwnAreaName(const B& actor) { return actor.GetArea() ? actor.GetArea()->m_resRef : CResRef(); }

// ---- The clock and the weather

int16_t DayNight(B& actor) {
    Game().m_worldTime.AdvanceCurrentTime(static_cast<uint32_t>(Action(actor).m_nParam1) * TICKS_PER_HOUR);
    return B::ACTION_DONE;
}

int16_t PassTime(B& actor) {
    Game().m_worldTime.AddCurrentTime(static_cast<uint32_t>(Action(actor).m_nParam1) * TICKS_PER_SECOND);
    return B::ACTION_DONE;
}

int16_t Weather(B& actor) {
    WorldScreen().GetWeather().SetCurrentWeather(Game().m_pMasterArea, GameTime(),
                                                 static_cast<uint8_t>(Action(actor).m_nParam1));
    return B::ACTION_DONE;
}

// The world screen's weather fade counter, which a reset once set to 8, is read by nothing and is not kept.
int16_t ResetWeather(B&) {
    CGameArea* master = Game().m_pMasterArea;
    WorldScreen().GetWeather().SetCurrentWeather(master, GameTime(), CLEAR_WEATHER);
    if (master) master->GetView().SetCurrentWeather(CLEAR_SKY, WEATHER_RESET_KIND, WEATHER_RESET_LEVEL, 0);
    return B::ACTION_DONE;
}

// ---- The journal, map notes and the world map

// An area's script holder keeps the notes of its own area; anybody else's go on the one the player sees.
CGameArea* NotesAreaOf(const B& actor) {
    if (actor.GetObjectType() == CGameObject::TYPE_AREA_AI && actor.GetArea()) return actor.GetArea();
    return Game().GetVisibleArea();
}

int16_t AddMapNote(B& actor) {
    const CAIAction& action = Action(actor);
    if (CGameArea* area = NotesAreaOf(actor))
        area->GetNotes().AddPredefinedNote(static_cast<uint32_t>(action.m_nParam1),
                                           static_cast<uint32_t>(action.m_nParam2), action.m_ptDest, true);
    return B::ACTION_DONE;
}

int16_t RemoveMapNote(B& actor) {
    if (CGameArea* area = NotesAreaOf(actor))
        area->GetNotes().RemoveTextFromNote(static_cast<uint32_t>(Action(actor).m_nParam1), Action(actor).m_ptDest);
    return B::ACTION_DONE;
}

int16_t SetWorldMapAreaFlag(B& actor, bool set) {
    return Tell<CMessageSetWorldmapAreaFlag>(actor, Name(Action(actor).m_sString1),
                                             static_cast<uint32_t>(Action(actor).m_nParam1), set);
}

// ---- Areas

int16_t UndoExplore(B& actor) {
    if (CGameArea* area = actor.GetArea()) area->GetVisibility().SetAreaUnexplored();
    return B::ACTION_DONE;
}

int16_t ExploreRegion(B& actor) {
    CGameArea* area = actor.GetArea();
    if (!area || !area->m_bAreaLoaded) return B::ACTION_ERROR;
    const CAIAction& action = Action(actor);
    area->GetVisibility().SetRegionExplored(action.m_ptDest, action.m_nParam2, action.m_nParam3 != 0);
    return B::ACTION_DONE;
}

// Only an area that the table lists, and that is loaded, can be the master area.
int16_t SetMasterArea(B& actor) {
    const CString& name = Action(actor).m_sString1;
    if (Rules().Table(CRuleTables::MASTER_AREA).FindRow(name.View()) < 0) return B::ACTION_ERROR;
    CGameArea* area = Game().GetArea(Name(name));
    if (!area) return B::ACTION_ERROR;
    Game().m_pMasterArea = area;
    return B::ACTION_DONE;
}

int16_t CopyGroundPiles(B& actor) {
    if (const CGameArea* area = actor.GetArea())
        area->CopyGroundPilesTo(Name(Action(actor).m_sString1), Action(actor).m_ptDest);
    return B::ACTION_DONE;
}

int16_t DeleteGroundPiles(B& actor) {
    if (const CGameArea* area = actor.GetArea()) area->DeleteGroundPiles();
    return B::ACTION_DONE;
}

int16_t MoveGlobals(B& actor) {
    const CAIAction& action = Action(actor);
    if (action.m_sString1.IsEmpty() || action.m_sString2.IsEmpty()) return B::ACTION_ERROR;
    Game().MoveGlobals(Name(action.m_sString1), Name(action.m_sString2), action.m_ptDest, actor.GetId());
    return B::ACTION_DONE;
}

int16_t SetRestEncounter(B& actor, bool byDay) {
    return Tell<CMessageSetRestEncounterProbability>(actor, OwnAreaName(actor),
                                                     static_cast<uint8_t>(Action(actor).m_nParam1), byDay);
}

// The area's type bits are its own, on every machine alike.
int16_t ChangeAreaType(B& actor, uint16_t bits, bool set) {
    if (CGameArea* area = actor.GetArea()) {
        uint16_t& type = area->m_header.type;
        type = set ? type | bits : type & ~bits;
    }
    return B::ACTION_DONE;
}

int16_t SetAreaTypeSwitch(B& actor) {
    constexpr uint16_t SWITCH_BIT = 0x80;
    if (IsCampaignMode()) return B::ACTION_DONE;
    return ChangeAreaType(actor, SWITCH_BIT, Action(actor).m_nParam1 != 0);
}

// The flags change here, and the host tells the other players, whose copies of the area follow.
int16_t ChangeAreaFlags(B& actor, bool set) {
    const auto bits = static_cast<uint32_t>(Action(actor).m_nParam1);
    if (IsSessionHost()) PostMessage(CMessageSetAreaFlag(bits, set, actor.GetId(), actor.GetId()));
    if (CGameArea* area = actor.GetArea()) {
        uint32_t& flags = area->m_header.flags;
        flags = set ? flags | bits : flags & ~bits;
    }
    return B::ACTION_DONE;
}

// ---- Saving and the end

// While the expansion is played, each slot of its own is the expansion's.
uint8_t ExpansionSlot(uint8_t slot) {
    switch (slot) {
        case CZorGame::SAVESLOT_AUTO: return CZorGame::SAVESLOT_AUTO_MHX;
        case CZorGame::SAVESLOT_QUICK: return CZorGame::SAVESLOT_QUICK_MHX;
        case CZorGame::SAVESLOT_FINAL: return CZorGame::SAVESLOT_FINAL_MHX;
        default: return slot;
    }
}

// Only the host saves a session's game. The slot is written back, so that it is mapped once only.
int16_t SaveGame(B& actor) {
    if (IsSessionClient()) return B::ACTION_DONE;
    CAIAction& action = actor.m_curAction;
    auto slot = static_cast<uint8_t>(action.m_nParam1);
    if (Game().m_campaign.m_bExpansionPack) {
        slot = ExpansionSlot(slot);
        action.m_nParam1 = slot;
    }
    return Tell<CMessageSaveGame>(actor, slot);
}

int16_t QuitGame(B& actor) {
    constexpr int32_t GAME_OVER_BY_SCRIPT = 6;
    CVariableHash& variables = Game().GetVariables();
    const CAIAction& action = Action(actor);
    variables.SetKeyValue("Game_Over", GAME_OVER_BY_SCRIPT);
    variables.SetKeyValue("End_Movie_1", action.m_nParam1);
    variables.SetKeyValue("End_Movie_2", action.m_nParam2);
    variables.SetKeyValue("End_Movie_3", action.m_nParam3);
    return B::ACTION_DONE;
}

int16_t FixEngineRoom(B&) {
    Game().GetVodiruMaze().FixEngineRoom();
    return B::ACTION_DONE;
}

constexpr ActionRow ROWS[] = {
    {A::DAYNIGHT, DayNight},
    {A::PASSTIME, PassTime},
    {A::WEATHER, Weather},
    {A::RESETWEATHER, ResetWeather},

    {A::ADDJOURNALENTRY,
     [](B& actor) {
         Game().GetJournal().AddEntry(static_cast<uint32_t>(Action(actor).m_nParam1),
                                      static_cast<uint16_t>(Action(actor).m_nParam2));
         return B::ACTION_DONE;
     }},
    {A::SETQUESTDONE,
     [](B& actor) {
         Game().GetJournal().SetQuestDone(static_cast<uint32_t>(Action(actor).m_nParam1));
         return B::ACTION_DONE;
     }},
    {A::DELETEJOURNALENTRY,
     [](B& actor) {
         Game().GetJournal().DeleteEntry(static_cast<uint32_t>(Action(actor).m_nParam1));
         return B::ACTION_DONE;
     }},
    {A::ADDMAPNOTE, AddMapNote},
    {A::REMOVEMAPNOTE, RemoveMapNote},
    {A::SETENCOUNTERPROBABILITY,
     [](B& actor) {
         const CAIAction& action = Action(actor);
         Game().GetWorldMap().SetEncounterProbability(Name(action.m_sString1), Name(action.m_sString2),
                                                      action.m_nParam1);
         return B::ACTION_DONE;
     }},
    {A::FORCERANDOMENCOUNTER,
     [](B& actor) {
         return Tell<CMessageForceRandomEncounter>(actor, Name(Action(actor).m_sString1), Action(actor).m_sString2);
     }},
    {A::SETWORLDMAP, [](B& actor) { return Tell<CMessageSetWorldmap>(actor, Name(Action(actor).m_sString1)); }},
    {A::SETCAMPAIGN, [](B& actor) { return Tell<CMessageSetCampaign>(actor, Name(Action(actor).m_sString1)); }},
    {A::SETWORLDMAPAREAFLAG, [](B& actor) { return SetWorldMapAreaFlag(actor, true); }},
    {A::CLEARWORLDMAPAREAFLAG, [](B& actor) { return SetWorldMapAreaFlag(actor, false); }},

    {A::UNDOEXPLORE, UndoExplore},
    {A::EXPLORE, [](B& actor) { return Tell<CMessageExploreArea>(actor, OwnAreaName(actor)); }},
    {A::EXPLOREREGION, ExploreRegion},
    {A::SETMASTERAREA, SetMasterArea},
    {A::COPYGROUNDPILESTO, CopyGroundPiles},
    {A::DELETEGROUNDPILES, DeleteGroundPiles},
    {A::MOVEGLOBALS, MoveGlobals},
    {A::SETRESTENCOUNTERBYDAY, [](B& actor) { return SetRestEncounter(actor, true); }},
    {A::SETRESTENCOUNTERBYNIGHT, [](B& actor) { return SetRestEncounter(actor, false); }},
    {A::SETAREASCRIPT,
     [](B& actor) {
         return Tell<CMessageSetAreaScript>(actor, Name(Action(actor).m_sString1),
                                            static_cast<int16_t>(Action(actor).m_nParam1));
     }},
    {A::SETAREATYPESWITCH, SetAreaTypeSwitch},
    {A::SETAREATYPEBITS,
     [](B& actor) { return ChangeAreaType(actor, static_cast<uint16_t>(Action(actor).m_nParam1), true); }},
    {A::CLEARAREATYPEBITS,
     [](B& actor) { return ChangeAreaType(actor, static_cast<uint16_t>(Action(actor).m_nParam1), false); }},
    {A::SETAREAFLAGBITS, [](B& actor) { return ChangeAreaFlags(actor, true); }},
    {A::CLEARAREAFLAGBITS, [](B& actor) { return ChangeAreaFlags(actor, false); }},

    {A::SAVEGAME, SaveGame},
    {A::QUITGAME, QuitGame},
    {A::FIXENGINEROOM, FixEngineRoom},
};

}  // namespace

ActionRows WorldStateActions() { return ROWS; }

int16_t CGameAIBase::GenerateVodiruMaze() {
    Game().GetVodiruMaze().GenerateMaze(Game().GetVariables().GetKeyValue("MazeDifficulty", 0));
    return ACTION_DONE;
}
