#include "world/projectiles/scenes/death_bolt.h"

#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/cloud_kill.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/visuals/screen_flash.h"
#include "world/visuals/star.h"

namespace {

constexpr uint8_t SCENE_MASK = 2;
constexpr uint8_t EVERY_TICK = 0;
constexpr uint32_t BOLT_LOOPS = 1000;
constexpr int16_t CAMERA_SPEED = 1024;
constexpr int32_t RETURN_LIFT = 204;
constexpr int32_t RISE_STEP = 16;
constexpr int16_t RISE_TICKS = 63;
constexpr int32_t RETURN_STEP = 64;
constexpr int16_t DESCENT_TICKS = 95;
constexpr int16_t FLICKER_TICKS = 60;
constexpr int16_t STRIKE_TICKS = 95;
constexpr int16_t AFTERGLOW_TICKS = 64;
constexpr int16_t RETURN_TICKS = 15;
constexpr int32_t TREMBLE = 16;
constexpr CPoint CLOUD_SPREAD{0, 407};
constexpr uint8_t CLOUD_TRAIL = 3;

int32_t Random(int32_t n) { return n > 0 ? static_cast<int32_t>(Rand() % n) : 0; }

CGameObjectStar* Star(int32_t id) { return dynamic_cast<CGameObjectStar*>(FindObject(id)); }

}  // namespace

COvSpellDeathBolt::COvSpellDeathBolt(const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, false, RENDER_FADING_CELL, 0, 0, START_LOOP_END) {
    m_visible = false;
    m_nLoopLimit = BOLT_LOOPS;
    m_partLength = 1;
    m_nAISpeed = EVERY_TICK;
    m_starIds.fill(NO_OBJECT);
}

bool COvSpellDeathBolt::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    if (!AddToArea(area, target, 0, LIST_FRONT, CResRef(), SOUND_CHANNEL, false, 1)) return false;
    m_casterId = casterId;
    m_targetId = targetId;
    m_targetPoint = target;
    m_scene.Attach(m_pArea, m_nId);
    if (g_OVK) g_OVK->DisableMap();
    return true;
}

void COvSpellDeathBolt::Render(CGameArea* area, CVidMode* mode) {
    if (m_visible) CProjectileOVKGameAnimatingObject::Render(area, mode);
    // A flash is shown for one drawing at most.
    if (auto* flash = Picture(m_flashId)) flash->m_visible = false;
}

CProjectileOVKGameAnimatingObject* COvSpellDeathBolt::Picture(int32_t id) const {
    return dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id));
}

CPoint COvSpellDeathBolt::ViewCorner() const { return m_pArea->GetView().m_ptViewPos; }

CSize COvSpellDeathBolt::ViewSize() const { return m_pArea->GetView().m_rectView.Size(); }

void COvSpellDeathBolt::AIUpdate() {
    if (m_scene.IsAbortRequested() && m_stage < END) {
        // The rest of the way is cut short, but the bolt still arrives.
        m_stage = END;
        m_sceneStarted = true;
        m_visible = false;
    }
    if (m_stage == FREEZE) {
        if (!m_scene.TakeFreeze(*this)) return;
        m_stage = RISE;
        m_nAISpeed = EVERY_TICK;
    }
    if (!m_sceneStarted) return StartScene();
    if (m_visible && m_stage < END) {
        const int32_t id = m_nId;
        CProjectileOVKGameAnimatingObject::AIUpdate();
        // A bolt that its own animation took away can no longer end the scene: it gives the freeze back here, which
        // would otherwise be held for good.
        if (FindObject(id) != this) return m_scene.Abort();
    }
    switch (m_stage) {
        case RISE: return Rise();
        case DESCENT: return Descent();
        case FLICKER: return Flicker();
        case FORMING:
            if (m_animation->m_nCurrentSequence == 1) {
                m_stage = STRIKE;
                m_nAISpeed = EVERY_TICK;
                for (const int32_t id : m_cloudIds) {
                    if (auto* cloud = dynamic_cast<CGameObjectCloud*>(FindObject(id)))
                        cloud->m_wraps = true, cloud->m_bPlaying = true, cloud->m_visible = true;
                }
                m_counter = 1;
            } else {
                ++m_counter;
            }
            return;
        case STRIKE: return Strike();
        case AFTERGLOW:
            if (m_counter < AFTERGLOW_TICKS) {
                ++m_counter;
                return;
            }
            m_stage = RETURN;
            for (const int32_t id : m_cloudIds) {
                if (auto* cloud = Picture(id)) cloud->m_visible = false, cloud->m_bPlaying = false;
            }
            for (const int32_t id : m_starIds) {
                if (auto* star = Star(id)) star->m_direction = {0, 0}, star->m_bVisible = false;
            }
            m_scene.RestoreTint();
            m_counter = 1;
            return;
        case RETURN: return Return();
        default: return Finish();
    }
}

