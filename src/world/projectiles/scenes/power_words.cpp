#include "world/projectiles/scenes/power_words.h"

#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/scenes/scene_pieces.h"

namespace {

constexpr uint8_t SCENE_MASK = 2;
constexpr uint8_t OTHER_SIDE_OF_PARTY = 200;
constexpr uint8_t OTHER_SIDE_OF_ENEMIES = 30;
constexpr int32_t LEAST_HIT_POINTS = -9;  // below, a creature is past blinding
constexpr int32_t MOST_HIT_POINTS = 99;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr int32_t GLOW_COLOR = 0x40404000;
constexpr int32_t GLOW_SPEED = 0x100000;
constexpr int16_t KILL_SCROLL_SPEED = 10;
constexpr float KILL_ZOOM_SHARE = 0.0625f;
constexpr uint32_t TICKS_PER_DURATION = 75;  // the globe's duration counts levels of five seconds
constexpr uint32_t RENDER_FADING_CELL = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL;

int32_t Random(int32_t n) { return static_cast<int32_t>(Rand() % n); }

// The longer, the fewer hit points the word used.
int32_t BlindSeconds(int32_t pool) {
    if (pool < 26) return Random(241) + 160;
    if (pool <= 50) return Random(121) + 80;
    return Random(25) + 16;
}

CPoint ViewSize(const CGameArea& area) {
    const CSize size = area.GetView().m_rectView.Size();
    return {size.cx, size.cy};
}

}  // namespace

// ---- The blind word

COvSpellPowerWordBlind::COvSpellPowerWordBlind(uint8_t casterAllegiance, const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_HIDE) {
    m_startDelay = 15;
    m_visible = false;
    m_fireSound = CResRef("PWBLI03");
    m_arrivalSound = CResRef("PWBLI05");
    m_affectedType.m_nEA = casterAllegiance <= OTHER_SIDE_OF_ENEMIES ? OTHER_SIDE_OF_PARTY : OTHER_SIDE_OF_ENEMIES;
}

bool COvSpellPowerWordBlind::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                                  int16_t) {
    if (!AddToArea(area, target, 0, LIST_FLIGHT, m_fireSound, SOUND_CHANNEL, false, 1)) return false;
    m_targetId = targetId;
    m_casterId = casterId;
    m_scene.Attach(m_pArea, m_nId);
    m_scene.StopCentering();
    const CPoint size = ViewSize(*m_pArea);
    m_scene.SetViewPosition({target.x - (size.x >> 1), target.y - size.y * 2 / 3});
    return true;
}

void COvSpellPowerWordBlind::End() {
    // A tint that the strike did not restore stays as it is. Centring comes back, as at the end of every other scene:
    // left off, the view would follow nobody for the rest of the game.
    m_scene.EndKeepingTint(CSpellScene::SAVED_NONE);
    RemoveSelf();
}

void COvSpellPowerWordBlind::AIUpdate() {
    // An abort gives centring back with the rest: left off, the view would follow nobody for the rest of the game.
    if (m_scene.IsAbortRequested()) {
        m_scene.Abort();
        return RemoveSelf();
    }
    // It plays on while it asks for the freeze.
    if (!m_frozen && m_scene.TakeFreeze(*this)) {
        m_frozen = true;
        m_nAISpeed = SCENE_MASK;
    }
    const int32_t id = m_nId;
    CProjectileOVKGameAnimatingObject::AIUpdate();
    if (FindObject(id) != this) return m_scene.Abort();
    if (m_startDelay > 0) return;
    // The strike frame may be the last: it strikes once, and the end is looked for on that frame too. Held on it, the
    // word would strike again on every update and never end, keeping the freeze.
    if (m_animation->GetCurrentFrame() == STRIKE_FRAME && !m_struck) {
        m_struck = true;
        Strike();
    }
    if (!m_bPlaying || SequenceEnded()) End();
}

std::vector<int32_t> COvSpellPowerWordBlind::Blinded(const std::vector<int32_t>& ids, int32_t& pool, bool* spared) {
    std::vector<std::pair<int32_t, int32_t>> sorted;  // hit points, id
    for (const int32_t id : ids) {
        const auto* creature = FindObject<CGameSprite>(id);
        if (!creature || creature->IsDead()) continue;
        const int32_t hp = creature->m_baseStats.m_hitPoints;
        if (hp < LEAST_HIT_POINTS || hp > MOST_HIT_POINTS) continue;
        const auto at = std::find_if(sorted.begin(), sorted.end(), [hp](const auto& s) { return s.first >= hp; });
        sorted.insert(at, {hp, id});
    }
    pool = 0;
    for (const auto& [hp, id] : sorted) {
        if (pool + hp > POOL) break;
        pool += hp;
    }
    std::vector<int32_t> blinded;
    int32_t left = pool;
    for (const auto& [hp, id] : sorted) {
        if ((left -= hp) < 0) break;
        blinded.push_back(id);
    }
    if (spared) *spared = blinded.size() < sorted.size();
    return blinded;
}

