// How the skull mob turns, shakes the view, sends its skulls and strikes, and how each skull flies in, bites and
// leaves. The mob and its skulls know each other by id, so that either may go first.
#include "world/projectiles/skull_mob.h"

#include <algorithm>

#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"

namespace {

constexpr uint16_t SKULL_SECONDARY = 216;
constexpr uint16_t PHASE_TICKS = 15;
constexpr int32_t MOST_SPREAD = 200;
constexpr int32_t SKULL_STEP = 16;
constexpr int32_t LEAST_SHAKE = 10;
constexpr int32_t STEER = 6;  // pixels a tick on each axis
constexpr int16_t SCROLL_SPEED = 8;
constexpr int32_t BITE_LONGEST = 32;
constexpr uint32_t DAMAGE_TYPE = 0x100000;
constexpr uint16_t DAMAGE_FLASH = 128;
constexpr int32_t CHATTER_RANGE = 6000;
constexpr int32_t MS_PER_TALK_TICK = 66;
constexpr uint32_t TARGET_TYPE_BIT = 1u << 2;  // the effects of target type 2 go to the skulls

int32_t Random(int32_t n) { return static_cast<int32_t>(((Rand() & 0x7FFF) * int64_t{n}) >> 15); }

CGameSprite* Living(int32_t id) {
    auto* creature = FindObject<CGameSprite>(id);
    return creature && !creature->IsDead() ? creature : nullptr;
}

CRect ViewInArea(const CGameArea& area) {
    const CZorbelin& view = area.GetView();
    return CRect::FromSize(view.m_ptViewPos, view.m_rectView.Size());
}

}  // namespace

// ---- The mob

CSkullMob::CSkullMob(int16_t level)
    : CProjectileMulti(SKULL_SECONDARY, CResRef(), static_cast<int16_t>(level + Random(3 * level + 1)), 1) {
    m_visible = false;
    m_fireSound = CResRef();
    m_arrivalSound = CResRef();
    m_sparkleColor = 0;
    m_speed = static_cast<int16_t>(10 + Random(11));
}

bool CSkullMob::Fire(CGameArea*, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    const int32_t corner = Random(4);
    auto* caster = FindObject<CGameSprite>(casterId);
    if (!caster) return Discard();
    uint32_t silence = 0;
    if (!caster->CanSpeak(false, silence)) {
        if (CGameArea* area = caster->GetArea()) {
            auto* fizzle = new CProjectileOVKGameAnimatingObject(CResRef("SE10FIZZ"), false, RENDER_FADING_CELL, 0, 0,
                                                                 PLAY_ONCE_REMOVE);
            fizzle->AddToArea(area, caster->GetPos(), caster->m_nHeight, LIST_FLIGHT, CResRef("MAGIC01"), SOUND_CHANNEL,
                              false, 1);
        }
        return Discard();
    }
    CGameArea* area = caster->GetArea();
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    m_drawList = LIST_BACK;
    AddToArea(area, caster->GetPos(), 0, LIST_BACK);
    m_casterId = casterId;
    m_targetId = targetId;
    m_targetPoint = target;
    PlaySound(CResRef("ZOD204"), false, true);
    const CRect view = ViewInArea(*area);
    // Only the area on the screen is scrolled: another area's point would throw the player's view somewhere else.
    if (HasGameObject() && area == Game().GetVisibleArea()) {
        WorldScreen().StartScroll({target.x - view.Width() / 2, target.y - view.Height() / 2}, SCROLL_SPEED);
    }
    switch (corner) {
        case 0: m_entry = view.TopLeft(); break;
        case 1: m_entry = {view.right, view.top}; break;
        case 2: m_entry = view.BottomRight(); break;
        default: m_entry = {view.left, view.bottom}; break;
    }
    // The caster speaks the incantation for as long as it sounds.
    caster->m_voice.m_nTalkCountdown = std::min<int32_t>(static_cast<int32_t>(m_sound.GetPlayTime()) / MS_PER_TALK_TICK,
                                                         CGameSpriteVoice::STANDARD_VERBAL_CONSTANT_LENGTH);
    caster->SetSequence(static_cast<int16_t>(CGameSprite::SEQ_TALK1 + Random(3)));
    return true;
}

void CSkullMob::SkullDone(int32_t skullId) {
    for (Skull& skull : m_skulls) {
        if (skull.id == skullId && !skull.done) skull.done = true, ++m_skullsDone;
    }
}

void CSkullMob::SkullGone(int32_t skullId) {
    for (Skull& skull : m_skulls) {
        if (skull.id == skullId && !skull.gone) skull.gone = true, ++m_skullsGone;
    }
}

void CSkullMob::CountLostSkulls() {
    for (Skull& skull : m_skulls) {
        if (FindObject(skull.id)) continue;
        if (!skull.done) skull.done = true, ++m_skullsDone;
        if (!skull.gone) skull.gone = true, ++m_skullsGone;
    }
}

