// How the storm gathers its targets and rings the place, takes the freeze, lights its balls with the bolt jumping
// along the targets, strikes them one by one, and ends in a flash.
#include "world/projectiles/scenes/chain_lightning_storm.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/vuzar_fury.h"
#include "world/rules/rule_tables.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint16_t INSTANT = 1;
constexpr uint8_t SCENE_MASK = 2;
constexpr int16_t JUMP_SPEED = 1024;
constexpr int32_t RING_RADIUS = 150;
constexpr int32_t RING_STEP = 45;  // degrees
constexpr uint32_t CLOUD_LOOPS = 1000;
constexpr CPoint UPPER_CLOUD = {-190, -74};
constexpr CPoint LOWER_CLOUD = {151, 84};
constexpr uint16_t ZOOM_RUNS = 75;
constexpr uint16_t LIGHT_RUNS = 10;
constexpr uint16_t GLOW_RUNS = 40;
constexpr int32_t BOLT_LIFT = 45;
constexpr int32_t BALL_SOUND_RANGE = 16384;
constexpr uint16_t ZOOM_OUT_AFTER = 30;
constexpr uint16_t SETTLED_RUNS = 45;
constexpr uint16_t LONGEST_FLASH = 75;
constexpr int32_t FLICKER_CHANCE = 10;
constexpr int32_t FLICKER_LEAST = 32;
constexpr int32_t FLICKER_SPREAD = 224;
constexpr uint32_t BOLT_INNER = 0xFFF5FF, BOLT_MIDDLE = 0xFF64FF, BOLT_OUTER = 0x643264;

CProjectileOVKGameAnimatingObject* Picture(int32_t id) {
    return dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id));
}

void Fizzle(int32_t casterId) {
    CGameObject* caster = FindObject(casterId);
    if (!caster || !caster->GetArea()) return;
    auto* fizzle = new CProjectileOVKGameAnimatingObject(
        CResRef("SE10FIZZ"), false, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    fizzle->AddToArea(caster->GetArea(), caster->GetPos(), caster->m_nHeight, CGameObject::LIST_FLIGHT,
                      CResRef("MAGIC01"), CProjectile::SOUND_CHANNEL, false, 1);
}

}  // namespace

COvSpellChainLightningStorm::COvSpellChainLightningStorm(const CAIObjectType& casterType) {
    m_affectedType = EnemiesUnlessNeutral(casterType);
    m_balls.fill(NO_OBJECT);
}

COvSpellChainLightningStorm::~COvSpellChainLightningStorm() = default;

