// How Desert Hell takes the freeze, turns the area into desert, burns those in reach, and gives the area back.
#include "world/projectiles/scenes/desert_hell.h"

#include <memory>

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint16_t INSTANT = 1;
constexpr uint8_t SCENE_MASK = 2;
constexpr int16_t JUMP_SPEED = 1024;
constexpr int32_t DARKENING_STEP = -8;
constexpr const char* DESERT = "S055DSRT";
constexpr uint16_t DESERT_RUNS = 15;
constexpr uint16_t DELIVERY_RUNS = 38;
constexpr uint16_t BURNING_RUNS = 150;
constexpr uint8_t PULSE_TOP = 240;
constexpr int8_t PULSE_STEP = 10;
constexpr int32_t STRIKE_HEIGHT = 45;
constexpr int32_t IMMUNE = 100;

}  // namespace

COvSpellDesertHell::COvSpellDesertHell(const CAIObjectType& affected, const CResRef&) { m_affectedType = affected; }

COvSpellDesertHell::~COvSpellDesertHell() = default;

bool COvSpellDesertHell::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    m_targetPoint = target;
    m_casterId = casterId;
    m_targetId = targetId;
    CGameObject::AddToArea(area, target, 0, LIST_BACK);
    m_scene.Attach(area, m_nId);
    m_tintAtFire = m_scene.GetTintColor();
    m_zoomAtFire = area->GetView().m_fZoom;
    return true;
}

bool COvSpellDesertHell::WaitDark() {
    ++m_tintCounter;
    const auto& tint = m_scene.GetView()->m_pFlashTint;
    return tint && tint->GetCyclesLeft() != 1 && m_scene.GetTintColor() != 0 &&
           m_tintCounter <= CSpellScene::TINT_WAIT_RUNS;
}

bool COvSpellDesertHell::WaitLight() {
    ++m_tintCounter;
    return m_scene.GetView()->m_pFlashTint &&
           ScenePieces::Luminance(m_scene.GetTintColor()) < ScenePieces::Luminance(m_tintAtFire) &&
           m_tintCounter <= CSpellScene::TINT_WAIT_RUNS;
}

void COvSpellDesertHell::Darken() {
    m_scene.Darken(RangeFlashType::Bounce, 2, DARKENING_STEP, DARKENING_STEP, DARKENING_STEP, 0, 0,
                   CScreenRangeFlashTint::EXEMPT_ALL, true);
}

void COvSpellDesertHell::Flash(bool withSound) {
    auto* flash = new CProjectileOVKGameAnimatingObject(
        CResRef("EF01TPRT"), false, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    flash->AddToArea(m_pArea, m_pos, 0, LIST_FLIGHT, withSound ? CResRef("MAGIC02") : CResRef(), SOUND_CHANNEL, false,
                     1);
}

void COvSpellDesertHell::AIUpdate() {
    if (!m_pArea) return;
    // Brightness and gamma as saved, the walls, the zoom at firing, the markers, the centring, the area's own
    // background and the freeze; the darkening and the pulse run out by themselves.
    if (m_scene.IsAbortRequested()) {
        m_scene.Abort();
        if (CZorbelin* view = m_scene.GetView()) view->SetZoom(m_zoomAtFire, true);
        return RemoveSelf();
    }
    CZorbelin& view = *m_scene.GetView();
    switch (m_stage) {
        case STAGE_FREEZE: {
            if (!m_scene.TakeFreeze(*this)) return;
            m_stage = STAGE_DARKEN;
            m_nAISpeed = SCENE_MASK;
            m_scene.StopCentering();
            m_scene.SetZoom(ZOOM);
            const CGameArea* visible = Game().GetVisibleArea();
            const CSize size = (visible ? visible : m_pArea)->GetView().m_rectView.Size();
            m_scene.StartScroll({m_targetPoint.x - size.cx / 2, m_targetPoint.y - size.cy / 2}, JUMP_SPEED);
            m_scene.HideMarkers();
            Darken();
            Flash(true);
            return;
        }
        case STAGE_DARKEN:
            if (WaitDark()) return;
            m_stage = STAGE_DESERT;
            m_backgroundSwapped = true;
            m_tintCounter = 0;
            m_scene.SetBackground(CResRef(DESERT));
            m_scene.SetWallClipping(false);
            return;
        case STAGE_DESERT:
            if (WaitLight()) return;
            if (++m_stepCounter <= DESERT_RUNS) return;
            m_stage = STAGE_DELIVER;
            m_tintCounter = m_stepCounter = 0;
            m_scene.SaveLight();
            view.m_pFlashBrightness = std::make_shared<CScreenRangeFlashBrightness>(
                m_pArea, RangeFlashType::Bounce, 4, m_scene.GetSavedBrightness(), m_scene.GetSavedBrightness(),
                PULSE_TOP, PULSE_STEP, CResRef("DESER03"), 0, 100, 0, 0);
            return;
        case STAGE_DELIVER:
            if (++m_stepCounter <= DELIVERY_RUNS) return;
            Deliver();
            m_stage = STAGE_BURN;
            m_stepCounter = 0;
            return;
        case STAGE_BURN:
            if (++m_stepCounter <= BURNING_RUNS) return;
            m_stage = STAGE_DARKEN_AGAIN;
            Flash(false);
            PlaySound(CResRef("MAGIC02"), false, true);
            Darken();
            return;
        case STAGE_DARKEN_AGAIN:
            if (WaitDark()) return;
            m_stage = STAGE_LIGHTEN;
            m_backgroundSwapped = false;
            m_tintCounter = 0;
            m_scene.SetBackground(CResRef());
            m_scene.SetWallClipping(true);
            return;
        case STAGE_LIGHTEN:
            if (WaitLight()) return;
            m_scene.End(CSpellScene::SAVED_ZOOM);
            view.SetZoom(m_zoomAtFire, true);
            return RemoveSelf();
        default: return;
    }
}

void COvSpellDesertHell::Deliver() {
    const ObjectQuery query{
        .type = m_affectedType, .range = TARGET_RANGE, .terrain = m_terrainTable, .checkSight = true};
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query)) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        const CDerivedStats& stats = creature->GetActiveStats();
        // Resistances go on past 100, and a creature beyond wholly immune would be struck as if it had none.
        if (stats.GetAtOffset(CDerivedStats::OFFSET_RESISTFIRE) >= IMMUNE ||
            stats.GetAtOffset(CDerivedStats::OFFSET_RESISTMAGICFIRE) >= IMMUNE) {
            continue;
        }
        CProjectile* fire = DecodeProjectile(INSTANT, creature, 1, nullptr);
        // The spell's effects keep the spell's projectile type, which a creature may bounce.
        for (const auto& effect : m_effectList) fire->m_effectList.AddTail(effect->Copy());
        fire->m_sendsHitTrigger = m_sendsHitTrigger;
        fire->Fire(m_pArea, m_casterId, id, creature->GetPos(), STRIKE_HEIGHT, 0);
    }
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* DesertHell(const BuiltInRequest& request) {
    const CAIObjectType affected =
        ObjectAs<CGameSprite>(request.caster) ? request.caster->GetAIType().GetEnemyOf() : CAIObjectType::ANYONE;
    return new COvSpellDesertHell(affected, CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
