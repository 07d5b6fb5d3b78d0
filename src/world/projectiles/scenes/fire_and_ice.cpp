#include "world/projectiles/scenes/fire_and_ice.h"

#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/rules/angle_tables.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint8_t SCENE_MASK = 2;
constexpr uint8_t EVERY_TICK = 0;
constexpr int32_t FIRE_DAMAGE = 0x2000000;
constexpr int32_t ICE_DAMAGE = 0x4000000;
constexpr int32_t VIEW_HALF_HEIGHT = 204;
constexpr int32_t FIRE_LIFT = 30;  // above half the ball's height
constexpr int32_t ICE_LIFT = 10;
constexpr int32_t TRAIL_SPREAD = 9;
constexpr uint16_t LIGHT_WAIT = 75;
constexpr float STORM_ZOOM = 0.5f;
constexpr int16_t STORM_SCROLL_SPEED = 1024;
constexpr uint32_t STORM_LIMIT = 0xC04040;
constexpr uint32_t STORM_TINT_TICKS = 800;
constexpr uint32_t STORM_DARK = 19584;
constexpr uint16_t STORM_DARK_WAIT = 225;
constexpr uint16_t STORM_RECOVERY = 75;
constexpr int32_t STORM_FADE = 4;
constexpr int32_t STORM_VIEW_HALF_WIDTH = 320;
constexpr uint32_t RENDER_FADING_CELL = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL;

int32_t Random(int32_t n) { return static_cast<int32_t>(Rand() % n); }

int32_t BallLift(const CVidCell* cell, int32_t lift) {
    CSize size;
    if (cell && cell->GetFrameSize(1, 0, size)) return (size.cy >> 1) + lift;
    return lift;
}

std::unique_ptr<CGameEffect> MakeBlast() {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.power = 5;
    record.timing = CGameEffect::EFFECTTYPE_PERMANENT | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    record.param2 = FIRE_DAMAGE;
    record.saveType = 1;
    record.diceCount = 3;
    record.diceSize = 6;
    return CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT);
}

}  // namespace

// ---- Fire and Ice

COvSpellFireAndIce::COvSpellFireAndIce()
    : CProjectileOVKGameAnimatingObject(CResRef("S056FRBL"), false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_HOLD),
      m_blast(MakeBlast()),
      m_angle(Random(360)) {
    m_sparkleColor = 0;
    m_speed = 0;
    m_yOffset = BallLift(m_animation.get(), FIRE_LIFT);
    m_startDelay = 15;
    m_visible = false;
    m_yRadius = static_cast<uint16_t>(VIEW_HALF_HEIGHT - m_yOffset);
    m_fireSound = CResRef("FIREA03");
    m_arrivalSound = CResRef("FIREA04");
    // The balls never take the view from the character it follows.
    m_scene.KeepCentering();
}

COvSpellFireAndIce::~COvSpellFireAndIce() = default;

CPoint COvSpellFireAndIce::StartPoint(CPoint around) const {
    // From the tables of whole degrees, as every circle of the campaign's spells is.
    const int32_t degree = (m_angle % AngleTables::DEGREES + AngleTables::DEGREES) % AngleTables::DEGREES;
    const double cosine = Angles().m_cosTable[static_cast<size_t>(degree)];
    const double sine = Angles().m_sinTable[static_cast<size_t>(degree)];
    const CSize area{m_pArea ? m_pArea->GetView().m_nAreaWidth : 0, m_pArea ? m_pArea->GetView().m_nAreaHeight : 0};
    const int32_t x = around.x + static_cast<int32_t>(m_xRadius * cosine);
    // The radius is read back as signed: a ball taller than the view's half height wraps it to some 65,000 pixels,
    // and the ball would start at the area's edge, far from its target.
    const int32_t y = around.y + static_cast<int32_t>(static_cast<int16_t>(m_yRadius) * sine) - m_yOffset;
    return {std::clamp(x, 0, std::max(area.cx - 1, 0)), std::clamp(y, 0, std::max(area.cy - 1, 0))};
}

bool COvSpellFireAndIce::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    m_angle = (m_angle % 360 + 360) % 360;
    m_pArea = area;
    const CPoint start = area ? StartPoint(target) : target;
    m_pArea = nullptr;
    if (!AddToArea(area, start, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) return false;
    m_targetPoint = target;
    m_casterId = casterId;
    m_targetId = targetId;
    m_scene.Attach(m_pArea, m_nId);
    return true;
}