void COvSpellDeathBolt::StartScene() {
    if (!m_pArea->GetView().m_pFlashTint || Game().m_scene.cutScene ||
        Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE) {
        m_sceneStarted = true;
        PlaySound(CResRef("DBOLT03"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        m_scene.Darken(RangeFlashType::Hold, 1, -8, -8, -8, 0, 0, CScreenRangeFlashTint::EXEMPT_FIRST);
        m_scene.StopCentering();
        const CSize size = ViewSize();
        m_scene.StartScroll({m_targetPoint.x - size.cx / 2, m_targetPoint.y - size.cy / 2}, CAMERA_SPEED);
        m_returnViewY = m_targetPoint.y - RETURN_LIFT;
    } else {
        m_scene.RestoreTint();
    }
    m_savedZoom = m_pArea->GetView().m_fZoom;
}

void COvSpellDeathBolt::Rise() {
    const CPoint view = ViewCorner();
    const int32_t y = std::max(view.y - RISE_STEP, 0);
    m_scene.SetViewPosition({view.x, y});
    if (m_counter > RISE_TICKS || y < 1) {
        m_counter = 0;
        m_stage = DESCENT;
        m_scene.SetFog(false);
        m_scene.SetZoom(CZorbelin::MAXZOOM_IN, m_savedZoom);
        const CPoint corner = ViewCorner();
        const CSize size = ViewSize();
        auto* big = new CProjectileOVKGameAnimatingObject(CResRef("S083BGCL"), false, 1, 0, 0, LOOP_COUNTED);
        // Placed only as it comes down; freed with the bolt until then.
        m_unplacedBigCloud.reset(big);
        auto* flash = new CProjectileOVKGameAnimatingObject(CResRef("S083FLSH"), false, 1, 0, 0, LOOP_COUNTED);
        flash->m_visible = false;
        flash->m_bPlaying = false;
        if (flash->AddToArea(m_pArea, corner, 0, LIST_BACK, CResRef(), SOUND_CHANNEL, false, 1))
            m_flashId = flash->GetId();
        const CSize areaSize{m_pArea->GetView().m_nAreaWidth, m_pArea->GetView().m_nAreaHeight};
        for (size_t i = 0; i < m_cloudIds.size(); ++i) {
            auto* cloud = new CGameObjectCloud(CResRef("S083CLDS"), CLOUD_SPREAD, CLOUD_TRAIL);
            const int32_t x = corner.x + Random(size.cx);
            const int32_t y2 = corner.y - Random(size.cy);
            const CPoint at{
                std::clamp(x, cloud->m_halfWidth, std::max(areaSize.cx - cloud->m_halfWidth, cloud->m_halfWidth)),
                std::clamp(y2, cloud->m_halfHeight, std::max(areaSize.cy - cloud->m_halfHeight, cloud->m_halfHeight))};
            if (cloud->Fire(m_pArea, at, 0, i == 0 ? LIST_FRONT : LIST_FLIGHT)) m_cloudIds[i] = cloud->GetId();
        }
        for (int32_t& id : m_starIds) {
            const int32_t x = corner.x + Random(size.cx);
            const int32_t y2 = corner.y - Random(size.cy);
            if (auto* star = CGameObjectStar::Create(*m_pArea, {x, y2}, CGameObjectStar::STILL_JITTER))
                id = star->GetId();
        }
        m_scene.HideMarkers();
        m_scene.HidePointer();
        const ObjectQuery query{
            .type = CAIObjectType::ANYONE, .range = CLEARING_REACH, .terrain = CGameObject::DEFAULT_TERRAIN_TABLE};
        const std::vector<int32_t> near = GetVertListPos() ? m_pArea->GetAllInRange(GetVertListPos(), m_pos, query)
                                                           : m_pArea->GetAllInRange(m_pos, query);
        for (const int32_t id : near) {
            auto* creature = FindObject<CGameSprite>(id);
            if (!creature || !creature->IsActive() || !creature->m_presence.m_bActive) continue;
            if (Game().GetCharacterPortraitNum(id) != -1) creature->DropPath(), creature->DropSearchRequest();
            m_scene.HoldCreature(id);
        }
    }
    ++m_counter;
}

void COvSpellDeathBolt::SetDrift(int32_t dy) {
    for (const int32_t id : m_cloudIds) {
        if (auto* cloud = dynamic_cast<CGameObjectCloud*>(FindObject(id))) cloud->m_driftX = 0, cloud->m_driftY = dy;
    }
    for (const int32_t id : m_starIds) {
        if (auto* star = Star(id)) star->m_direction = {0, dy};
    }
}

void COvSpellDeathBolt::Descent() {
    const int16_t c = m_counter;
    SetDrift(96 - c);
    const CPoint corner = ViewCorner();
    if (c > DESCENT_TICKS) {
        m_stage = FLICKER;
        ScenePieces::PlayLoose(*m_pArea, "CHAIN03", 4);
        if (auto* flash = Picture(m_flashId)) flash->m_pos = corner;
        m_counter = 1;
        return;
    }
    if (c >= 66) {
        if (auto* big = Picture(m_bigCloudId)) big->m_pos.y += (96 - c) >> 1;
    } else if (c == 65 && m_unplacedBigCloud) {
        CProjectileOVKGameAnimatingObject* big = m_unplacedBigCloud.release();
        if (big->AddToArea(m_pArea, {corner.x + ViewSize().cx / 2, corner.y}, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL,
                           false, 1))
            m_bigCloudId = big->GetId();
    } else if (c == 40) {
        for (const int32_t id : m_cloudIds) {
            if (auto* cloud = dynamic_cast<CGameObjectCloud*>(FindObject(id))) cloud->m_wraps = false;
        }
    }
    ++m_counter;
}

void COvSpellDeathBolt::Flicker() {
    if (Random(3) == 0) {
        if (auto* flash = Picture(m_flashId)) flash->m_visible = true;
    }
    if (m_counter <= FLICKER_TICKS) {
        ++m_counter;
        return;
    }
    PlaySound(CResRef("DBOLT05"), false, true, SOUND_CHANNEL, false, SOUND_RANGE);
    m_stage = FORMING;
    const CPoint corner = ViewCorner();
    const CSize size = ViewSize();
    m_pos = {corner.x + size.cx / 2, corner.y + size.cy};
    m_precisePos = {m_pos.x << 10, (m_pos.y << 10) * 4 / 3};
    m_visible = true;
    m_jitterHomeX = m_pos.x;
    m_jitterAmplitude = 64;
    if (auto* flash = Picture(m_flashId)) flash->m_visible = true;
    m_counter = 1;
    m_nAISpeed = SCENE_MASK;
}

void COvSpellDeathBolt::Strike() {
    if (m_jitterAmplitude >= 0) {
        if (!s_jitterToggle) {
            --m_jitterAmplitude;
            m_pos.x = m_jitterHomeX;
        } else {
            m_pos.x += Random(2 * m_jitterAmplitude + 1) - m_jitterAmplitude;
        }
        s_jitterToggle = !s_jitterToggle;
    }
    const CPoint corner = ViewCorner();
    const CSize size = ViewSize();
    m_pos.y = std::clamp(m_pos.y + Random(2 * TREMBLE + 1) - TREMBLE, corner.y + size.cy / 2, corner.y + size.cy);
    m_precisePos = {m_pos.x << 10, (m_pos.y << 10) * 4 / 3};
    const int16_t c = m_counter;
    SetDrift(-c);
    if (c > STRIKE_TICKS) {
        m_stage = AFTERGLOW;
        m_counter = 1;
    } else if (c == 30) {
        if (auto* big = Picture(m_bigCloudId)) big->m_visible = false, big->m_bPlaying = false;
        m_counter = 31;
    } else {
        if (c <= 29) {
            if (auto* big = Picture(m_bigCloudId)) big->m_pos.y -= c / 2;
        }
        ++m_counter;
    }
}

void COvSpellDeathBolt::Return() {
    const CPoint corner = ViewCorner();
    const int32_t y = std::min(corner.y + RETURN_STEP, std::max(m_returnViewY, corner.y));
    m_scene.SetViewPosition({corner.x, y});
    m_pos.y = ViewCorner().y + ViewSize().cy - 12 * m_counter;
    if (m_counter > RETURN_TICKS || ViewCorner().y >= m_returnViewY) {
        m_stage = END;
        m_scene.SetFog(true);
    }
    ++m_counter;
}

void COvSpellDeathBolt::Finish() {
    for (int32_t& id : m_cloudIds) {
        if (auto* cloud = Picture(id)) cloud->m_fadeStep = 0, cloud->RemoveSelf();
        id = NO_OBJECT;
    }
    for (int32_t& id : m_starIds) {
        if (auto* star = Star(id)) star->RemoveSelf();
        id = NO_OBJECT;
    }
    for (int32_t* id : {&m_bigCloudId, &m_flashId}) {
        if (auto* picture = Picture(*id)) picture->m_fadeStep = 0, picture->RemoveSelf();
        *id = NO_OBJECT;
    }
    m_unplacedBigCloud.reset();
    PlaySound(CResRef("DBOLT06"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
    // Whichever way it came here, the fog and the zoom come back; after an abort the darkening goes too, since it
    // holds at black and would keep the screen dark for good.
    if (m_scene.IsAbortRequested()) {
        m_scene.Abort();
    } else {
        m_scene.End(CSpellScene::SAVED_ZOOM);
    }
    OnArrival();
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* DeathBolt(const BuiltInRequest& request) { return new COvSpellDeathBolt(CResRef(request.row->names[0])); }

}  // namespace BuiltInProjectiles
