// The end of play when the party is lost: once readied, a countdown runs in which everybody watches the fall; at its
// end the death movie plays and the world screen opens its death panel, or in the right places brings the protagonist
// back.
#include "foundation/engine_settings.h"
#include "net/messages/scene_messages.h"
#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// In logic ticks. The campaign fades out over the last thirty.
constexpr int32_t PARTY_DEATH_TICKS = 90;
constexpr int32_t PARTY_DEATH_TICKS_CAMPAIGN = 150;
constexpr int32_t AFTER_DEATH_TICKS = 45;
constexpr const char* DEATH_MOVIE = "DEATHAND";

void StopTheParty(const CZorGame& game) {
    for (CGameSprite* member : game.GetPartyMembers()) member->ClearActions();
}

}  // namespace

void CZorGame::ReadyCharacterTerminationSequence() {
    // In an arena game nobody's death ends it.
    if (m_campaign.m_hostRuleFlag || m_scene.partyDeathTicks > 0) return;
    m_scene.partyDeathTicks = IsCampaignMode() ? PARTY_DEATH_TICKS_CAMPAIGN : PARTY_DEATH_TICKS;
    m_scene.terminationReadied = true;
    m_scene.afterCutSceneTicks = AFTER_DEATH_TICKS;
    m_scene.deathSceneToTell = true;
    StopTheParty(*this);
}

// This may be reached from inside a creature's effects; the scene is told from the tick.
void CZorGame::DispatchCharacterDeathMessage() {
    if (!std::exchange(m_scene.deathSceneToTell, false)) return;
    PostMessage(CMessageCutSceneModeStatus(true, NO_OBJECT, NO_OBJECT));
}

void CZorGame::StartCharacterTerminationSequence() {
    m_scene.cutScene = true;
    m_gameSave.SetInputMode(CGameSave::MODE_CUTSCENE);
    StopTheParty(*this);
    CScreenWorld& world = WorldScreen();
    world.m_pending.m_bGameOverPending = true;
    // The campaign has faded out already, and brings its protagonist back without a movie.
    if (!IsCampaignMode()) world.ReadyMovie(CResRef(DEATH_MOVIE));
}
