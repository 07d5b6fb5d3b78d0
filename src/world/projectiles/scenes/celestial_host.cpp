// Celestial Host's deva and spell: the steps that many stages share, and how its end and every abort give the
// view, the caster and the creatures back and take every picture of the scene away.
#include "world/projectiles/scenes/celestial_host.h"

#include <algorithm>
#include <memory>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/celestial_host_steps.h"
#include "world/visuals/screen_flash.h"
#include "world/visuals/star.h"

using namespace celestial_host;

namespace celestial_host {

Picture* PictureOf(int32_t id) { return dynamic_cast<Picture*>(FindObject(id)); }

Picture* Make(const char* animation, uint32_t renderFlags, ProjectileOVKAnimObjLoop loop) {
    return new Picture(CResRef(animation), false, renderFlags, 0, 0, loop);
}

void SceneSound(int32_t id, const char* sound) {
    if (Picture* from = PictureOf(id)) {
        from->PlaySound(CResRef(sound), false, true, CProjectile::SOUND_CHANNEL, false, CProjectile::SOUND_RANGE);
    }
}

bool Played(int32_t id) {
    const Picture* picture = PictureOf(id);
    return !picture || !picture->m_bPlaying;
}

int16_t FrameOf(int32_t id) {
    const Picture* picture = PictureOf(id);
    return picture ? picture->m_animation->m_nCurrentFrame : 0;
}

CPoint CentreOf(const Picture& picture) {
    CPoint centre;
    picture.m_animation->GetCurrentCenterPoint(centre);
    return centre;
}

void SetPosition(CGameObject& object, CPoint at) {
    object.m_pos = at;
    if (auto* projectile = dynamic_cast<CProjectile*>(&object)) {
        projectile->m_precisePos = {at.x << 10, (at.y << 10) * 4 / 3};
    }
}

}  // namespace celestial_host

// ---- The deva

CCelestialHostDeva::CCelestialHostDeva()
    : CProjectileOVKGameAnimatingObjectMotionBlur(CResRef("S091DEVA"), false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_HOLD,
                                                  3, 0) {
    m_trailCount = 1;
}

CCelestialHostDeva::~CCelestialHostDeva() = default;

void CCelestialHostDeva::AIUpdate() {
    if (!m_visible || !m_pArea) return;
    if (m_pos == m_previous) {
        m_trailCount = static_cast<uint8_t>(std::max(m_trailCount - 1, 1));
    } else {
        m_trailCount = static_cast<uint8_t>(std::min<int>(m_trailCount + 1, m_trailMaximum));
    }
    m_previous = m_pos;
    if (m_bPlaying) {
        m_animation->FrameAdvance();
        if (SequenceEnded()) m_bPlaying = false;
    }
    if (m_speed <= 0) return;
    const int64_t dx = int64_t{m_targetPoint.x} - m_pos.x;
    const int64_t dy = int64_t{m_targetPoint.y} - m_pos.y;
    const int64_t reach = int64_t{m_speed} + 1;
    if (dx * dx + dy * dy > reach * reach) {
        Move(m_targetPoint);
        m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
    } else {
        m_visible = false;
    }
}

// ---- The spell

const std::array<COvSpellCelestialHost::Step, COvSpellCelestialHost::LAST_STAGE + 1> COvSpellCelestialHost::STAGES = {
    &COvSpellCelestialHost::Begin,         &COvSpellCelestialHost::FadeCaster,
    &COvSpellCelestialHost::OpenGate,      &COvSpellCelestialHost::ShowDeva,
    &COvSpellCelestialHost::DevaRises,     &COvSpellCelestialHost::DevaShakes,
    &COvSpellCelestialHost::DevaFlies,     &COvSpellCelestialHost::DevaTurns,
    &COvSpellCelestialHost::DevaReturns,   &COvSpellCelestialHost::DevaStrikes,
    &COvSpellCelestialHost::FadeToPhoenix, &COvSpellCelestialHost::HatchPhoenix,
    &COvSpellCelestialHost::PhoenixOpens,  &COvSpellCelestialHost::PhoenixRises,
    &COvSpellCelestialHost::FadeToSky,     &COvSpellCelestialHost::RaiseSun,
    &COvSpellCelestialHost::SunRises,      &COvSpellCelestialHost::Approach,
    &COvSpellCelestialHost::Glory,         &COvSpellCelestialHost::ArrowsReady,
    &COvSpellCelestialHost::ArrowsFly,     &COvSpellCelestialHost::FadeToBlast,
    &COvSpellCelestialHost::ReadyBlast,    &COvSpellCelestialHost::BlastAfterMovie,
    &COvSpellCelestialHost::Blast,         &COvSpellCelestialHost::Deliver,
    &COvSpellCelestialHost::Return,
};

