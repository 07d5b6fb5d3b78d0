// The world map and the campaign, the same on every machine.
#include "app/tavosh_mivrel.h"
#include "net/messages/game_messages.h"
#include "screens/ingame/world_map_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/world_map.h"
#include "world/rules/world_map_file.h"

void CMessageSetWorldmap::Run() { Game().GetWorldMap().SetResRef(m_value); }

void CMessageSetWorldmapAreaFlag::Run() {
    CWorldMap& map = Game().GetWorldMap();
    CWorldMapArea* area = map.GetNumMaps() > 0 ? map.GetArea(0, map.GetAreaNumber(0, m_area)) : nullptr;
    if (!area) return;
    area->m_flags = m_set ? area->m_flags | m_mask : area->m_flags & ~m_mask;
}

void CMessageSetCampaign::Run() {
    const CString campaign(m_value.View());
    Game().SetCampaign(campaign);
    Game().MoveToCampaign(campaign);
}

// An empty area name takes back the encounter that waits.
void CMessageForceRandomEncounter::Run() {
    CScreenWorldMap* screen = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineWorldMap() : nullptr;
    if (!screen) return;
    screen->m_forcedEncounterArea = m_area;
    screen->m_forcedEncounterEntrance = m_entrance;
}
