// The campaign's story moments that the engine plays: what an area does when it first runs, how the game ends when a
// script says so, and the movies of its ending.
#include <array>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "net/messages/message_handler.h"
#include "net/messages/movement_messages.h"
#include "screens/front/movie_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr int32_t CREDITS_ENDING = 6;
// The death panel's text of each ending the story can come to.
constexpr std::array<uint32_t, 8> GAME_OVER_TEXTS = {0, 0xF0072D, 0xF0072E, 0xF0072F, 0xF00730, 0xF00731, 0, 0xF00732};
constexpr int16_t GAME_OVER_SONG = 11;
constexpr int GAME_OVER_SONG_WITHOUT_AREA = 34;
constexpr uint32_t SONG_TRANSITION = 5;
constexpr int16_t LYING_ON_THE_SLAB = 36;
constexpr int16_t FACING_THE_SLAB = 2;

constexpr const char* END_MOVIES[] = {"NULL", "T1DEATH", "T1ABSORB", "FINALE"};
constexpr const char* END_MOVIE_VARIABLES[] = {"End_Movie_1", "End_Movie_2", "End_Movie_3"};

CVariableHash& Globals() { return Game().GetVariables(); }
int32_t Global(std::string_view name) { return Globals().PeekValue(name, 0); }

CGameSprite* Protagonist() { return FindObject<CGameSprite>(Game().GetProtagonist()); }

}  // namespace

void COstravelle::AreaFirstAIUpdate(CGameArea* area) {
    if (!area || !FindObject<CGameAIBase>(area->m_nAIId)) return;
    if (area->m_resRef == CResRef("AR0200") && Global("Played_Orlesh_Movie") == 0) {
        if (CTavoshProjector* projector = g_pTavoshMivrel->GetEngineProjector())
            projector->PlayMovie(CResRef("ORLESH"));
        Globals().SetKeyValue("Played_Orlesh_Movie", 1);
    } else if (area->m_resRef == CResRef("AR1203") && Global("1203_Slab") == 0) {
        Globals().SetKeyValue("1203_Slab", 1);
        if (CGameSprite* protagonist = Protagonist()) {
            protagonist->SetDirection(FACING_THE_SLAB);
            protagonist->ChangeDirection();
            PostMessage(CMessageSetSequence(LYING_ON_THE_SLAB, protagonist->GetId(), protagonist->GetId()));
        }
    } else if (area->m_resRef == CResRef("AR0201") && Global("AR0200_Visited") > 0) {
        for (const int32_t id : area->GetAllObjectsInArea()) {
            auto* creature = FindObject<CGameSprite>(id);
            if (creature && EqualsNoCase(creature->m_szScriptName.View(), "olvego")) creature->SetActiveAI(false);
        }
    }
}

// The story's scripts end the game through "Game_Over": one value rolls the credits, the others end it in death.
bool COstravelle::HandleGameOverConditions() {
    if (!Protagonist() || Global("Game_Over") == 0) return false;
    CGameArea* area = Game().GetVisibleArea();
    if (area) {
        if (auto* script = FindObject<CGameAIBase>(area->m_nAIId)) {
            script->m_bForceScriptPass = true;
            script->ProcessAI();
        }
    }
    const int32_t ending = Global("Game_Over");
    CScreenWorld& world = WorldScreen();
    if (ending == CREDITS_ENDING) {
        world.m_pending.m_bEndCreditsPending = true;
        return true;
    }
    world.m_panels.m_nDeathStrRef =
        ending >= 0 && ending < int32_t(GAME_OVER_TEXTS.size()) ? GAME_OVER_TEXTS[size_t(ending)] : 0;
    world.m_pending.m_bGameOverPending = true;
    if (area) {
        area->m_music.m_nSongDelay = 0;
        area->m_music.m_nCurrentSongType = -1;
        area->PlaySong(GAME_OVER_SONG, SONG_TRANSITION, true);
    } else {
        g_pTavoshMivrel->GetSoundMixer()->StartSong(GAME_OVER_SONG_WITHOUT_AREA, SONG_TRANSITION, false);
    }
    return true;
}

void COstravelle::PlayEndCredits() {
    CGameSprite* protagonist = Protagonist();
    if (!protagonist) return;
    protagonist->ClearActions(false);
    if (CMessageHandler* handler = g_pTavoshMivrel->GetMessageHandler()) handler->ClearMessages();
    Game().m_worldTime.StopTime();
    g_pTavoshMivrel->GetObjectCursor()->m_bInitialized = false;

    CTavoshProjector* projector = g_pTavoshMivrel->GetEngineProjector();
    if (!projector) return;
    for (const char* variable : END_MOVIE_VARIABLES) {
        const CVariable* ending = Globals().FindKey(variable);
        if (ending && ending->m_nValue >= 1 && ending->m_nValue <= 3)
            projector->PlayMovieNext(CResRef(END_MOVIES[ending->m_nValue]));
    }
    projector->PlayMovieNext(CResRef("CREDITS"));
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(projector);
}