void CSkullMob::Release(CGameArea& area) {
    const int32_t spread = std::min(static_cast<int32_t>(m_secondaries.size()) << 4, MOST_SPREAD);
    int32_t offset = 1;
    for (auto& made : m_secondaries) {
        auto* skull = dynamic_cast<CSkullMobChunk*>(made.get());
        if (skull) {
            skull->LoadEffectsByType(m_effectList, TARGET_TYPE_BIT);
            skull->m_mobId = m_nId;
        }
        const int32_t startY = m_entry.y - spread + Random(2 * spread + 1);
        const int32_t startX = m_entry.x - spread + Random(2 * spread + 1);
        CProjectile* fired = made.release();
        const bool flies = fired->Fire(&area, m_casterId, m_targetId, {startX, startY}, 0, m_drawList);
        const int32_t id = flies ? fired->GetId() : NO_OBJECT;
        m_skulls.push_back({id});
        // Its path is drawn after its Fire, which may have been its end: one that has gone is found no more.
        const int32_t driftY = Random(2 * offset + 1) - offset;
        const int32_t driftX = Random(2 * offset + 1) - offset;
        if (auto* flying = dynamic_cast<CProjectile*>(FindObject(id))) {
            flying->m_drift = {driftX, driftY};
            flying->m_driftDecay = 1;
            flying->m_tracksTargetHeight = flying->m_drift != CPoint{0, 0};
        }
        offset += SKULL_STEP;
    }
    m_secondaries.clear();
    // A skull that went in its Fire never bites nor leaves.
    m_missileCount = static_cast<int16_t>(m_skulls.size());
}

void CSkullMob::Strike() {
    CGameSprite* target = Living(m_targetId);
    auto* caster = FindObject<CGameSprite>(m_casterId);
    if (!target || !caster) return;
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::HITBY, caster->GetAIType(), 0), m_casterId, m_targetId));
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::ATTACKEDBY, caster->GetAIType(), 0), m_casterId, m_targetId));
    auto damage = std::make_unique<CGameEffectDamage>();
    CGameEffectBase& record = *damage;
    record.m_opcode = OPCODE_DAMAGE;
    record.m_param1 = m_missileCount;
    record.m_param2 = static_cast<int32_t>(DAMAGE_TYPE);
    record.m_timing = 1;
    record.m_duration = 0;
    record.m_sourcePoint = CGameEffect::NO_POINT;
    damage->CheckForIncreasedSpellLevel();
    damage->m_sourceId = m_casterId;
    damage->m_sourceTargetId = m_targetId;
    target->AddEffect(std::move(damage), CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

void CSkullMob::AIUpdate() {
    ++m_tickCounter;
    auto* caster = FindObject<CGameSprite>(m_casterId);
    switch (m_phase) {
        case TURNING: {
            // A caster that has gone never turns: the mob would wait for it for good, holding what it carries.
            if (!caster) return RemoveSelf();
            const int16_t toCorner = GetDirection(m_entry);
            if (caster->m_pose.m_nDirection == toCorner) {
                m_phase = SHAKING;
                m_tickCounter = 0;
            } else {
                caster->SetDirection(toCorner);
            }
            return;
        }
        case SHAKING: {
            if (m_tickCounter <= PHASE_TICKS) return;
            const auto strength = static_cast<int8_t>(std::max<int32_t>(m_missileCount, LEAST_SHAKE));
            PostMessage(std::make_unique<CMessageScreenShake>(static_cast<uint16_t>(strength), strength, strength, true,
                                                              m_casterId, m_casterId));
            PlaySound(CResRef("SKULL02"), false, false);
            m_phase = RELEASING;
            m_tickCounter = 0;
            return;
        }
        case RELEASING:
            if (m_tickCounter <= PHASE_TICKS) return;
            if (!m_pArea || !Living(m_targetId)) return RemoveSelf();
            Release(*m_pArea);
            m_phase = BITING;
            m_tickCounter = 0;
            return;
        case BITING:
            CountLostSkulls();
            if (m_skullsDone < m_missileCount) return;
            m_phase = LEAVING;
            m_tickCounter = 0;
            if (!caster) return RemoveSelf();
            Strike();
            return;
        default:
            CountLostSkulls();
            if (m_skullsGone >= m_missileCount) RemoveSelf();
            return;
    }
}

// ---- A skull

CSkullMobChunk::CSkullMobChunk() : CProjectileBAM(CResRef("K001SKMB")) {
    m_biteLength = static_cast<uint8_t>(1 + Random(BITE_LONGEST));
    m_nAISpeed = static_cast<uint8_t>(Random(3));
    m_directionCount = 8;
    m_usesCastHeight = false;
    m_speed = static_cast<int16_t>(10 + Random(11));
    m_fireSound = CResRef();
    m_arrivalSound = CResRef();
}

CSkullMob* CSkullMobChunk::Mob() const { return dynamic_cast<CSkullMob*>(FindObject(m_mobId)); }

bool CSkullMobChunk::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint start, int32_t height, int16_t) {
    m_casterId = casterId;
    m_targetId = targetId;
    CGameSprite* target = Living(targetId);
    if (!target || !area) return Discard();
    CRect rect{0, 0, 64, 64};
    if (target->m_animation) {
        CPoint centre;
        target->m_animation->CalculateFxRect(rect, centre, target->m_nHeight);
    }
    const CPoint aim = target->GetPos();
    const int64_t dx = int64_t{aim.x} - start.x;
    const int64_t dy = int64_t{aim.y} - start.y;
    m_launchDistance = static_cast<int32_t>(std::min<int64_t>(dx * dx + dy * dy, INT32_MAX));
    m_launchHeightOffset = m_heightOffset = static_cast<int16_t>(height - (rect.bottom - rect.top) / 2);
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    m_drawList = static_cast<uint8_t>(Random(3));
    AddToArea(area, start, 0, m_drawList);
    m_aim = aim;
    m_precisePos = {start.x << 10, (start.y << 10) * 4 / 3};
    m_heading = GetDirection(aim);
    return true;
}

