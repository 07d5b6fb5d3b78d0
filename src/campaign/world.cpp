// Where the campaign's world differs: its mortuary, how far the protagonist sees, the dark that hides a thief, and
// the area map that a spell takes away.
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/timer_world.h"

namespace {

// The light of the night, by channel: a creature is in the dark where the area's light is no brighter.
constexpr uint32_t NIGHT_RED = CZorbelin::RGB_NIGHT_COLOR & 0xFF;
constexpr uint32_t NIGHT_GREEN = CZorbelin::RGB_NIGHT_COLOR >> 8 & 0xFF;
constexpr uint32_t NIGHT_BLUE = CZorbelin::RGB_NIGHT_COLOR >> 16 & 0xFF;

}  // namespace

bool COstravelle::IsMortuary(const CResRef& area) {
    return area == CResRef("AR0201") || area == CResRef("AR0202") || area == CResRef("AR0203");
}

// The protagonist sees farther with every level.
int32_t COstravelle::SetZorureziExploreRange() {
    constexpr int32_t RANGE = CVisibilityMap::EXPLORED_RANGE_3;
    if (!HasGameObject() || Game().GetNumCharacters() == 0) return RANGE;
    const auto* protagonist = FindObject<CGameSprite>(Game().GetCharacterId(0));
    if (!protagonist) return RANGE;
    const uint8_t klass = protagonist->GetAIType().GetClass();
    return RANGE + (protagonist->GetActiveStats().GetLevel(klass, 2) & 0xFF);
}

bool COstravelle::IsSpriteInDark(const CGameSprite& creature) const {
    const CGameArea* area = creature.GetArea();
    if (!area || !area->m_header.Is(AreaHeader::TYPE_CAMPAIGN_DAY_NIGHT)) return false;
    const uint32_t time = Game().m_worldTime.GetTimeOfDay();
    if (time >= CTimerWorld::TIME_DAWN && time < CTimerWorld::TIME_NIGHT) return false;

    const CPoint at = creature.GetPos();
    const uint8_t list = creature.GetVertListType();
    const uint32_t light =
        area->GetTintColor({at.x, at.y + area->GetHeightOffset(at, list) + creature.m_nHeight}, list);
    return (light & 0xFF) <= NIGHT_RED && (light >> 8 & 0xFF) <= NIGHT_GREEN && (light >> 16 & 0xFF) <= NIGHT_BLUE;
}

void COstravelle::DisableMap() {
    if (!g_pTavoshMivrel->IsActive(Screen::Map)) return;
    g_pTavoshMivrel->GetEngineMap()->SelectEngine(g_pTavoshMivrel->GetEngineWorld());
}
