#include "world/projectiles/scenes/meteor_storm.h"

#include <algorithm>
#include <cmath>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/tile_set.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint8_t MOST_METEORS_ABOVE_LEAST = 21;
constexpr uint8_t LEAST_METEORS = 40;
constexpr uint8_t SCENE_MASK = 2;  // two ticks of every four
constexpr uint8_t EVERY_TICK = 0;
constexpr uint16_t BEAM_TICKS = 32;
constexpr uint16_t DARK_WAIT = 225;
constexpr uint16_t LAUNCH_TICKS = 30;
constexpr uint16_t STRIKE_TICKS = 32;
constexpr uint16_t RECOVERY_WAIT = 225;
constexpr int32_t CAMERA_LIFT = 36;
constexpr int16_t CAMERA_SPEED = 1024;
constexpr int32_t RING_WIDTH = 480;  // the ring's steps, over all the meteors
constexpr int32_t LEAST_STEP = 8;
constexpr int32_t METEOR_LEAST_SPEED = 45;
constexpr int32_t METEOR_SPEED_RANGE = 46;
constexpr uint32_t BEAM_LOOPS = 1000;
constexpr uint8_t STRUCK_MASK = 255;
constexpr int32_t EFFECTS_HEIGHT = 45;
constexpr uint32_t RENDER_FADING_CELL = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL;

void PlayLoose(CGameArea& area, const char* name, CPoint at) {
    CSound sound;
    sound.SetResRef(CResRef(name));
    sound.SetFireForget(true);
    sound.SetChannel(15, area.GetSoundAreaId());
    sound.Play(at.x, at.y, 0);
}

CVidMode* VideoMode() { return g_pTavoshMivrel ? g_pTavoshMivrel->GetVideoMode() : nullptr; }

}  // namespace

// ---- The controller

COvSpellMeteorStormBombardment::COvSpellMeteorStormBombardment(const CAIObjectType& casterType)
    : m_meteorCount(static_cast<uint8_t>(Rand() % MOST_METEORS_ABOVE_LEAST + LEAST_METEORS)) {
    m_unfired.reserve(m_meteorCount);
    for (int i = 0; i < m_meteorCount; ++i) {
        m_unfired.push_back(std::make_unique<CMeteorStormBombardmentMeteor>(NO_OBJECT, CResRef(METEOR_ANIMATION)));
    }
    const bool nobody =
        casterType.m_nEA == CAIObjectType::EA_NEUTRAL && casterType.GetClass() == CAIObjectType::C_NO_CLASS;
    m_affectedType = nobody ? CAIObjectType::ANYONE : casterType.GetEnemyOf();
}

COvSpellMeteorStormBombardment::~COvSpellMeteorStormBombardment() = default;

bool COvSpellMeteorStormBombardment::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t,
                                          int16_t) {
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    for (auto& meteor : m_unfired) meteor->m_controllerId = m_nId;
    AddToArea(area, point, 0, LIST_FRONT);
    m_targetId = targetId;
    m_casterId = casterId;
    m_scene.Attach(area, m_nId);
    if (g_OVK) g_OVK->DisableMap();
    return true;
}

CPoint COvSpellMeteorStormBombardment::ViewSize() const {
    const CSize size = m_pArea->GetView().m_rectView.Size();
    return {size.cx, size.cy};
}

