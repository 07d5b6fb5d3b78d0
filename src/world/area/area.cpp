#include "world/area/area.h"

#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area_notes.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/height_and_light.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/spawning/spawn_file.h"
#include "world/area/tiled_object.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile.h"
#include "world/visuals/float_message.h"

namespace {

// Never the same twice, so that a sound that outlives its area is not heard in the next one in that slot.
SoundAreaId NewSoundAreaId() {
    static SoundAreaId last = SOUND_AREA_NONE;
    return ++last;
}

}  // namespace

CGameArea::CGameArea(uint8_t slot)
    : m_id(slot),
      m_bFrozen(IsCampaignMode()),
      m_view(std::make_unique<CZorbelin>()),
      m_searchMap(std::make_unique<CSearchBitmap>()),
      m_visibility(std::make_unique<CVisibilityMap>()),
      m_heightAndLight(std::make_unique<HeightAndLight>()),
      m_notes(std::make_unique<CGameAreaNotes>(*this)),
      m_soundAreaId(NewSoundAreaId()) {
    m_view->m_pArea = this;
}

CGameArea::~CGameArea() {
    if (HasGameObject()) HandOverVisibility();
    ClearMarshal();
}

void CGameArea::ClearMarshal() {
    m_census.m_nCharacters = CHARACTERS_NOT_COUNTED;
    // An object may leave another behind as it goes.
    for (bool anyLeft = true; std::exchange(anyLeft, false);) {
        for (const auto list :
             {CGameObject::LIST_FLIGHT, CGameObject::LIST_FRONT, CGameObject::LIST_BACK, CGameObject::LIST_UNDER}) {
            std::vector<int32_t> ids = std::exchange(m_lPendingAdd[list], {});
            ids.insert(ids.begin(), m_lVertical[list].begin(), m_lVertical[list].end());
            for (const int32_t id : ids) {
                CGameObject* object = FindObject(id);
                if (!object || object->GetArea() != this) continue;
                anyLeft = true;
                object->RemoveFromArea();
                if (object->GetArea() == this) object->CGameObject::RemoveFromArea();
                // A projectile lives only in its area, and a trap on the ground is kept in the area's file: both go
                // with the area, where an area object of another kind deletes itself as it leaves.
                if (dynamic_cast<CProjectile*>(object)) Game().GetObjectArray().Delete(id);
            }
        }
    }
    // Those of objects that are deleted, and not yet freed.
    while (!m_lTiledObjects.empty()) m_lTiledObjects.back()->Detach();
    m_lVertical = {};
    m_listedAllegiances.stale = true;
    m_lPendingRemove = {};
    m_markedIds.clear();
    m_lClairvoyance.clear();
    m_census.m_nCharacters = 0;

    m_view->FreeWED();
    m_pResWED = nullptr;
    m_dayAmbient.Stop();
    m_nightAmbient.Stop();
    m_visibility->Uninit();
    m_searchMap->Uninit();
    *m_heightAndLight = {};
    m_entrances.clear();
    m_notes->Clear();
    m_lFloatMessages.clear();
    m_bAreaLoaded = false;
}

bool CGameArea::IsVisibleArea() const { return HasGameObject() && Game().GetVisibleArea() == this; }

bool CGameArea::GetEntryPoint(std::string_view name, CPoint& point, int16_t& facing) const {
    return FindEntrance(m_entrances, name, point, facing);
}

bool CGameArea::FindEntrance(std::span<const CAreaFileCharacterEntryPoint> entrances, std::string_view name,
                             CPoint& point, int16_t& facing) {
    const auto* entrance = FindIf(entrances, [&](const auto& candidate) { return candidate.HasName(name); });
    if (!entrance) return false;
    point = {entrance->x, entrance->y};
    facing = entrance->facing;
    return true;
}

void CGameArea::InitVariableValues() {
    const CMemINISection* section = m_iniFile.GetSection(LocalVarKey);
    if (!section) return;
    for (const auto& [name, value] : *section) {
        if (CVariable* variable = Game().GetVariables().FindKey(name)) variable->m_nValue = ParseInt(value);
    }
}

bool CGameArea::ZoomIn(float zoom, bool forced) {
    m_view->SetZoom(zoom, forced);
    if (m_view->m_fZoom > CZorbelin::MAXZOOM_OUT) m_view->SetZoom(CZorbelin::MAXZOOM_OUT, false);
    if (m_view->m_fZoom < CZorbelin::MAXZOOM_IN) m_view->SetZoom(CZorbelin::MAXZOOM_IN, false);
    return m_view->SetViewPort(m_view->m_rectScreen);
}

void CGameArea::OnLightningStrike() {
    const DrawList& standing = m_lVertical[CGameObject::LIST_FRONT];
    if (standing.empty()) return;
    const int32_t id = *ElementAt(standing, CUtil::UtilRandInt(static_cast<int32_t>(standing.size())));
    if (auto* creature = FindObject<CGameSprite>(id)) creature->OnLightningStrike();
}

void CGameArea::SetKeyScrollState(int32_t state) {
    m_input.m_nKeyScrollState = WorldScreen().m_camera.m_nScrollLockId == NO_OBJECT ? state : 0;
}

void CGameArea::SetSelectionEnabled(bool enabled) {
    m_input.m_bDragSelectMode = enabled;
    if (enabled) m_input.m_rDrag = AreaInput::NO_DRAG;
}
