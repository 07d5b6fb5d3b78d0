#include "world/projectiles/scenes/blacksphere.h"

#include "net/messages/message.h"
#include "net/messages/scene_messages.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"

namespace {

constexpr int32_t STRONG = 9;  // a power above it reaches farther and shakes the screen
constexpr int16_t STRONG_REACH = 480;
constexpr int16_t REACH = 360;
constexpr int16_t DELAY = 30;
constexpr uint16_t PASS_COUNTDOWN = 25;
constexpr uint16_t LINGER_COUNTDOWN = 30;
constexpr uint8_t SCENE_MASK = 2;
constexpr int16_t SHAKE_FRAME = 9;
constexpr uint8_t CASTING_FADE_STEP = 4;

}  // namespace

COvSpellBlacksphere::COvSpellBlacksphere(const CResRef& animation, int32_t power, uint32_t renderFlags,
                                         int32_t fadeValue, uint8_t listByte)
    : CProjectileInstantAreaFade(animation, renderFlags, fadeValue, listByte), m_power(power) {
    m_explosionRange = power > STRONG ? STRONG_REACH : REACH;
    m_repetitions = 0;
    m_delay = DELAY;
    m_needsTargets = false;
    m_checkForNonSprites = false;
    m_arrivalSound = CResRef("BLACK05");
    m_fireSound = CResRef("BLACK03");
    m_countdown = DELAY;
}

bool COvSpellBlacksphere::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                               int16_t list) {
    if (!CProjectileInstantAreaFade::Fire(area, casterId, targetId, target, height, list)) return false;
    m_scene.Attach(m_pArea, m_nId);
    return true;
}

void COvSpellBlacksphere::PlaceCasting() {
    CGameObject* caster = FindObject(m_casterId);
    if (!caster || !caster->GetArea()) return;
    auto* casting = new CProjectileOVKGameAnimatingObject(CResRef("S041CAST"), false, 2, 0, 100, PLAY_ONCE_REMOVE);
    casting->m_fadeStep = CASTING_FADE_STEP;
    if (casting->AddToArea(caster->GetArea(), caster->GetPos(), caster->m_nHeight, LIST_FLIGHT, CResRef(),
                           SOUND_CHANNEL, false, 1)) {
        m_castingId = casting->GetId();
    }
}

void COvSpellBlacksphere::End() {
    m_scene.ReleaseFreeze();
    RemoveSelf();
}

void COvSpellBlacksphere::AIUpdate() {
    if (m_scene.IsAbortRequested()) return End();
    switch (m_stage) {
        case FREEZE:
            if (m_freezeStarted) return;
            if (!m_scene.TakeFreeze(*this)) {
                m_nAISpeed = SCENE_MASK;
                m_freezeAsked = true;
                return;
            }
            m_stage = CASTING;
            m_freezeStarted = true;
            m_nAISpeed = SCENE_MASK;
            // Once, as the freeze it asked for is granted: asked for again and again, it would pile up while another
            // scene holds the game. A spell that a cut-scene holds still for shows none.
            if (m_freezeAsked) PlaceCasting();
            return;
        case CASTING: {
            auto* casting = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(m_castingId));
            if (casting && casting->m_animation && casting->m_animation->GetCurrentFrame() > SHAKE_FRAME) {
                if (m_power > STRONG) PostMessage(std::make_unique<CMessageScreenShake>(4, 4, 4, true, m_nId, m_nId));
                m_castingId = NO_OBJECT;
            }
            if (m_countdown > 0) {
                --m_countdown;
            } else {
                m_stage = PASS;
                m_countdown = PASS_COUNTDOWN;
            }
            return;
        }
        case PASS:
            if (m_countdown > 0) {
                --m_countdown;
                return;
            }
            AreaEffect(false);
            m_stage = LINGER;
            m_countdown = LINGER_COUNTDOWN;
            return;
        default:
            if (m_countdown > 0) {
                --m_countdown;
                return;
            }
            return End();
    }
}

// ---- The maker

namespace BuiltInProjectiles {

CProjectile* Blacksphere(const BuiltInRequest& request) {
    const auto& row = *request.row;
    return new COvSpellBlacksphere(CResRef(row.names[0]), request.casterLevel, static_cast<uint32_t>(row.values[0]),
                                   row.values[1], static_cast<uint8_t>(row.values[2]));
}

}  // namespace BuiltInProjectiles