COvSpellCelestialHost::COvSpellCelestialHost(CGameAIBase* caster) {
    m_nAISpeed = SCENE_MASK;
    m_stars.fill(NO_OBJECT);
    if (caster) m_casterArea = caster->GetArea();
    // Only a creature has enemies to strike and a translucency to fade; anybody else has neither.
    if (const auto* creature = ObjectAs<CGameSprite>(caster)) {
        m_affectedType = creature->GetAIType().GetEnemyOf();
        m_initialTranslucency = m_translucency =
            creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT);
    }
}

COvSpellCelestialHost::~COvSpellCelestialHost() = default;

bool COvSpellCelestialHost::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t, int16_t) {
    if (!area || area != m_casterArea) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    CGameObject::AddToArea(area, point, 0, LIST_FRONT);
    m_casterId = casterId;
    m_targetId = targetId;
    m_place = point;
    m_targetPoint = {point.x - NOMINAL_VIEW.cx / 2, point.y - NOMINAL_VIEW.cy / 2};
    m_scene.Attach(area, m_nId);
    m_scene.SetFreeScroll(true);
    if (g_OVK) g_OVK->DisableMap();
    return true;
}

// ---- Steps that many stages share

CPoint COvSpellCelestialHost::View() const { return m_scene.GetView()->m_ptViewPos; }

CSize COvSpellCelestialHost::ViewSize() const { return m_scene.GetView()->m_rectView.Size(); }

void COvSpellCelestialHost::NextStage(uint8_t stage) {
    m_stage = stage;
    m_stageRuns = 0;
}

void COvSpellCelestialHost::MoveTo(CPoint point) { SetPosition(*this, point); }

void COvSpellCelestialHost::Centre(CPoint point) {
    const CSize size = ViewSize();
    m_scene.SetViewPosition({point.x - size.cx / 2, point.y - size.cy / 2});
}

void COvSpellCelestialHost::FadeOut(int32_t step) { m_scene.Darken(RangeFlashType::Hold, 1, step, step, step); }

void COvSpellCelestialHost::Sight(bool on) {
    CVisibilityMap& sight = m_pArea->GetVisibility();
    sight.m_bSightOverride = on;
    if (on) sight.m_nSightOverride = CVisibilityMap::EXPLORED_RANGE_0;
}

void COvSpellCelestialHost::TakeOut(const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        if (Game().GetCharacterPortraitNum(id) != -1) {
            creature->DropPath();
            creature->DropSearchRequest();
        }
        m_scene.HoldCreature(id);
    }
}

void COvSpellCelestialHost::ShowAll(const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) m_scene.ShowCreature(id);
}

void COvSpellCelestialHost::Shake(uint16_t ticks) const {
    PostMessage(std::make_unique<CMessageScreenShake>(ticks, 1, 1, true, m_nId, m_nId));
}

void COvSpellCelestialHost::ForTargets(void (*act)(CGameSprite&)) {
    for (const int32_t id : m_targets) {
        if (auto* creature = FindObject<CGameSprite>(id)) act(*creature);
    }
}

int32_t COvSpellCelestialHost::Place(Picture* picture, CPoint at, int32_t height, uint8_t list) {
    if (!picture->AddToArea(m_pArea, at, height, list, CResRef(), SOUND_CHANNEL, false, 1)) return NO_OBJECT;
    return picture->GetId();
}

void COvSpellCelestialHost::Remove(int32_t& id) {
    if (Picture* picture = PictureOf(id)) picture->RemoveSelf();
    id = NO_OBJECT;
}

// Left to end by themselves, the gate, the sun and the stars would stand in the area for good, and a picture that hid
// itself would stay there unseen: none outlives the scene.
void COvSpellCelestialHost::RemovePictures() {
    for (int32_t* id : {&m_deva, &m_gate, &m_hatch, &m_phoenix, &m_sun, &m_approach, &m_glory, &m_arrows, &m_blast}) {
        Remove(*id);
    }
    for (int32_t& id : m_stars) {
        if (auto* star = dynamic_cast<CGameObjectStar*>(FindObject(id))) {
            star->RemoveSelf();
            Game().GetObjectArray().Delete(id);
        }
        id = NO_OBJECT;
    }
    m_approachToPlace.reset();
    m_gloryToPlace.reset();
}

void COvSpellCelestialHost::SetCasterTranslucency(int32_t value) const {
    if (auto* caster = FindObject<CGameSprite>(m_casterId); caster && m_casterFades) {
        caster->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT, value);
    }
}

void COvSpellCelestialHost::Abort() {
    RemovePictures();
    SetCasterTranslucency(m_initialTranslucency);
    Sight(false);
    m_scene.Abort();
    m_targets.clear();
    m_bystanders.clear();
    RemoveSelf();
}

void COvSpellCelestialHost::AIUpdate() {
    if (!m_pArea) return;
    if (m_scene.IsAbortRequested()) return Abort();
    if (m_stage <= LAST_STAGE) (this->*STAGES[m_stage])();
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* CelestialHost(const BuiltInRequest& request) { return new COvSpellCelestialHost(request.caster); }

}  // namespace BuiltInProjectiles