void COvSpellPowerWordBlind::Strike() {
    PlaySound(m_arrivalSound, m_arrivalSoundLoops, true, SOUND_CHANNEL, true, SOUND_RANGE);
    if (CGameArea* visible = Game().GetVisibleArea()) visible->SetScreenFlash(1, 0, WHITE);
    const std::vector<int32_t> around = ScenePieces::FindAround(*this, REACH, true);
    int32_t pool = 0;
    bool spared = false;
    const std::vector<int32_t> blinded = Blinded(around, pool, &spared);
    Item_effect_st blindness;
    CGameEffect::ClearItemEffect(&blindness, OPCODE_BLINDNESS);
    blindness.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    blindness.power = 8;
    blindness.timing = CGameEffect::EFFECTTYPE_TIME | CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    blindness.duration = BlindSeconds(pool);
    Item_effect_st glow;
    CGameEffect::ClearItemEffect(&glow, OPCODE_COLOR_GLOW_PULSE);
    glow.param1 = GLOW_COLOR;
    glow.param2 = GLOW_SPEED;
    glow.duration = blindness.duration;
    for (const int32_t id : blinded) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        if (g_OVK) g_OVK->SendHitTrigger(m_casterId, id, 0);
        for (Item_effect_st* record : {&blindness, &glow}) {
            auto effect = CGameEffect::DecodeEffect(record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT);
            effect->m_sourceRes = CResRef("SPWI805");
            creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        }
    }
    // When the pool ran out before the last of them, those left are spared and the light stays as it is.
    if (!spared) m_scene.RestoreTint();
}

// ---- The kill word

COvSpellPowerWordKill::COvSpellPowerWordKill(const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_HIDE) {
    m_startDelay = 45;
    m_visible = false;
    m_fireSound = CResRef("PWKIL04");
    m_arrivalSound = CResRef("PWKIL05");
}

