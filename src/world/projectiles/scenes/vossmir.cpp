#include "world/projectiles/scenes/vossmir.h"

#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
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
constexpr int16_t CAMERA_SPEED = 1024;
constexpr int16_t AXE_CAMERA_SPEED = 8;
constexpr uint32_t RUNE_LIMIT = 0x8020;
constexpr uint32_t RUNE_DARK = 22176;
constexpr uint16_t RUNE_DARK_WAIT = 74;
constexpr int32_t RUNE_LIFT = 22;
constexpr int16_t GLOBE_EVERY = 14;  // a globe shows up on the tick after
constexpr uint32_t GLOBE_LOOPS = 1000;
constexpr int16_t RUNE_SOUND_FRAME = 38;
constexpr int16_t FLASH_PHASE = 15;
constexpr int16_t SHAKE_PHASE = 20;
constexpr int16_t GLOBES_GO_PHASE = 40;
constexpr int16_t STRIKE_PHASE = 95;
constexpr int16_t LAST_PHASE = 130;
constexpr float ZOOM_STEPS = 10.0f;
constexpr int16_t HIT_REACTION = 128;  // updates of the flash that a blow starts
constexpr uint32_t RENDER_FADING_CELL = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL;

int32_t Random(int32_t n) { return n > 0 ? static_cast<int32_t>(Rand() % n) : 0; }

CPoint CentredOn(const CGameArea& area, CPoint point) {
    const CSize view = area.GetView().m_rectView.Size();
    return {point.x - view.cx / 2, point.y - view.cy / 2};
}

}  // namespace

// ---- The rune

COvSpellRuneOfVossmir::COvSpellRuneOfVossmir(const CAIObjectType& casterType, const CResRef&)
    : CProjectileOVKGameAnimatingObject(CResRef("TRAVEL"), false, 1, 0, 0, PLAY_ONCE_HOLD) {
    m_visible = false;
    const bool nobody =
        casterType.m_nEA == CAIObjectType::EA_NEUTRAL && casterType.GetClass() == CAIObjectType::C_NO_CLASS;
    m_affectedType = nobody ? CAIObjectType::ANYONE : casterType.GetEnemyOf();
}

bool COvSpellRuneOfVossmir::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    if (!AddToArea(area, {target.x, target.y + RUNE_LIFT}, 0, LIST_BACK, CResRef(), SOUND_CHANNEL, false, 1))
        return false;
    m_casterId = casterId;
    m_targetId = targetId;
    m_scene.Attach(m_pArea, m_nId);
    if (g_OVK) g_OVK->DisableMap();
    return true;
}

void COvSpellRuneOfVossmir::RemoveGlobes() {
    for (int32_t& id : m_globeIds) {
        if (auto* globe = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id)))
            globe->m_fadeStep = 0, globe->RemoveSelf();
        id = NO_OBJECT;
    }
}

void COvSpellRuneOfVossmir::End(bool aborted) {
    RemoveGlobes();
    if (auto* glow = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(m_glowId)); glow && aborted)
        glow->RemoveSelf();
    m_glowId = NO_OBJECT;
    if (aborted) {
        // Globes left would loop on long after the scene, and an unshown glow stay in the area unseen for good; the
        // held tint, the zoom and the light come back as the scene found them.
        m_scene.Abort();
    } else {
        m_scene.End(CSpellScene::SAVED_NONE);
    }
    RemoveSelf();
}