void CSkullMobChunk::MoveOn() {
    Move(m_aim);
    m_velocity = {std::clamp(m_aim.x - m_pos.x, -STEER, STEER), std::clamp(m_aim.y - m_pos.y, -STEER, STEER)};
}

void CSkullMobChunk::Chatter() {
    CSkullMob* mob = Mob();
    if (!mob) return;
    if (mob->m_sparkleColor-- != 0) return;
    mob->m_sparkleColor = static_cast<int16_t>(500 + Random(1501));
    CSound chatter(CResRef("SKULL04"), CHATTER_RANGE, 0, false, INT32_MAX);
    chatter.SetChannel(0, m_pArea ? m_pArea->GetSoundAreaId() : SOUND_AREA_NONE);
    chatter.SetFireForget(true);
    if (m_pos.x == 0 || m_pos.y == 0 || m_nHeight == 0) {
        chatter.Play();
    } else {
        chatter.Play(m_pos.x, m_pos.y, m_nHeight);
    }
}

void CSkullMobChunk::AIUpdate() {
    if (!m_pArea) return;
    m_animation->FrameAdvance();
    switch (m_state) {
        case FLYING_IN: {
            const int64_t dx = int64_t{m_aim.x} - m_pos.x;
            const int64_t dy = int64_t{m_aim.y} - m_pos.y;
            const int64_t reach = int64_t{m_speed} + 1;
            if (reach * reach >= dx * dx + dy * dy) {
                m_state = BITING;
                m_biteCounter = m_biteLength;
                m_savedVelocity = m_velocity;
                if (CSkullMob* mob = Mob()) mob->SkullDone(m_nId);
                CGameSprite* target = Living(m_targetId);
                if ((Rand() & 1) == 0 && target) {
                    target->m_highlight.m_bDamageFlash = true;
                    target->m_highlight.m_nDamageFlash = DAMAGE_FLASH;
                    target->AddBlood(0, m_heading, 3);
                    target->SetSequence(CGameSprite::SEQ_DAMAGE);
                    target->SetDirection(static_cast<int16_t>((target->m_pose.m_nDirection + 12 + Random(9)) % 16));
                }
                return;
            }
            MoveOn();
            break;
        }
        case BITING:
            if (m_biteCounter-- == 1) {
                m_state = LEAVING;
                m_velocity = m_savedVelocity == CPoint{0, 0} ? CPoint{1, 1} : m_savedVelocity;
                const CSize view = m_pArea->GetView().m_rectView.Size();
                m_aim = {m_pos.x + m_velocity.x * view.cx, m_pos.y + m_velocity.y * view.cy};
            } else if (CGameSprite* target = Living(m_targetId)) {
                m_aim = target->GetPos();
                m_pos = {m_aim.x + Random(13) - 6, m_aim.y + Random(13) - 6};
                m_precisePos = {m_pos.x << 10, (m_pos.y << 10) * 4 / 3};
            }
            m_heading = static_cast<int16_t>(m_biteCounter & 15);
            break;
        case LEAVING: {
            const CRect view = ViewInArea(*m_pArea);
            if (m_pos.x <= view.left || m_pos.x >= view.right || m_pos.y <= view.top || m_pos.y >= view.bottom) {
                if (CSkullMob* mob = Mob()) mob->SkullGone(m_nId);
                return RemoveSelf();
            }
            if (++m_biteCounter < m_biteLength) m_heading = static_cast<int16_t>(m_biteCounter & 15);
            MoveOn();
            break;
        }
        default: break;
    }
    Chatter();
}