bool COvSpellPowerWordKill::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint, int32_t, int16_t) {
    const auto* target = FindObject<CGameSprite>(targetId);
    if (!target) return Leave(), false;
    m_sparkleColor = target->m_baseStats.m_hitPoints > STRONGEST;
    const CPoint at = target->GetPos();
    if (!AddToArea(area, at, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) return false;
    m_targetId = targetId;
    m_casterId = casterId;
    m_targetPoint = at;
    m_scene.Attach(m_pArea, m_nId);
    m_startZoom = m_zoom = m_pArea->GetView().m_fZoom;
    m_zoomStep = std::max(0.0f, (m_startZoom - CLOSEST_ZOOM) * KILL_ZOOM_SHARE);
    return true;
}

CPoint COvSpellPowerWordKill::ViewCorner() const {
    const CPoint size = ViewSize(*m_pArea);
    return {m_targetPoint.x - (size.x >> 1), m_targetPoint.y - size.y * 2 / 3};
}

void COvSpellPowerWordKill::End() {
    // The zoom came back on its own; centring comes back with it, as at the end of every other scene: left off, the
    // view would follow nobody for the rest of the game. A resisted word leaves the tint as it is.
    if (CZorbelin* view = m_scene.GetView()) view->SetZoom(m_startZoom, true);
    m_scene.EndKeepingTint(CSpellScene::SAVED_NONE);
    RemoveSelf();
}

void COvSpellPowerWordKill::AIUpdate() {
    // An abort gives the zoom and centring back with the rest: left as they are, the view would stay drawn in on the
    // target and follow nobody for the rest of the game. The zoom is the one of its firing, which its end gives back.
    if (m_scene.IsAbortRequested()) {
        m_scene.Abort();
        if (CZorbelin* view = m_scene.GetView(); view && m_zoom != m_startZoom) view->SetZoom(m_startZoom, true);
        return RemoveSelf();
    }
    if (!m_frozen) {
        if (!m_scene.TakeFreeze(*this)) return;
        m_nAISpeed = SCENE_MASK;
        m_frozen = true;
        m_scene.StopCentering();
        m_scene.StartScroll(ViewCorner(), KILL_SCROLL_SPEED);
        return;
    }
    if (m_startDelay > 0) {
        if (--m_startDelay == 0) {
            m_visible = true;
            PlaySound(m_fireSound, false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        }
        return;
    }
    if (!m_finished) {
        // As the blind word's, a strike frame that is the last strikes once and ends the word.
        m_animation->FrameAdvance();
        const bool ended = SequenceEnded();
        if (m_animation->GetCurrentFrame() == STRIKE_FRAME && !m_struck) {
            m_struck = true;
            Strike();
        }
        if (ended) m_finished = true;
    }
    if (!m_finished && m_animation->GetCurrentFrame() < STRIKE_FRAME) {
        if (m_zoom > CLOSEST_ZOOM) {
            m_zoom = std::max(m_zoom - m_zoomStep, CLOSEST_ZOOM);
            m_scene.SetZoom(m_zoom);
            m_scene.SetViewPosition(ViewCorner());
        }
    }
    if (!m_finished) return;
    if (m_zoom < m_startZoom) {
        m_zoom = std::min(m_zoom + m_zoomStep, m_startZoom);
        m_scene.SetZoom(m_zoom);
    }
    // A zoom step of 0 never brings it back: the end gives the zoom back as it was.
    if (m_zoom >= m_startZoom || m_zoomStep <= 0.0f) End();
}

void COvSpellPowerWordKill::Strike() {
    if (Resisted()) {
        ScenePieces::ShowPicture(m_pArea, "SE10FIZZ", m_pos, m_nHeight, LIST_FLIGHT, "MAGIC01");
        return;
    }
    PlaySound(m_arrivalSound, false, true, SOUND_CHANNEL, true, SOUND_RANGE);
    if (g_OVK) g_OVK->SendHitTrigger(m_casterId, m_targetId, 0);
    m_scene.RestoreTint();
    DeliverEffects();
}

// ---- The globe

COvSpellGlobeOfInvulnerability::COvSpellGlobeOfInvulnerability(int16_t duration, const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, true, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_HOLD),
      m_pulseCountdown(static_cast<int16_t>(CGameAnimationType::ROUND_LENGTH)) {
    m_endTime = static_cast<uint32_t>(std::max<int32_t>(duration, 0)) * TICKS_PER_DURATION +
                (HasGameObject() ? Game().m_worldTime.m_gameTime : 0);
}

bool COvSpellGlobeOfInvulnerability::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint, int32_t,
                                          int16_t) {
    const CGameObject* caster = FindObject(casterId);
    if (!caster) return Leave(), false;
    return CProjectileOVKGameAnimatingObject::Fire(area, casterId, targetId, caster->GetPos(), caster->m_nHeight,
                                                   LIST_FLIGHT);
}

void COvSpellGlobeOfInvulnerability::Pulse() {
    for (const int32_t id : ScenePieces::FindAround(*this, REACH, true))
        ScenePieces::CarryEffects(*this, id, id, ScenePieces::EFFECTS_HEIGHT, false);
    m_pulseCountdown = static_cast<int16_t>(CGameAnimationType::ROUND_LENGTH);
}

void COvSpellGlobeOfInvulnerability::AIUpdate() {
    if (m_pulseCountdown > 0) {
        --m_pulseCountdown;
    } else {
        Pulse();
    }
    if (m_bPlaying) {
        const int before = m_animation->GetCurrentFrame();
        m_animation->FrameAdvance();
        const int frame = m_animation->GetCurrentFrame();
        // The end is tested apart from the sounds' frames: a globe whose last frame is one of them would loop,
        // sounding again each time, where it is to hold its last frame.
        if (ScenePieces::Reached(before, frame, FIRST_SOUND_FRAME)) {
            PlaySound(CResRef("GLOBE03"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        }
        if (ScenePieces::Reached(before, frame, SECOND_SOUND_FRAME)) ScenePieces::PlayLoose(*m_pArea, "GLOBE04", 15);
        if (ScenePieces::Reached(before, frame, THIRD_SOUND_FRAME)) {
            ScenePieces::PlayLoose(*m_pArea, "GLOBE05", SOUND_CHANNEL);
        }
        if (SequenceEnded()) m_bPlaying = false;
    }
    if (Game().m_worldTime.m_gameTime >= m_endTime) {
        auto* dispel = new CProjectileOVKGameAnimatingObject(CResRef("S034DSPR"), true, RENDER_FADING_CELL, 0, 0,
                                                             PLAY_ONCE_REMOVE);
        dispel->AddToArea(m_pArea, m_pos, m_nHeight, LIST_FLIGHT, CResRef("SHIEL06"), SOUND_CHANNEL, false, 1);
        m_endTime = 0;
        RemoveSelf();
    }
}

// ---- The makers

namespace BuiltInProjectiles {

CProjectile* PowerWordBlind(const BuiltInRequest& request) {
    const uint8_t allegiance = ObjectAs<CGameSprite>(request.caster) ? request.caster->GetAIType().m_nEA : 0;
    return new COvSpellPowerWordBlind(allegiance, CResRef(request.row->names[0]));
}

CProjectile* PowerWordKill(const BuiltInRequest& request) {
    return new COvSpellPowerWordKill(CResRef(request.row->names[0]));
}

CProjectile* GlobeOfInvulnerability(const BuiltInRequest& request) {
    return new COvSpellGlobeOfInvulnerability(static_cast<int16_t>(request.casterLevel),
                                              CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles
