#include "world/projectiles/scenes/conflagration.h"

#include <cmath>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr uint8_t SCENE_MASK = 2;
// Its own rate of asking for the freeze, not the other scenes' one.
constexpr uint8_t FREEZE_ASKING_MASK = 180;
constexpr int32_t EVIL_STEP = -15;  // degrees a tick: the evil spin the other way
constexpr int32_t STEP = 15;
constexpr int16_t DOWN_SCROLL_SPEED = 8;
constexpr int32_t TRANSLUCENT = 128;
constexpr int32_t SECONDS = 15;  // ticks, of effect durations
constexpr int16_t TRANSLUCENT_FRAME = 6;
constexpr int16_t STRIKE_FRAME = 50;
constexpr int32_t COLUMN_LIFT = 40;
constexpr int32_t ROUND_EIGHTHS = 9;  // the spin lasts nine eighths of a round

int32_t SpinTicks() { return CGameAnimationType::ROUND_LENGTH * ROUND_EIGHTHS / 8; }

bool IsEvil(uint8_t alignment) {
    return alignment == CAIObjectType::LAWFUL_EVIL || alignment == CAIObjectType::NEUTRAL_EVIL ||
           alignment == CAIObjectType::CHAOTIC_EVIL;
}

int32_t SequenceLength(const CVidCell& cell, uint16_t sequence) { return cell.GetSequenceLength(sequence); }

}  // namespace

COvSpellConflagration::COvSpellConflagration(const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, false, 1, 0, 0, PLAY_ONCE_REMOVE),
      m_orbitAngle(static_cast<int32_t>(Rand() % 360)) {
    m_visible = false;
    m_sparkleColor = 0;
}

bool COvSpellConflagration::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    const CGameObject* caster = FindObject(casterId);
    if (!caster) return Leave(), false;
    const bool evil = IsEvil(caster->GetAIType().m_nAlignment);
    if (!AddToArea(area, target, 0, LIST_BACK, CResRef(), SOUND_CHANNEL, false, 1)) return false;
    m_casterId = casterId;
    m_targetId = targetId;
    m_orbitStep = evil ? EVIL_STEP : STEP;
    m_scene.Attach(m_pArea, m_nId);
    if (g_OVK) g_OVK->DisableMap();
    return true;
}

CProjectileOVKGameAnimatingObject* COvSpellConflagration::Spinner() const {
    return dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(m_spinId));
}

void COvSpellConflagration::GiveBack() {
    for (const int32_t id : m_scene.GetHeldCreatures()) {
        auto* creature = FindObject<CGameSprite>(id);
        if (creature && Game().GetCharacterPortraitNum(id) != -1) creature->MoveToFront();
    }
    m_scene.ShowHeldCreatures();
}

void COvSpellConflagration::End(bool aborted) {
    GiveBack();
    // An aura still spinning belongs to the area, and fades at the end of its hold.
    m_spinId = NO_OBJECT;
    if (aborted) {
        m_scene.Abort();
    } else {
        if (auto* caster = FindObject<CGameSprite>(m_casterId)) caster->m_nMultiFireCount = 0;
        m_scene.End(CSpellScene::SAVED_NONE);
    }
    RemoveSelf();
}