void COvSpellFireAndIce::End(bool aborted) {
    m_blast.reset();
    if (aborted) {
        m_scene.Abort();
    } else {
        m_scene.End(CSpellScene::SAVED_NONE);
    }
    RemoveSelf();
}

void COvSpellFireAndIce::AIUpdate() {
    if (m_scene.IsAbortRequested()) return End(true);
    // It plays on while it asks for the freeze.
    if (!m_frozen && m_scene.TakeFreeze(*this)) {
        m_frozen = true;
        m_nAISpeed = SCENE_MASK;
    }
    if (m_speed == 0) return Appear();
    if (m_speed > 0) return Fly();
    if (m_scene.WaitLight(m_waitCounter, LIGHT_WAIT)) return;
    End(false);
}

void COvSpellFireAndIce::Appear() {
    if (m_startDelay > 0) {
        if (--m_startDelay == 0) {
            m_visible = true;
            PlaySound(m_appearSound, false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        }
        return;
    }
    m_animation->FrameAdvance();
    if (!SequenceEnded()) return;
    if (m_animation->m_nCurrentSequence == 1) {
        m_speed = FLIGHT_SPEED;
        m_nAISpeed = EVERY_TICK;
    } else {
        m_animation->SequenceSet(1);
    }
    m_animation->FrameSet(0);
}

void COvSpellFireAndIce::Fly() {
    const int32_t trailY = m_pos.y + Random(TRAIL_SPREAD) - 4;
    const int32_t trailX = m_pos.x + Random(TRAIL_SPREAD) - 4;
    if (!std::exchange(m_travelSoundStarted, true)) ScenePieces::PlayLoose(*m_pArea, m_fireSound, 2);
    const bool ice = BallsDone() != 0;
    auto* trail = new CProjectileOVKGameAnimatingObject(CResRef(ice ? "S056ITRL" : "S056FTRL"), false,
                                                        ice ? 1 : RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    if (ice) trail->m_fadeStep = static_cast<uint8_t>(Random(3) + 7);
    if (trail->AddToArea(m_pArea, {trailX, trailY}, m_nHeight, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1) &&
        ice) {
        trail->RemoveSelf();
    }
    m_animation->FrameAdvance();
    const int64_t left = Squared(m_targetPoint.x - m_pos.x) + Squared(m_targetPoint.y - m_pos.y);
    if (left > Squared(m_speed + 1)) {
        Move(m_targetPoint);
        m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
        return;
    }
    Burst();
    NextBall();
}

void COvSpellFireAndIce::Burst() {
    auto* burst =
        new CProjectileOVKGameAnimatingObject(m_burstAnimation, false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    burst->AddToArea(m_pArea, m_pos, m_nHeight, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1);
    PostMessage(std::make_unique<CMessageScreenShake>(30, 1, 1, true, m_nId, m_nId), true);
    ScenePieces::PlayLoose(*m_pArea, m_arrivalSound, 15);
    if (!m_blast) return;
    for (const int32_t id : ScenePieces::FindAround(*this, REACH, true)) {
        if (id == m_casterId || !FindObject(id)) continue;
        // The spell's target hears of every creature struck.
        if (g_OVK) g_OVK->SendHitTrigger(m_casterId, m_targetId, 0);
        PostMessage(std::make_unique<CMessageAddEffect>(m_blast->Copy(), m_casterId, id), true);
    }
}

void COvSpellFireAndIce::NextBall() {
    ++m_sparkleColor;
    if (BallsDone() > 1) {
        m_scene.RestoreTint();
        m_visible = false;
        m_speed = ENDING;
        return;
    }
    NewVidCell(CResRef("S056ICBL"), m_renderFlags);
    m_burstAnimation = CResRef("S056ICBM");
    m_speed = 0;
    m_nAISpeed = SCENE_MASK;
    if (m_blast) m_blast->m_param2 = ICE_DAMAGE;
    m_appearSound = CResRef("FIREA05");
    m_fireSound = CResRef("FIREA06");
    m_arrivalSound = CResRef("FIREA07");
    m_travelSoundStarted = false;
    m_yOffset = BallLift(m_animation.get(), ICE_LIFT);
    m_startDelay = 45;
    m_visible = false;
    m_angle = (m_angle + 120 + Random(121)) % 360;
    m_pos = StartPoint(m_targetPoint);
    m_precisePos = {m_pos.x << 10, (m_pos.y << 10) * 4 / 3};
}

// ---- The Stygian Ice Storm

COvSpellStygianIceStorm::COvSpellStygianIceStorm(const CAIObjectType& affected, const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, false, 2, 0, 255, PLAY_ONCE_HIDE) {
    m_visible = false;
    m_nAISpeed = EVERY_TICK;
    m_affectedType = affected;
    m_bCentredInView = true;
}

bool COvSpellStygianIceStorm::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                   int16_t) {
    if (!AddToArea(area, target, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) return false;
    m_casterId = casterId;
    m_targetId = targetId;
    m_targetPoint = {target.x - STORM_VIEW_HALF_WIDTH, target.y - VIEW_HALF_HEIGHT};
    m_savedZoom = m_pArea->GetView().m_fZoom;
    m_scene.Attach(m_pArea, m_nId);
    return true;
}

void COvSpellStygianIceStorm::End(bool aborted) {
    if (aborted) {
        m_scene.Abort();
    } else {
        m_scene.SetWallClipping(true);
        m_scene.End(CSpellScene::SAVED_NONE);
    }
    if (CZorbelin* view = m_scene.GetView()) view->SetZoom(m_savedZoom, true);
    RemoveSelf();
}

void COvSpellStygianIceStorm::StartScene() {
    if (m_pArea->GetView().m_pFlashTint && !m_scene.CutSceneAtStart() &&
        Game().m_gameSave.m_mode != CGameSave::MODE_CUTSCENE) {
        return m_scene.RestoreTint();
    }
    m_sceneStarted = true;
    m_scene.StopCentering();
    m_scene.SetZoom(STORM_ZOOM);
    m_scene.StartScroll(m_targetPoint, STORM_SCROLL_SPEED);
    m_scene.DarkenTo(STORM_LIMIT, RangeFlashType::Hold, 1, -2, -2, -2, Game().m_worldTime.m_gameTime + STORM_TINT_TICKS,
                     0, 0, 0, true);
}

void COvSpellStygianIceStorm::Confuse() {
    const CPoint at = m_pos;
    ScenePieces::PlayLoose(*m_pArea, "STYGI04", 15, &at);
    for (const int32_t id : ScenePieces::FindAround(*this, REACH, true)) {
        Item_effect_st record;
        CGameEffect::ClearItemEffect(&record, OPCODE_CONFUSION);
        record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
        record.power = 7;
        record.saveType = 1;
        record.timing = CGameEffect::EFFECTTYPE_DELAYTIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
        record.special = 45;
        record.duration = Random(26) + 10;
        auto confusion = CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT);
        confusion->m_sourceRes = CResRef("SPWI705");
        ScenePieces::CarryEffects(*this, id, id, ScenePieces::EFFECTS_HEIGHT, m_sendsHitTrigger, std::move(confusion));
    }
}

void COvSpellStygianIceStorm::AIUpdate() {
    if (m_scene.IsAbortRequested()) return End(true);
    if (m_stage == FREEZE) {
        if (!m_scene.TakeFreeze(*this)) return;
        m_stage = DARKENING;
        m_nAISpeed = EVERY_TICK;
    }
    if (!m_sceneStarted) StartScene();
    switch (m_stage) {
        case DARKENING: {
            ++m_counter;
            const CZorbelin& view = m_pArea->GetView();
            if (view.m_pFlashTint && ScenePieces::Luminance(m_scene.GetTintColor()) > STORM_DARK &&
                m_counter <= STORM_DARK_WAIT)
                return;
            m_stage = FADE_IN;
            m_visible = true;
            m_scene.SetWallClipping(false);
            PlaySound(CResRef("STYGI03"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
            return;
        }
        case FADE_IN:
            m_translucency -= STORM_FADE;
            if (m_translucency >= 1) return;
            m_translucency = 0;
            SetDefaultRenderFlags(1);
            m_stage = STORM;
            m_nAISpeed = SCENE_MASK;
            return Confuse();
        case STORM:
            m_animation->FrameAdvance();
            if (!SequenceEnded()) return;
            m_stage = RECOVERY;
            m_visible = false;
            return;
        default:
            if (++m_counter <= STORM_RECOVERY) return;
            End(false);
    }
}

// ---- The makers

namespace BuiltInProjectiles {

CProjectile* FireAndIce(const BuiltInRequest&) { return new COvSpellFireAndIce(); }

CProjectile* StygianIceStorm(const BuiltInRequest& request) {
    const CAIObjectType affected =
        ObjectAs<CGameSprite>(request.caster) ? request.caster->GetAIType().GetEnemyOf() : CAIObjectType::ANYONE;
    return new COvSpellStygianIceStorm(affected, CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