void COvSpellMeteorStormBombardment::AIUpdate() {
    if (m_scene.IsAbortRequested()) return Abort();
    switch (m_stage) {
        case FREEZE:
            if (!m_scene.TakeFreeze(*this)) return;
            m_stage = BEAM_RISES;
            m_nAISpeed = SCENE_MASK;
            return StartScene();
        case BEAM_RISES: {
            auto* beam = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(m_beamId));
            if (beam && !beam->m_bTintedByView && beam->m_animation->m_nCurrentSequence != 0) {
                beam->m_bTintedByView = true;
            }
            if (++m_stageTicks > BEAM_TICKS) m_stage = DARKNESS, m_stageTicks = 0;
            return;
        }
        case DARKNESS:
            if (m_scene.WaitDark(m_stageTicks, DARK_WAIT)) return;
            m_stage = MOVIE;
            m_stageTicks = 0;
            return CameraAndMovie();
        case MOVIE:
            // The movie screen shows the pointer again as it closes; with no movie to come, the pointer that the scene
            // hid itself would keep it waiting for good.
            if (CSpellScene::MovieRunning()) return;
            m_stage = LAUNCH;
            m_stageTicks = 0;
            return;
        case LAUNCH:
            if (++m_stageTicks <= LAUNCH_TICKS) return;
            Launch();
            m_stage = STRIKE;
            m_stageTicks = 0;
            return;
        case STRIKE:
            if (++m_stageTicks <= STRIKE_TICKS) return;
            m_stage = AFTERMATH;
            m_stageTicks = 0;
            m_nAISpeed = EVERY_TICK;
            return HandOutEffects();
        case AFTERMATH:
            // A meteor that has gone without striking is waited for no longer: it never would, and the freeze would
            // be held for good.
            std::erase_if(m_awaited, [](int32_t id) { return !FindObject(id); });
            if (!m_awaited.empty()) return;
            Aftermath();
            m_stage = RECOVERY;
            m_stageTicks = 0;
            return;
        case RECOVERY:
            ++m_stageTicks;
            if (!m_scene.LightIsSaved() && m_stageTicks <= RECOVERY_WAIT) return;
            return End();
        default: return End();
    }
}

void COvSpellMeteorStormBombardment::MeteorStruck(int32_t meteorId) {
    const auto awaited = std::find(m_awaited.begin(), m_awaited.end(), meteorId);
    if (awaited == m_awaited.end()) return;
    m_awaited.erase(awaited);
    ++m_struckCount;
}

void COvSpellMeteorStormBombardment::RemoveMeteors() {
    for (const int32_t id : m_fired) {
        if (auto* meteor = dynamic_cast<CProjectile*>(FindObject(id))) meteor->RemoveSelf();
    }
    m_fired.clear();
    m_awaited.clear();
    m_unfired.clear();
}

void COvSpellMeteorStormBombardment::Abort() {
    RemoveMeteors();
    // Left standing, the rising beam would go on through its thousand loops at the caster long after the scene.
    if (auto* beam = dynamic_cast<CProjectile*>(FindObject(m_beamId))) beam->RemoveSelf();
    m_beamId = NO_OBJECT;
    m_scene.Abort();
    RemoveSelf();
}

void COvSpellMeteorStormBombardment::StartScene() {
    m_scene.HideMarkers();
    m_scene.HidePointer();
    m_scene.Darken(RangeFlashType::Hold, 1, -1, -1, -1);
    if (auto* caster = FindObject(m_casterId); caster && caster->GetArea()) {
        auto* beam =
            new CProjectileOVKGameAnimatingObject(CResRef("S061BEAM"), false, RENDER_FADING_CELL, 0, 0, START_LOOP_END);
        beam->m_nLoopLimit = BEAM_LOOPS;
        beam->m_partLength = 1;
        if (beam->AddToArea(m_pArea, caster->GetPos(), caster->m_nHeight, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false,
                            1)) {
            m_beamId = beam->GetId();
        }
    }
    PlaySound(CResRef("METEO02"), false, true);
}

void COvSpellMeteorStormBombardment::CameraAndMovie() {
    const CPoint size = ViewSize();
    m_targetPoint = {m_pos.x - (size.x >> 1), m_pos.y - (size.y >> 1)};
    m_scene.StartScroll({m_targetPoint.x, m_targetPoint.y - CAMERA_LIFT}, CAMERA_SPEED);
    if (auto* beam = dynamic_cast<CProjectile*>(FindObject(m_beamId))) beam->RemoveSelf();
    m_beamId = NO_OBJECT;
    WorldScreen().ReadyMovie(CResRef("METEOR"), false, false);
}