bool COvSpellChainLightningStorm::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                       int16_t) {
    if (!area) return Discard();
    CZorbelin& view = area->GetView();
    const ObjectQuery query{
        .type = m_affectedType, .range = TARGET_RANGE, .terrain = m_terrainTable, .checkSight = true};
    std::vector<int32_t> manhattan;
    for (const int32_t id : area->GetAllInRange(target, query)) {
        const auto* creature = FindObject<CGameSprite>(id);
        if (!creature || creature->m_baseStats.m_generalState & STATE_DEAD) continue;
        const int32_t near = std::abs(creature->GetPos().x - target.x) + std::abs(creature->GetPos().y - target.y);
        const auto place = std::find_if(manhattan.begin(), manhattan.end(), [&](int32_t d) { return d >= near; });
        m_targets.insert(m_targets.begin() + (place - manhattan.begin()), id);
        manhattan.insert(place, near);
    }
    if (m_targets.empty()) {
        if (view.m_pFlashTint) view.m_pFlashTint->RestoreTint();
        Fizzle(casterId);
        return Discard();
    }

    m_currentTarget = 0;
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    CGameObject::AddToArea(area, target, 0, LIST_FLIGHT);
    m_drawList = LIST_FLIGHT;
    m_casterId = casterId;
    m_targetId = targetId;
    m_precisePos = {target.x << 10, (target.y << 10) * 4 / 3};
    m_targetPoint = target;
    m_scene.Attach(area, m_nId);

    int32_t angle = Rand() % 360;
    for (size_t i = 0; i < BALLS; ++i) {
        const bool glow = i + 1 == BALLS;
        auto* ball = new CProjectileOVKGameAnimatingObject(CResRef(glow ? "S064HGLT" : "S064BGLT"), false,
                                                           CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0,
                                                           PLAY_ONCE_REMOVE);
        CPoint at = target;
        if (!glow) {
            ball->m_animation->SequenceSet(static_cast<uint16_t>(Rand() % 2));
            const AngleValues& onRing = Rules().GetAngle(angle);
            at += CPoint{static_cast<int32_t>(onRing.cosine * RING_RADIUS),
                         static_cast<int32_t>(onRing.sine * RING_RADIUS * 3 / 4)};
            angle = (angle + RING_STEP) % 360;
        }
        ball->m_bPlaying = false;
        ball->m_visible = false;
        if (ball->AddToArea(area, at, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) m_balls[i] = ball->GetId();
    }
    m_zoom = m_initialZoom = view.m_fZoom;
    m_zoomStep = std::max(0.0f, (m_zoom - CLOSEST_ZOOM) / 15);
    if (view.m_pFlashTint) view.m_pFlashTint->SetEndTick(0);
    return true;
}

void COvSpellChainLightningStorm::EndClouds() {
    for (const int32_t id : {m_upperCloud, m_lowerCloud}) {
        if (auto* cloud = Picture(id)) cloud->m_nLoopLimit = 0;
    }
}

// Balls not yet lit would stay unseen in the area for good, and clouds would loop on long after the scene: they go
// with it. Brightness and gamma as saved; the zoom and centring come back too, since left as they are the view
// would stay drawn in and follow nobody for the rest of the game.
void COvSpellChainLightningStorm::Abort() {
    if (m_stage <= STAGE_ZOOM || m_ballIndex < BALLS) {
        for (const int32_t id : m_balls) {
            if (auto* ball = Picture(id)) ball->RemoveSelf();
        }
    }
    if (m_stage <= STAGE_LIGHTS) EndClouds();
    m_scene.Abort();
    // The zoom that its end gives back, as it was when fired, not as it was when the zooming began.
    if (CZorbelin* view = m_scene.GetView(); view && m_stage > STAGE_FREEZE) view->SetZoom(m_initialZoom, true);
    m_targets.clear();
    RemoveSelf();
}

void COvSpellChainLightningStorm::AIUpdate() {
    if (!m_pArea) return;
    if (m_scene.IsAbortRequested()) return Abort();
    if (m_stage == STAGE_FREEZE) {
        if (!m_scene.TakeFreeze(*this)) return;
        Begin();
    }
    if (m_stage >= STAGE_ZOOM && m_stage <= STAGE_DELIVER) Flicker();
    switch (m_stage) {
        case STAGE_ZOOM: return Zoom();
        case STAGE_LIGHTS: return Light();
        case STAGE_DELIVER: return Deliver();
        case STAGE_FLASH: return Flash();
        default: return;
    }
}

void COvSpellChainLightningStorm::Begin() {
    m_stage = STAGE_ZOOM;
    m_nAISpeed = SCENE_MASK;
    m_scene.StopCentering();
    const CSize view = m_pArea->GetView().m_rectView.Size();
    m_scene.StartScroll({m_targetPoint.x - view.cx / 2, m_targetPoint.y - view.cy / 2}, JUMP_SPEED);
    const auto cloud = [&](const char* animation, CPoint offset) {
        auto* made = new CProjectileOVKGameAnimatingObject(CResRef(animation), false, 1, 0, 0, START_LOOP_END);
        made->m_nLoopLimit = CLOUD_LOOPS;
        return made->AddToArea(m_pArea, m_pos + offset, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)
                   ? made->GetId()
                   : NO_OBJECT;
    };
    m_upperCloud = cloud("S064UPLT", UPPER_CLOUD);
    m_lowerCloud = cloud("S064LORT", LOWER_CLOUD);
    PlaySound(CResRef("CHAIN03"), false, true);
}

// Now and then the tint, once settled, runs down and back by a random step.
void COvSpellChainLightningStorm::Flicker() {
    if (Rand() % FLICKER_CHANCE != 0) return;
    const auto& tint = m_pArea->GetView().m_pFlashTint;
    if (!tint || tint->GetCyclesLeft() != 0) return;
    const int32_t step = FLICKER_LEAST + Rand() % FLICKER_SPREAD;
    tint->RestoreTint();
    tint->SetCycles(RangeFlashType::Bounce, 2);
    const auto signed_ = [&](int channel) {
        const int32_t rate = tint->GetRate(channel);
        return rate > 0 ? step : rate < 0 ? -step : 0;
    };
    tint->SetRates(signed_(0), signed_(1), signed_(2));
}

void COvSpellChainLightningStorm::Zoom() {
    CZorbelin& view = m_pArea->GetView();
    m_zoom = std::max(m_zoom - m_zoomStep, CLOSEST_ZOOM);
    m_scene.SetZoom(m_zoom);
    const CSize size = view.m_rectView.Size();
    m_scene.SetViewPosition({m_targetPoint.x - size.cx / 2, m_targetPoint.y - size.cy / 2});
    if (++m_stageCounter <= ZOOM_RUNS) return;
    m_stage = STAGE_LIGHTS;
    m_stageCounter = 0;
    m_screenOffset = {view.m_ptViewPos.x - view.m_rectView.left, view.m_ptViewPos.y + BOLT_LIFT - view.m_rectView.top};
    m_boltStart = m_boltEnd = m_pos - m_screenOffset;
}

// The bolt visits the targets in turn, from the nearest, and round again.
void COvSpellChainLightningStorm::Light() {
    m_targetId = m_targets[m_currentTarget];
    m_currentTarget = (m_currentTarget + 1) % m_targets.size();
    if (const CGameObject* target = FindObject(m_targetId)) {
        if (m_targets.size() > 1) m_boltStart = m_boltEnd;
        m_boltEnd = target->GetPos() - m_screenOffset;
    }
    const bool glow = m_ballIndex + 1 == BALLS;
    if (++m_stageCounter <= (glow ? GLOW_RUNS : LIGHT_RUNS)) return;
    m_stageCounter = 0;
    if (auto* ball = Picture(m_balls[m_ballIndex])) {
        ball->m_bPlaying = true;
        ball->m_visible = true;
        ball->PlaySound(CResRef("CHAIN04"), false, true, SOUND_CHANNEL, true, BALL_SOUND_RANGE);
    }
    PostMessage(std::make_unique<CMessageScreenShake>(8, 8, 8, true, m_nId, m_nId));
    ++m_ballIndex;
    if (!glow) return;
    m_stage = STAGE_DELIVER;
    m_currentTarget = 0;
    EndClouds();
}

void COvSpellChainLightningStorm::Deliver() {
    m_targetId = m_targets[m_currentTarget];
    if (const CGameObject* target = FindObject(m_targetId)) {
        CProjectile* bolt = DecodeProjectile(INSTANT, nullptr, 1, nullptr);
        // The spell's effects keep the spell's projectile type, which a creature may bounce.
        for (const auto& effect : m_effectList) bolt->m_effectList.AddTail(effect->Copy());
        bolt->m_sendsHitTrigger = m_sendsHitTrigger;
        bolt->Fire(m_pArea, m_casterId, m_targetId, target->GetPos(), target->m_nHeight, m_sparkleColor);
    }
    if (++m_currentTarget < m_targets.size()) return;

    m_stage = STAGE_FLASH;
    m_stageCounter = 0;
    m_scene.SaveLight();
    m_scene.RestoreTint();
    CZorbelin& view = m_pArea->GetView();
    const float gamma = m_scene.GetSavedGamma();
    const uint8_t brightness = m_scene.GetSavedBrightness();
    view.m_pFlashGamma =
        std::make_shared<CScreenRangeFlashGamma>(&view, RangeFlashType::Bounce, 2, gamma, gamma, 16.0f, 0.5f, 0, 0);
    view.m_pFlashBrightness = std::make_shared<CScreenRangeFlashBrightness>(
        m_pArea, RangeFlashType::Bounce, 2, brightness, brightness, 32, 1, CResRef(), 0, 100, 0, 0);
    CSound sound(CResRef("CHAIN05"), 0);
    sound.SetChannel(15, m_pArea->GetSoundAreaId());
    sound.SetFireForget(true);
    sound.Play();
}

void COvSpellChainLightningStorm::Flash() {
    if (m_stageCounter > ZOOM_OUT_AFTER) {
        m_zoom = std::min(m_zoom + m_zoomStep, m_initialZoom);
        m_scene.SetZoom(m_zoom);
    }
    ++m_stageCounter;
    if (!(m_scene.LightIsSaved() && m_stageCounter > SETTLED_RUNS) && m_stageCounter <= LONGEST_FLASH) return;
    m_scene.End(CSpellScene::SAVED_ZOOM);
    m_scene.GetView()->SetZoom(m_initialZoom, true);
    m_targets.clear();
    RemoveSelf();
}

void COvSpellChainLightningStorm::Render(CGameArea*, CVidMode*) {
    if (!m_pArea || (m_stage != STAGE_LIGHTS && m_stage != STAGE_DELIVER)) return;
    CZorbelin& view = m_pArea->GetView();
    view.RenderLightning(view.m_rectView, m_boltStart.x, m_boltStart.y, m_boltEnd.x, m_boltEnd.y, BOLT_INNER,
                         BOLT_MIDDLE, BOLT_OUTER);
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* ChainLightningStorm(const BuiltInRequest& request) {
    return new COvSpellChainLightningStorm(request.caster ? request.caster->GetAIType() : CAIObjectType::ANYONE);
}

}  // namespace BuiltInProjectiles
