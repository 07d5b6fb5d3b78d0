// How the gearwork cannon takes the freeze, darkens the screen while the view rises, plays its movie, shakes, and
// fires its shot with the view zooming in and out, and how every way out leaves the view.
#include <algorithm>
#include <memory>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/projectiles/scenes/strike_scenes.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint8_t SCENE_MASK = 2;
constexpr CPoint RISE_STEP = {16, -12};
constexpr int32_t LONGEST_RISE = 63;
constexpr int32_t SHAKE_TICKS = 45;
constexpr int32_t VIEW_ABOVE_TARGET = 45;
constexpr int32_t TINT_STEP = 3;
constexpr const char* MOVIE = "CANNON";

}  // namespace

COVKSpellGearworkCannon::COVKSpellGearworkCannon(const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, false, RENDER_FADING_CELL, 0, 128, LOOP_COUNTED) {
    m_visible = false;
}

COVKSpellGearworkCannon::~COVKSpellGearworkCannon() = default;

bool COVKSpellGearworkCannon::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                   int16_t) {
    if (!AddToArea(area, {target.x - 1, target.y + 1}, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) {
        return false;
    }
    // Counted whole, not by its low byte: a shot of 256 frames or more would count its zoom's turns from a wrapped
    // length, zoom out on every later frame, and leave the view at its furthest.
    m_shotLength = std::min<int32_t>(m_animation->GetSequenceLength(m_animation->m_nCurrentSequence), INT16_MAX);
    m_timeLeft = static_cast<int16_t>(m_shotLength);
    // The light of the cannon's own area, which its darkening and brightening work on: that of the area shown, when
    // another, would bring this one back to a light not its own.
    m_tintAtFire = m_pArea->GetView().GetGlobalLighting();
    m_targetId = targetId;
    m_casterId = casterId;
    m_targetPoint = target;
    m_scene.Attach(m_pArea, m_nId);
    if (g_OVK) g_OVK->DisableMap();
    return true;
}

void COVKSpellGearworkCannon::RemoveSelf() {
    if (!m_pArea) return;
    m_scene.ReleaseFreeze();
    CProjectileOVKGameAnimatingObject::RemoveSelf();
}

void COVKSpellGearworkCannon::Abort() {
    m_scene.Abort();
    WorldScreen().EnableCharacterCentering(true);
    RemoveSelf();
}

void COVKSpellGearworkCannon::CentreOnTarget() {
    const CSize view = m_pArea->GetView().m_rectView.Size();
    m_scene.SetViewPosition({m_targetPoint.x - view.cx / 2, m_targetPoint.y - view.cy / 2 - VIEW_ABOVE_TARGET});
}

void COVKSpellGearworkCannon::AIUpdate() {
    if (!m_pArea) return;
    ++m_tickCounter;
    if (m_scene.IsAbortRequested()) return Abort();

    if (m_stage == STAGE_FREEZE) {
        if (!m_scene.TakeFreeze(*this)) return;
        m_stage = STAGE_RISE;
        m_nAISpeed = SCENE_MASK;
    }

    CZorbelin& view = m_pArea->GetView();
    if (!m_sceneStarted) {
        if (view.m_pFlashTint && !m_scene.CutSceneAtStart() && Game().m_gameSave.m_mode != CGameSave::MODE_CUTSCENE) {
            m_scene.RestoreTint();
            return;
        }
        m_sceneStarted = true;
        m_tickCounter = 0;
        m_scene.ReplaceTint(std::make_shared<CScreenRangeFlashTint>(
            &view, RangeFlashType::Jump, 1, m_tintAtFire, 0, m_tintAtFire, -TINT_STEP, -TINT_STEP, -TINT_STEP, 0,
            m_targetId, m_targetId, CScreenRangeFlashTint::EXEMPT_BOTH, false));
    }

    switch (m_stage) {
        case STAGE_RISE: return Rise();
        case STAGE_MOVIE:
            // The movie screen shows the pointer again as it closes; a movie that never opens leaves nothing to
            // wait for.
            if (!g_pTavoshMivrel->GetObjectCursor()->m_bInitialized && CSpellScene::MovieRunning()) return;
            m_stage = STAGE_SHAKE;
            m_tickCounter = 0;
            PostMessage(std::make_unique<CMessageScreenShake>(
                            static_cast<uint16_t>(
                                static_cast<uint8_t>(m_animation->GetSequenceLength(m_animation->m_nCurrentSequence))),
                            1, 1, true, m_nId, m_nId),
                        true);
            return;
        case STAGE_SHAKE:
            if (m_tickCounter <= SHAKE_TICKS) return;
            m_stage = STAGE_SHOT;
            m_visible = true;
            PlaySound(CResRef("MECHA04"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
            return;
        case STAGE_SHOT: return Shoot();
        default: return;
    }
}

void COVKSpellGearworkCannon::Rise() {
    CZorbelin& view = m_pArea->GetView();
    CPoint at = view.m_ptViewPos;
    at.x = std::min(at.x + RISE_STEP.x, view.m_nAreaWidth);
    at.y = std::max(at.y + RISE_STEP.y, 0);
    m_scene.SetViewPosition(at);
    if (m_tickCounter <= LONGEST_RISE && view.m_pFlashTint) return;
    ReadyShot();
}

void COVKSpellGearworkCannon::ReadyShot() {
    CZorbelin& view = m_pArea->GetView();
    m_tickCounter = 0;
    m_stage = STAGE_MOVIE;
    m_scene.HidePointer();
    WorldScreen().ReadyMovie(CResRef(MOVIE), false, false);
    CentreOnTarget();
    m_scene.ReplaceTint(std::make_shared<CScreenRangeFlashTint>(&view, RangeFlashType::Jump, 1, 0, 0, m_tintAtFire,
                                                                TINT_STEP, TINT_STEP, TINT_STEP, 0, m_casterId,
                                                                m_targetId, CScreenRangeFlashTint::EXEMPT_NONE, false));
    m_startZoom = m_zoom = view.m_fZoom;
    m_zoomStep =
        m_shotLength > 0 ? std::max(0.0f, (m_zoom - CZorbelin::MAXZOOM_IN) / static_cast<float>(m_shotLength)) : 0.0f;
}

void COVKSpellGearworkCannon::Shoot() {
    if (m_timeLeft > m_shotLength * 2 / 3) {
        m_zoom -= 3 * m_zoomStep;
        m_scene.SetZoom(m_zoom);
        CentreOnTarget();
    }
    if (m_timeLeft < m_shotLength / 12) {
        m_zoom += 12 * m_zoomStep;
        m_scene.SetZoom(m_zoom);
    }
    --m_timeLeft;
    const int before = m_animation->GetCurrentFrame();
    m_animation->FrameAdvance();
    // The end is tested apart from the sound's frame: a shot whose last frame is that one would loop, and hold the
    // freeze for good.
    if (ScenePieces::Reached(before, m_animation->GetCurrentFrame(), SOUND_FRAME)) {
        PlaySound(CResRef("MECHA05"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
    }
    if (!SequenceEnded()) return;
    m_scene.ReleaseFreeze();
    m_pArea->GetView().m_pFlashTint.reset();
    CProjectileBAM::OnArrival();
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* GearworkCannon(const BuiltInRequest& request) {
    return new COVKSpellGearworkCannon(CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