void COvSpellRuneOfVossmir::AIUpdate() {
    if (m_scene.IsAbortRequested()) return End(true);
    // It plays on while it asks for the freeze.
    if (!m_frozen && m_scene.TakeFreeze(*this)) {
        m_frozen = true;
        m_nAISpeed = SCENE_MASK;
    }
    if (!m_sceneStarted) StartScene();
    if (m_phase == WAITING_FOR_DARK) {
        ++m_waitCounter;
        const CZorbelin& view = m_pArea->GetView();
        if (view.m_pFlashTint && ScenePieces::Luminance(m_scene.GetTintColor()) > RUNE_DARK &&
            m_waitCounter <= RUNE_DARK_WAIT)
            return;
        return CallUpGlobes();
    }
    if (m_phase == WAITING_FOR_MOVIE) {
        // No movie pending or playing: nothing to wait for. A pointer hidden by a cut-scene's input mode would hold
        // the rune for as long as the cut-scene lasts, which may itself be waiting for the spell.
        if (CSpellScene::MovieRunning()) return;
        m_phase = 0;
        m_visible = true;
        PlaySound(CResRef("RUNET03"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        return;
    }
    if (m_bPlaying) return Play();
    ++m_phase;
    if (m_globesShown < GLOBE_COUNT) {
        if (m_phase <= GLOBE_EVERY) return;
        if (auto* globe = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(m_globeIds[m_globesShown]))) {
            globe->PlaySound(CResRef("RUNET05"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
            globe->m_bPlaying = true;
            globe->m_visible = true;
        }
        ++m_globesShown;
        m_phase = 0;
        return;
    }
    Strike();
}

void COvSpellRuneOfVossmir::StartScene() {
    if (m_pArea->GetView().m_pFlashTint && !m_scene.CutSceneAtStart() &&
        Game().m_gameSave.m_mode != CGameSave::MODE_CUTSCENE) {
        return m_scene.RestoreTint();
    }
    m_sceneStarted = true;
    m_scene.StopCentering();
    m_scene.StartScroll(CentredOn(*m_pArea, m_pos), CAMERA_SPEED);
    m_scene.DarkenTo(RUNE_LIMIT, RangeFlashType::Hold, 1, -4, -2, -6, 0, NO_OBJECT, NO_OBJECT, 0, true);
}

void COvSpellRuneOfVossmir::CallUpGlobes() {
    m_startZoom = m_zoom = m_pArea->GetView().m_fZoom;
    m_zoomStep = std::max(0.0f, (m_startZoom - CLOSEST_ZOOM) / ZOOM_STEPS);
    m_waitCounter = 0;
    m_phase = WAITING_FOR_MOVIE;
    if (m_pArea == Game().GetVisibleArea()) WorldScreen().ReadyMovie(CResRef("RUNE"), false, false);
    NewVidCell(CResRef("S914RUNE"), 1);
    const int32_t first = Random(GLOBE_COUNT);
    for (int32_t i = 0; i < GLOBE_COUNT; ++i) {
        auto* globe = new CProjectileOVKGameAnimatingObject(CResRef("S914BGBL"), false, 1, 0, 0, START_LOOP_END);
        globe->m_nAISpeed = 0;
        globe->m_nLoopLimit = GLOBE_LOOPS;
        globe->m_partLength = 1;
        globe->m_bPlaying = false;
        globe->m_visible = false;
        const int32_t k = (first + i) % GLOBE_COUNT;
        if (globe->AddToArea(m_pArea, {m_pos.x + X_OFFSET[k], m_pos.y + Y_OFFSET[k]}, m_nHeight, LIST_FLIGHT, CResRef(),
                             SOUND_CHANNEL, false, 1))
            m_globeIds[i] = globe->GetId();
    }
    auto* glow = new CProjectileOVKGameAnimatingObject(CResRef("S914HGBL"), false, 1, 0, 0, PLAY_ONCE_REMOVE);
    glow->m_bPlaying = false;
    glow->m_visible = false;
    if (glow->AddToArea(m_pArea, m_pos, m_nHeight, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1))
        m_glowId = glow->GetId();
}

void COvSpellRuneOfVossmir::Play() {
    if (m_zoom > CLOSEST_ZOOM) {
        m_zoom = std::max(m_zoom - m_zoomStep, CLOSEST_ZOOM);
        m_scene.SetZoom(m_zoom);
        m_scene.SetViewPosition(CentredOn(*m_pArea, m_targetPoint));
    }
    const int before = m_animation->GetCurrentFrame();
    m_animation->FrameAdvance();
    // The end is tested apart from the sound's frame: a rune whose last frame is that one would loop, sounding each
    // time, and never let its phases begin.
    if (ScenePieces::Reached(before, m_animation->GetCurrentFrame(), RUNE_SOUND_FRAME)) {
        PlaySound(CResRef("RUNET04"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
    }
    if (SequenceEnded()) m_bPlaying = false;
}

void COvSpellRuneOfVossmir::Strike() {
    CZorbelin& view = m_pArea->GetView();
    if (m_phase == FLASH_PHASE) {
        PlaySound(CResRef("RUNET06"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        ScenePieces::PlayLoose(*m_pArea, "CELH406", 15);
        if (auto* glow = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(m_glowId)))
            glow->m_bPlaying = true, glow->m_visible = true;
        m_scene.SaveLight();
        const float gamma = m_scene.GetSavedGamma();
        const uint8_t brightness = m_scene.GetSavedBrightness();
        view.m_pFlashGamma.reset();
        view.m_pFlashGamma =
            std::make_shared<CScreenRangeFlashGamma>(&view, RangeFlashType::Bounce, 2, gamma, gamma, 5.0f, 0.15f, 0, 0);
        view.m_pFlashBrightness.reset();
        view.m_pFlashBrightness = std::make_shared<CScreenRangeFlashBrightness>(
            m_pArea, RangeFlashType::Bounce, 2, brightness, brightness, 64, 2, CResRef(), 0, 100, 0, 0);
    } else if (m_phase == SHAKE_PHASE) {
        m_scene.RestoreTint();
        PostMessage(std::make_unique<CMessageScreenShake>(80, 16, 16, true, m_nId, m_nId), true);
    } else if (m_phase == GLOBES_GO_PHASE) {
        m_visible = false;
        RemoveGlobes();
    } else if (m_phase == STRIKE_PHASE) {
        for (const int32_t id : ScenePieces::FindAround(*this, REACH, true)) {
            if (!FindObject(id)) continue;
            m_targetId = id;
            ScenePieces::CarryEffects(*this, id, id, 0, m_sendsHitTrigger);
        }
    } else if (m_phase > LAST_PHASE) {
        return End(false);
    }
    if (m_phase >= GLOBES_GO_PHASE && m_zoom < m_startZoom) {
        m_zoom = std::min(m_zoom + m_zoomStep, m_startZoom);
        m_scene.SetZoom(m_zoom);
    }
}

// ---- The axe

COvSpellAxOfVossmir::COvSpellAxOfVossmir(int16_t level, const CAIObjectType& casterType, const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, true, RENDER_FADING_CELL, 0, 128, LOOP_COUNTED),
      m_level(level),
      m_casterType(casterType) {
    m_bClippedByWalls = false;
    m_bAttached = true;
    m_loopKind = PLAY_ONCE_HOLD;
    m_sparkleColor = 0;
    m_startDelay = 15;
    m_visible = false;
    m_fireSound = CResRef("AXOFT03");
    m_arrivalSound = CResRef("AXOFT06");
    // The axe scrolls the view to itself but never takes it from the character it follows.
    m_scene.KeepCentering();
}

bool COvSpellAxOfVossmir::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    const CGameObject* victim = FindObject(targetId);
    if (!victim) return Leave(), false;
    if (!m_casterType.IsEnemyOf(victim->GetAIType())) {
        ScenePieces::ShowPicture(area, "SE10FIZZ", target, 0, LIST_FLIGHT, "MAGIC01");
        if (CGameArea* visible = Game().GetVisibleArea(); visible && visible->GetView().m_pFlashTint)
            visible->GetView().m_pFlashTint->RestoreTint();
        return Leave(), false;
    }
    if (!AddToArea(area, target, 0, LIST_FLIGHT, m_fireSound, SOUND_CHANNEL, false, 1)) return false;
    m_casterId = casterId;
    m_targetId = targetId;
    m_scene.Attach(m_pArea, m_nId);
    return true;
}

CSound& COvSpellAxOfVossmir::NextHitSound() {
    CSound& sound = m_hitSounds[static_cast<size_t>(m_nextHitSound)];
    m_nextHitSound = std::min<int32_t>(m_nextHitSound + 1, HIT_SOUNDS - 1);
    return sound;
}

void COvSpellAxOfVossmir::PlayHit(const char* name) {
    CSound& sound = NextHitSound();
    sound.SetResRef(CResRef(name));
    sound.SetFireForget(true);
    sound.SetChannel(SOUND_CHANNEL, m_pArea->GetSoundAreaId());
    sound.Play(m_pos.x, m_pos.y, m_nHeight);
}

void COvSpellAxOfVossmir::End(bool aborted) {
    if (aborted) {
        m_scene.Abort();
    } else {
        m_scene.End(CSpellScene::SAVED_NONE);
    }
    RemoveSelf();
}

void COvSpellAxOfVossmir::AIUpdate() {
    if (m_scene.IsAbortRequested()) return End(true);
    // It plays on while it asks for the freeze.
    if (!m_sceneStarted && m_scene.TakeFreeze(*this)) {
        m_nAISpeed = SCENE_MASK;
        m_sceneStarted = true;
        m_scene.StartScroll(CentredOn(*m_pArea, m_pos), AXE_CAMERA_SPEED);
    }
    if (!SequenceEnded()) {
        if (m_startDelay > 0) {
            if (--m_startDelay == 0) {
                m_visible = true;
                PlaySound(m_fireSound, m_fireSoundLoops, true, SOUND_CHANNEL, true, SOUND_RANGE);
            }
            return;
        }
        const int32_t id = m_nId;
        AnimationStep();
        if (FindObject(id) != this) return m_scene.Abort();
        if (RuneShown()) return;
        const auto frame = static_cast<int16_t>(m_animation->GetCurrentFrame());
        const bool hack = std::find(HACK_FRAMES.begin(), HACK_FRAMES.end(), frame) != HACK_FRAMES.end();
        if (!hack && frame != BLOW_FRAME) return;
        if (CGameArea* visible = Game().GetVisibleArea()) {
            const uint32_t red = static_cast<uint32_t>(Random(21));
            const uint32_t green = static_cast<uint32_t>(Random(41) + 100);
            const auto blue = static_cast<uint8_t>(Random(71) - 86);
            visible->SetScreenFlash(1, 0, red | green << 8 | uint32_t{blue} << 16);
        }
        return hack ? Hack(frame) : Hack(BLOW_FRAME);
    }
    if (!RuneShown()) {
        m_sparkleColor = 1;
        NewVidCell(CResRef(m_level > GREATER_ABOVE ? "S031GRRN" : "S031LSRN"), RENDER_FADING_CELL);
        m_bPlaying = true;
        PlaySound(CResRef("AXOFT05"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        return;
    }
    FinalBlow();
}

void COvSpellAxOfVossmir::Hack(int16_t frame) {
    if (frame == BLOW_FRAME) {
        PlayHit(m_arrivalSound.GetResRefStr().c_str());
        if (g_OVK) g_OVK->SendHitTrigger(m_casterId, m_targetId, 0);
        return DeliverEffects();
    }
    auto* target = FindObject<CGameSprite>(m_targetId);
    if (!target) return;
    PlayHit("AXOFT04");
    target->SetSequence(CGameSprite::SEQ_DAMAGE);
    // Its hit reaction, as a damage effect starts it.
    target->m_highlight.m_bDeathFlashPending = true;
    target->m_highlight.m_nPortraitFlash = target->m_highlight.m_nColorCycle = HIT_REACTION;
    const int16_t kind = Rand() & 1 ? 3 : 4;
    target->AddBlood(0, static_cast<int16_t>(Random(16)), kind);
}

void COvSpellAxOfVossmir::FinalBlow() {
    const auto shakeY = static_cast<int8_t>(Random(4 * m_level + 1) - 2 * m_level);
    PostMessage(std::make_unique<CMessageScreenShake>(10, static_cast<int8_t>(2 * m_level), shakeY, true, m_nId, m_nId),
                true);
    PlaySound(CResRef("AXOFT06"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_DAMAGE);
    record.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    record.power = 3;
    record.resource = CResRef("NEG");
    record.saveType = 1;
    constexpr uint16_t PERMANENT = CGameEffect::EFFECTTYPE_PERMANENT | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    const auto damage = [&](int32_t kind, int32_t dice) {
        record.opcode = OPCODE_DAMAGE;
        record.param2 = kind;
        record.timing = PERMANENT;
        record.diceCount = dice;
        record.diceSize = 8;
    };
    bool teleport = false;
    if (m_level <= GREATER_ABOVE) {
        switch (Random(3)) {
            case 0: damage(0x800000, 1); break;
            case 1: damage(0x800000, 2); break;
            default:
                record.opcode = OPCODE_HOLD_CREATURE;
                record.param2 = 2;
                record.timing = CGameEffect::EFFECTTYPE_TIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
                record.duration = (Random(3) + 1) * CGameAnimationType::ROUND_LENGTH / 15;
        }
    } else {
        switch (Random(5)) {
            case 0: damage(0x80000, 5); break;
            case 1: damage(0x20000, 6); break;
            case 2:
                record.opcode = OPCODE_TELEPORT;
                teleport = true;
                break;
            case 3:
                record.opcode = OPCODE_PETRIFICATION;
                record.saveType = 4;
                record.timing = PERMANENT;
                break;
            default: damage(0x800000, 8);
        }
    }
    auto effect = CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT);
    if (teleport) {
        const int32_t dy = Random(601) - 300;
        const int32_t dx = Random(601) - 300;
        effect->m_targetPoint = {m_pos.x + dx, m_pos.y + dy};
    }
    PostMessage(std::make_unique<CMessageAddEffect>(std::move(effect), m_casterId, m_targetId), true);
    End(false);
}

// ---- The makers

namespace BuiltInProjectiles {

CProjectile* RuneOfVossmir(const BuiltInRequest& request) {
    const CAIObjectType type = request.caster ? request.caster->GetAIType() : CAIObjectType::ANYONE;
    return new COvSpellRuneOfVossmir(type, CResRef(request.row->names[0]));
}

CProjectile* AxOfVossmir(const BuiltInRequest& request) {
    const CAIObjectType type = request.caster ? request.caster->GetAIType() : CAIObjectType::ANYONE;
    return new COvSpellAxOfVossmir(static_cast<int16_t>(request.casterLevel), type, CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