void COvSpellConflagration::AIUpdate() {
    if (m_scene.IsAbortRequested()) return End(true);
    if (m_stage == FREEZE) {
        if (!m_scene.TakeFreeze(*this)) {
            m_nAISpeed = FREEZE_ASKING_MASK;
            return;
        }
        m_stage = AURA;
        m_scene.StopCentering();
        auto* spin =
            new CProjectileOVKGameAnimatingObject(CResRef("A010SPIN"), false, RENDER_FADING_CELL, 0, 0, START_LOOP_END);
        m_orbitRadius = spin->GetSequenceLength(0) + spin->GetSequenceLength(1) + spin->GetSequenceLength(2);
        m_pendingSpin.reset(spin);
        m_nAISpeed = SCENE_MASK;
        return;
    }
    if (!m_sceneStarted) {
        if (m_pArea->GetView().m_pFlashTint && !m_scene.CutSceneAtStart() &&
            Game().m_gameSave.m_mode != CGameSave::MODE_CUTSCENE) {
            return m_scene.RestoreTint();
        }
        m_sceneStarted = true;
        return;
    }
    switch (m_stage) {
        case AURA: return StartAura();
        case SPIN: return Spin();
        case CLEARING:
            if (m_scene.WaitDark(m_counter, WAIT_LIMIT)) return;
            m_stage = MOVIE;
            return ClearStage();
        case MOVIE:
            // With no movie to come, or one that is not shown here, the pointer that the scene hid itself would keep
            // it waiting for good.
            if (CSpellScene::MovieRunning()) return;
            m_stage = FIRE_COLUMN;
            m_visible = true;
            PlaySound(CResRef("CONFL05"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
            PostMessage(std::make_unique<CMessageScreenShake>(
                            static_cast<uint8_t>(SequenceLength(*m_animation, m_animation->m_nCurrentSequence)), 4, 4,
                            true, m_nId, m_nId),
                        true);
            return;
        case FIRE_COLUMN: return BurnFrame();
        default:
            if (m_scene.WaitLight(m_counter, WAIT_LIMIT)) return;
            End(false);
    }
}

void COvSpellConflagration::StartAura() {
    CGameObject* caster = FindObject(m_casterId);
    // A caster that has gone leaves nobody to circle, and waiting for it would hold the freeze for good: the scene
    // ends as an abort does.
    if (!caster) return End(true);
    std::unique_ptr<CProjectileOVKGameAnimatingObject> spin = std::move(m_pendingSpin);
    if (spin) {
        spin->m_fadeStep = 1;
        spin->m_nDuration = SpinTicks() - spin->GetSequenceLength(0) - spin->GetSequenceLength(2);
        spin->m_sparkleColor = END_SOUND_MARKER;
        CProjectileOVKGameAnimatingObject* placed = spin.release();
        if (placed->AddToArea(m_pArea, caster->GetPos(), caster->m_nHeight, LIST_FLIGHT, CResRef("AURA_11A"),
                              SOUND_CHANNEL, false, 1)) {
            m_spinId = placed->GetId();
        }
    }
    m_stage = SPIN;
    const CSize view = m_pArea->GetView().m_rectView.Size();
    m_targetPoint = {caster->GetPos().x - view.cx / 2, caster->GetPos().y - view.cy / 2};
}

void COvSpellConflagration::Spin() {
    const double radians = m_orbitAngle / 180.0 * 3.1415926535;
    const int32_t x = m_targetPoint.x + static_cast<int32_t>(m_orbitRadius * std::cos(radians));
    const int32_t y = m_targetPoint.y + static_cast<int32_t>(m_orbitRadius * std::sin(radians) * 3.0 * 0.25);
    m_scene.SetViewPosition({x, y});
    --m_orbitRadius;
    m_orbitAngle += m_orbitStep;
    if (m_orbitAngle < 0) m_orbitAngle += 360;
    if (m_orbitAngle >= 360) m_orbitAngle -= 360;
    ++m_counter;
    if (m_counter == SpinTicks() - 12) {
        if (auto* caster = FindObject<CGameSprite>(m_casterId))
            caster->SetSequence(Rand() & 1 ? CGameSprite::SEQ_CONJURE : CGameSprite::SEQ_CAST);
        return;
    }
    CProjectileOVKGameAnimatingObject* spin = Spinner();
    // An aura that never showed, or went, never fades: waiting for it would hold the freeze for good.
    if (spin && !spin->m_bFading) return;
    m_stage = CLEARING;
    m_counter = 0;
    if (spin) spin->m_fadeStep = 0, spin->RemoveSelf();
    m_spinId = NO_OBJECT;
    m_scene.HideMarkers();
    m_scene.HidePointer();
    m_scene.Darken(RangeFlashType::Hold, 1, -2, -2, -2, m_targetId, m_targetId, CScreenRangeFlashTint::EXEMPT_BOTH,
                   false);
    const CZorbelin& view = m_pArea->GetView();
    m_scene.StartScroll({view.m_ptViewPos.x, view.m_ptViewPos.y + 2 * view.m_rectView.Height()}, DOWN_SCROLL_SPEED);
}

void COvSpellConflagration::ClearStage() {
    const ObjectQuery query{
        .type = CAIObjectType::ANYONE, .range = CLEARING_REACH, .terrain = CGameObject::DEFAULT_TERRAIN_TABLE};
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query)) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature || id == m_targetId || !creature->m_presence.m_bScheduled || !creature->m_presence.m_bActive)
            continue;
        if (Game().GetCharacterPortraitNum(id) != -1) {
            creature->DropPath();
            creature->DropSearchRequest();
            creature->MoveToBack();
        }
        m_scene.HoldCreature(id);
    }
    if (auto* target = FindObject<CGameSprite>(m_targetId)) {
        CRect fx{0, 0, 0, 0};
        CPoint centre;
        if (target->m_animation) target->m_animation->CalculateFxRect(fx, centre, target->m_nHeight);
        m_pos = {target->GetPos().x, target->GetPos().y - fx.Height() - centre.y + COLUMN_LIFT};
        m_precisePos = {m_pos.x << 10, (m_pos.y << 10) * 4 / 3};
        const CSize view = m_pArea->GetView().m_rectView.Size();
        const CPoint corner{target->GetPos().x - view.cx / 2, target->GetPos().y - view.cy * 3 / 4};
        m_scene.SetViewPosition(corner);
        m_scene.StartScroll(corner, 0);
    }
    if (m_pArea == Game().GetVisibleArea()) WorldScreen().ReadyMovie(CResRef("CONFLAG"), false, false);
}

