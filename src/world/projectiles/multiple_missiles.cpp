// How a volley is made, and how it fans its secondaries out at the target.
#include "world/projectiles/multiple_missiles.h"

#include <cmath>

#include "foundation/random.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint32_t RENDER_VOLLEY = 0x8;
constexpr uint16_t RECOLOUR_VALUE = 33;
constexpr uint16_t MAGIC_MISSILE_SECONDARY = 36;

int64_t RoundedLength(int64_t dx, int64_t dy) {
    return std::llround(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

int32_t ToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
uint16_t ToUInt16(int64_t value) { return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, UINT16_MAX)); }

}  // namespace

CProjectileMulti::CProjectileMulti(uint16_t secondaryType, const CResRef& animation, int16_t count, uint16_t recolour)
    : CProjectileOVKMissile(animation, RENDER_FADING_CELL), m_missileCount(count), m_secondaryType(secondaryType) {
    m_animation->SequenceSet(0);
    m_renderFlags |= RENDER_VOLLEY;
    if (recolour == 1) SetRange(0, RECOLOUR_VALUE);
    for (int16_t i = 0; i < count; ++i) {
        std::unique_ptr<CProjectile> secondary(
            DecodeProjectile(static_cast<uint16_t>(secondaryType + 1), nullptr, 1, nullptr));
        if (i > 0) secondary->m_fireSound = CResRef();
        m_secondaries.push_back(std::move(secondary));
    }
    m_callBackId = NO_OBJECT;
    m_travelEffect = CResRef();
    m_travelEffectId = NO_OBJECT;
}

CProjectileMulti::CProjectileMulti(uint16_t id, const CProjectileBAMFileFormat& record, CGameAIBase* caster)
    : CProjectileOVKMissile(record) {
    if (!caster) {
        m_nOwnerPlayerId = MARKED_SINGLE;
        return;
    }
    for (uint16_t n = id; n != 0; --n) {
        std::unique_ptr<CProjectile> secondary(DecodeProjectile(n, nullptr, 1, nullptr));
        const bool single = secondary->m_nOwnerPlayerId == MARKED_SINGLE;
        m_secondaries.push_back(std::move(secondary));
        if (!single) break;
    }
    m_missileCount = static_cast<int16_t>(m_secondaries.size());
}

bool CProjectileMulti::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                            int16_t list) {
    if (IsMarkedSingle()) return CProjectileOVKMissile::Fire(area, casterId, targetId, target, height, list);
    // Whatever is not handed to the area goes with the carrier, which is never placed.
    const std::unique_ptr<CProjectileMulti> self(this);
    CGameObject* targetObject = FindObject(targetId);
    if (!targetObject) return false;
    CGameObject* caster = FindObject(casterId);
    if (!caster || !area || m_secondaries.empty()) return false;
    m_pos = caster->GetPos();

    const CPoint aim = targetObject->GetPos();
    const int16_t secondarySpeed = m_secondaries.back()->m_speed;
    const int64_t speed = m_speed;
    const int64_t dx = int64_t{aim.x} - m_pos.x;
    const int64_t dy = int64_t{aim.y} * 4 / 3 - int64_t{m_pos.y} * 4 / 3;
    int64_t ux = 1;
    int64_t uy = 1;
    if (const int64_t d = RoundedLength(dx, dy); d != 0) {
        ux = (dx << 10) * speed / d;
        uy = (dy << 10) * speed / d;
    }
    const int64_t q = RoundedLength(ux, uy);
    const bool scatter = (m_extendedFlags & EXTENDED_MISSILE) != 0;
    const bool spread = (m_extendedFlags & EXTENDED_WOBBLE) != 0;

    const size_t count = m_secondaries.size();
    for (size_t i = 0; i < count; ++i) {
        CProjectile& secondary = *m_secondaries[i];
        const bool first = i % 2 == 0;
        const bool alone = first && i + 1 == count;
        const int64_t k = scatter ? 1 : static_cast<int64_t>(i / 2 + 1);
        secondary.m_speed = secondarySpeed;
        if (spread) {
            secondary.m_randomMin = {0, 0};
            secondary.m_randomMax = {ToInt32(q), ToInt32(q)};
        }
        for (const auto& effect : m_effectList) secondary.AddEffect(effect->Copy());

        // Its path is set before it is fired, since its Fire may be its end.
        if (scatter) {
            secondary.m_drift = {0, 0};
            if (first) {
                const int64_t driftX = (RandMod(static_cast<int>(2 * k + 1)) - k) * uy;
                const int64_t driftY = (k - RandMod(static_cast<int>(2 * k + 1))) * ux;
                secondary.m_drift = {ToInt32(driftX), ToInt32(driftY)};
            }
            secondary.m_driftDecay = static_cast<uint16_t>((q * k) >> 5);
        } else if (alone) {
            secondary.m_drift = {0, 0};
            secondary.m_driftDecay = ToUInt16(speed);
        } else {
            const int64_t side = first ? 1 : -1;
            secondary.m_drift = {ToInt32(side * k * uy), ToInt32(-side * k * ux)};
            // A carrier with no speed gives its secondaries no decay rather than dividing by it.
            secondary.m_driftDecay = speed != 0 ? ToUInt16(k * q / speed / 2) : 0;
        }
        secondary.m_tracksTargetHeight = secondary.m_drift != CPoint{0, 0};
        m_secondaries[i].release()->Fire(area, casterId, targetId, target, 0, list);
    }
    m_secondaries.clear();
    return false;
}

CProjectileMagicMissileMulti::CProjectileMagicMissileMulti(int16_t count, uint16_t recolour)
    : CProjectileMulti(MAGIC_MISSILE_SECONDARY, CResRef(INVISIBLE_ANIMATION), count, recolour) {
    BecomeUnseenCarrier();
    m_callBackId = NO_OBJECT;
    m_travelEffect = CResRef();
    m_travelEffectId = NO_OBJECT;
}
