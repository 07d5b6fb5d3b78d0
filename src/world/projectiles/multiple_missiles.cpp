// How a volley is made, and how it fans its secondaries out at the target.
#include "world/projectiles/multiple_missiles.h"

#include <algorithm>
#include <array>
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
    for (size_t first = 0; first < count; first += 2) {
        const size_t last = std::min(first + 2, count);
        const int64_t k = scatter ? 1 : static_cast<int64_t>(first / 2 + 1);
        // Both of the pair are fired before either is given its path; a Fire may have been its end, so each is found
        // again by its id.
        std::array<int32_t, 2> flying = {NO_OBJECT, NO_OBJECT};
        for (size_t i = first; i < last; ++i) {
            CProjectile* secondary = m_secondaries[i].release();
            secondary->m_speed = secondarySpeed;
            if (spread) {
                secondary->m_randomMin = {0, 0};
                secondary->m_randomMax = {ToInt32(q), ToInt32(q)};
            }
            for (const auto& effect : m_effectList) secondary->AddEffect(effect->Copy());
            if (secondary->Fire(area, casterId, targetId, target, 0, list)) flying[i - first] = secondary->GetId();
        }
        for (size_t i = first; i < last; ++i) {
            CPoint drift{0, 0};
            uint16_t decay = 0;
            if (scatter) {
                if (i == first) {
                    const int64_t driftX = (RandMod(static_cast<int>(2 * k + 1)) - k) * uy;
                    const int64_t driftY = (k - RandMod(static_cast<int>(2 * k + 1))) * ux;
                    drift = {ToInt32(driftX), ToInt32(driftY)};
                }
                decay = static_cast<uint16_t>((q * k) >> 5);
            } else if (last - first == 1) {
                decay = ToUInt16(speed);
            } else {
                const int64_t side = i == first ? 1 : -1;
                drift = {ToInt32(side * k * uy), ToInt32(-side * k * ux)};
                // A carrier with no speed gives its secondaries no decay: the division by its speed would be by zero.
                decay = speed != 0 ? ToUInt16(k * q / speed / 2) : 0;
            }
            auto* secondary = dynamic_cast<CProjectile*>(FindObject(flying[i - first]));
            if (!secondary) continue;
            secondary->m_drift = drift;
            secondary->m_driftDecay = decay;
            secondary->m_tracksTargetHeight = drift != CPoint{0, 0};
        }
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