void COvSpellConflagration::BurnFrame() {
    const int before = m_animation->GetCurrentFrame();
    m_animation->FrameAdvance();
    const int frame = m_animation->GetCurrentFrame();
    // Each mark acts on the first frame at or past it, and the end is tested apart from them: the column loops, so a
    // column whose last frame is a mark would never end, and would send its effects again with every loop.
    if (ScenePieces::Reached(before, frame, TRANSLUCENT_FRAME)) MakeTargetTranslucent();
    if (ScenePieces::Reached(before, frame, STRIKE_FRAME)) Strike();
    if (SequenceEnded()) {
        m_stage = RECOVERY;
        m_visible = false;
        m_counter = 0;
        GiveBack();
    }
}

void COvSpellConflagration::MakeTargetTranslucent() {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_TRANSLUCENT);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.param1 = TRANSLUCENT;
    record.duration = (SequenceLength(*m_animation, m_animation->m_nCurrentSequence) & 0xFF) / SECONDS;
    PostMessage(std::make_unique<CMessageAddEffect>(
        CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT), m_casterId, m_targetId));
    m_scene.RestoreTint();
}

void COvSpellConflagration::Strike() {
    PlaySound(m_arrivalSound, m_arrivalSoundLoops, true, SOUND_CHANNEL, true, SOUND_RANGE);
    std::unique_ptr<CProjectile> carrier(DecodeProjectile(1, nullptr, 1, nullptr));
    if (!carrier) return;
    carrier->LoadEffects(m_effectList, 0xFFFFFFFF);
    carrier->SetSendsHitTrigger(m_sendsHitTrigger);
    carrier.release()->Fire(m_pArea, m_casterId, m_targetId, m_targetPoint, ScenePieces::EFFECTS_HEIGHT, 0);
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* Conflagration(const BuiltInRequest& request) {
    return new COvSpellConflagration(CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