void COvSpellMeteorStormBombardment::Launch() {
    m_scene.RestoreTint();
    const CPoint size = ViewSize();
    const CPoint centre{m_targetPoint.x + (size.x >> 1), m_targetPoint.y + (size.y >> 1)};
    m_scene.SaveLight();
    const CZorbelin& view = m_pArea->GetView();
    const int32_t n = static_cast<int32_t>(m_unfired.size());
    int32_t r = 0;
    for (auto& made : m_unfired) {
        const double radians = (Rand() % 360) / 180.0 * 3.1415926535;
        const auto c = static_cast<float>(std::cos(radians));
        const auto s = static_cast<float>(std::sin(radians) * 3.0 * 0.25);
        const int32_t x = std::clamp(centre.x + 2 * static_cast<int32_t>(r * c), 0, std::max(view.m_nAreaWidth - 1, 0));
        const int32_t y = std::clamp(centre.y + static_cast<int32_t>(r * s), 0, std::max(view.m_nAreaHeight - 1, 0));
        CMeteorStormBombardmentMeteor* meteor = made.release();
        if (meteor->Fire(m_pArea, m_casterId, NO_OBJECT, {x, y}, 0, 0)) {
            m_fired.push_back(meteor->GetId());
            // One that struck in its Fire has told nobody: it strikes with none to wait for it.
            if (meteor->m_struck) {
                ++m_struckCount;
            } else {
                m_awaited.push_back(meteor->GetId());
            }
        }
        r += Rand() % (RING_WIDTH / n - 7) + LEAST_STEP;
    }
    m_unfired.clear();
    PlaySound(CResRef("METEO05"), false, true);
}

void COvSpellMeteorStormBombardment::HandOutEffects() {
    const ObjectQuery query{.type = m_affectedType, .range = REACH, .terrain = m_terrainTable, .checkSight = true};
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query)) {
        CGameObject* object = FindObject(id);
        if (!object) continue;
        auto* source = dynamic_cast<CGameAIBase*>(object);
        std::unique_ptr<CProjectile> secondary(DecodeProjectile(1, source, 1, nullptr));
        for (const auto& effect : m_effectList) secondary->m_effectList.AddTail(effect->Copy());
        secondary->SetSendsHitTrigger(m_sendsHitTrigger);
        secondary.release()->Fire(m_pArea, m_casterId, id, object->GetPos(), EFFECTS_HEIGHT, 0);
    }
}

void COvSpellMeteorStormBombardment::Aftermath() {
    RemoveMeteors();
    PostMessage(std::make_unique<CMessageScreenShake>(15, 10, 10, true, m_nId, m_nId));
    PlayLoose(*m_pArea, "METEO06", m_pos);
    CZorbelin& view = m_pArea->GetView();
    const float gamma = m_scene.GetSavedGamma();
    view.m_pFlashGamma.reset();
    view.m_pFlashGamma =
        std::make_shared<CScreenRangeFlashGamma>(&view, RangeFlashType::Bounce, 2, gamma, gamma, 80.0f, 4.0f, 0, 0);
    const CVidMode* mode = VideoMode();
    const uint8_t now = mode ? mode->m_brightness : m_scene.GetSavedBrightness();
    view.m_pFlashBrightness.reset();
    view.m_pFlashBrightness = std::make_shared<CScreenRangeFlashBrightness>(
        m_pArea, RangeFlashType::Jump, 1, now, m_scene.GetSavedBrightness(), now, -8, CResRef(), 0, 100, 0, 0);
    m_scene.OwnFlashes();
}

void COvSpellMeteorStormBombardment::End() {
    m_scene.End(CSpellScene::SAVED_NONE);
    RemoveSelf();
}

// ---- A meteor

CMeteorStormBombardmentMeteor::CMeteorStormBombardmentMeteor(int32_t controllerId, const CResRef& animation)
    : CProjectileAreaFade(animation, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0),
      m_controllerId(controllerId) {
    m_triggerRange = 0;
    m_explosionRange = 0;
    m_delay = 0;
    m_countdown = 0;
    m_needsTargets = false;
    m_fireSound = CResRef();
    m_arrivalSound = CResRef();
    m_directionCount = 1;
    m_followsGroundHeight = false;
    m_areaLit = false;
    m_usesCastHeight = false;
    m_mirrorLeftRight = false;
    m_mirrorUpDown = false;
    m_speed = static_cast<int16_t>(Rand() % METEOR_SPEED_RANGE + METEOR_LEAST_SPEED);
    const int sequences = m_animation ? m_animation->GetNumberSequences() : 0;
    const int sequence = Rand();
    if (m_animation && sequences > 0) m_animation->SequenceSet(static_cast<uint16_t>(sequence % sequences));
}

bool CMeteorStormBombardmentMeteor::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t,
                                         int16_t) {
    if (!area) return Discard();
    m_casterId = casterId;
    m_targetId = targetId;
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    m_targetPoint = point;
    const CSize view = area->GetView().m_rectView.Size();
    const CPoint start{point.x + 2 * view.cx, point.y - 2 * view.cy};
    const auto list = static_cast<uint8_t>(Rand() % (LIST_FLIGHT - LIST_FRONT + 1) + LIST_FRONT);
    CGameObject::AddToArea(area, start, 0, list);
    m_drawList = list;
    m_heading = 0;
    m_pos = start;
    m_precisePos = {start.x << 10, ((start.y << 10) * 4) / 3};
    const int64_t dx = point.x - start.x;
    const int64_t dy = point.y * 4 / 3 - start.y * 4 / 3;
    m_launchDistance =
        static_cast<int32_t>(std::min<int64_t>(Squared(point.x - start.x) + Squared(point.y - start.y), INT32_MAX));
    const auto d = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)) + 0.5);
    if (d == 0) {
        OnArrival();
        return true;
    }
    m_velocity = {static_cast<int32_t>((dx << 10) * m_speed / d), static_cast<int32_t>((dy << 10) * m_speed / d)};
    m_heading = CGameSprite::GetDirection({start.x, start.y * 4 / 3}, {point.x, point.y * 4 / 3});
    return true;
}

void CMeteorStormBombardmentMeteor::AIUpdate() {
    // Never placed: once struck it would find itself on its point again and again, and each strike counted anew
    // would bring the aftermath on while other meteors are still in flight.
    if (m_struck) return;
    CProjectileArea::AIUpdate();
}

void CMeteorStormBombardmentMeteor::OnArrival() {
    if (std::exchange(m_struck, true)) return;
    PostMessage(std::make_unique<CMessageScreenShake>(5, 2, 2, true, m_nId, m_nId));
    auto* strike =
        new CProjectileOVKGameAnimatingObject(CResRef("S061SMLB"), false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    strike->AddToArea(m_pArea, m_targetPoint, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1);
    if (Rand() & 1) {
        if (CVidMode* mode = VideoMode())
            mode->m_brightness = static_cast<uint8_t>(std::min(mode->m_brightness + 1, 255));
        if (CVRamPool* pool = m_pArea ? m_pArea->GetView().m_pVRamPool : nullptr) pool->InvalidateAll();
    }
    if (auto* storm = dynamic_cast<COvSpellMeteorStormBombardment*>(FindObject(m_controllerId)))
        storm->MeteorStruck(m_nId);
    m_visible = false;
    m_nAISpeed = STRUCK_MASK;
    m_speed = 0;
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* MeteorStormBombardment(const BuiltInRequest& request) {
    return new COvSpellMeteorStormBombardment(request.caster ? request.caster->GetAIType() : CAIObjectType::ANYONE);
}

}  // namespace BuiltInProjectiles
