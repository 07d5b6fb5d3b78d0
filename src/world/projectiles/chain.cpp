// How a chain hops from target to target, how a fall drops and bursts, and the unseen carrier of a travel effect.
#include "world/projectiles/chain.h"

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/placing.h"
#include "world/visuals/sparkle.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr uint16_t STORM_LINK = 22;
constexpr int16_t STORM_DELAY = 90;
constexpr uint16_t TRAVELLING_RANGE_VALUE = 67;
constexpr int16_t TRAVELLING_DIRECTIONS = 5;
constexpr int32_t BURST_HEIGHT = 50;
constexpr int32_t EFFECT_FLAG_FROM_BURST = 0x4;  // in the flag word of a copy handed on

bool TimeStoppedFor(int32_t id) {
    const TimeStopState& stop = Game().m_timeStop;
    return stop.IsActive() && stop.casterId != id;
}

std::unique_ptr<CProjectile> MakeLink(uint16_t linkType) {
    return std::unique_ptr<CProjectile>(
        CProjectile::DecodeProjectile(static_cast<uint16_t>(linkType + 1), nullptr, 1, nullptr));
}

}  // namespace

// ---- Chain

CProjectileChain::CProjectileChain(uint16_t linkType, const CResRef& animation, int16_t bounces, int16_t delay,
                                   bool keepCaster, const CAIObjectType& targetType)
    : CProjectileBAM(animation),
      m_bouncesLeft(bounces),
      m_delay(delay),
      m_keepCaster(keepCaster),
      m_linkType(linkType),
      m_targetType(targetType) {
    m_sparesCaster = false;
    m_animation->SequenceSet(0);
    m_nextLink = MakeLink(linkType);
    m_callBackId = NO_OBJECT;
    m_travelEffect = CResRef();
    m_travelEffectId = NO_OBJECT;
}

void CProjectileChain::FireLink(CGameArea* area, CPoint at, int32_t height, int16_t list) {
    for (const auto& effect : m_effectList) m_nextLink->AddEffect(effect->Copy());
    m_nextLink->m_callBackId = m_nId;
    m_ready = false;
    CProjectile* link = m_nextLink.release();
    m_linkId = NO_OBJECT;
    if (link->Fire(area, m_casterId, m_targetId, at, height, list)) m_linkId = link->GetId();
    m_nextLink = MakeLink(m_linkType);
    --m_bouncesLeft;
    m_delayCountdown = m_delay;
}

bool CProjectileChain::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                            int16_t list) {
    m_casterId = casterId;
    m_targetId = targetId;
    m_targetPoint = target;
    m_heading = 0;
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    AddToArea(area, target, height, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);
    m_linkHeight = height;
    m_linkList = list;
    FireLink(area, target, height, list);
    return IsRegistered();
}

void CProjectileChain::End() {
    if (m_callBackId != NO_OBJECT) {
        // A parent that has gone never comes back: waiting for it would leave the chain in the area for good.
        if (auto* parent = dynamic_cast<CProjectile*>(FindObject(m_callBackId))) parent->CallBack();
    }
    RemoveSelf();
}

int32_t CProjectileChain::NearestCreature(const CGameObject& current) const {
    // The chain itself, and whatever else is no creature, sits among them; the links go to creatures only, as a link
    // sent at the chain, a missile or a cloud would strike nobody and spend a bounce on it.
    for (uint8_t rank = 0;; ++rank) {
        const ObjectQuery query{.type = m_targetType,
                                .range = JUMP_RANGE,
                                .terrain = DEFAULT_VISIBLE_TERRAIN_TABLE,
                                .checkSight = m_needsLineOfSight,
                                .seeInvisible = true,
                                .rank = rank};
        const int32_t found = current.GetVertListType() == LIST_FRONT ? m_pArea->GetNearest(m_targetId, query)
                                                                      : m_pArea->GetNearest(current.GetPos(), query);
        if (found == NO_OBJECT || (rank > 0 && found == 0)) return NO_OBJECT;
        if (ObjectAs<CGameSprite>(FindObject(found))) return found;
        if (rank == UINT8_MAX) return NO_OBJECT;
    }
}

void CProjectileChain::AIUpdate() {
    if (TimeStoppedFor(m_nId) || !m_pArea) return;
    if (!m_ready) {
        // A link that failed, lost its target or ran out of time never calls back: waiting for it would hold the chain,
        // and any parent waiting on the chain, for good.
        if (!FindObject(m_linkId)) End();
        return;
    }
    if (m_delayCountdown > 0) {
        --m_delayCountdown;
        return;
    }
    if (m_bouncesLeft > 0) {
        m_nextLink->m_callBackId = m_nId;
        CGameObject* current = FindObject(m_targetId);
        if (!current || current->GetArea() != m_pArea) return RemoveSelf();
        const int32_t found = NearestCreature(*current);
        if (found != NO_OBJECT) {
            if (!m_keepCaster) m_casterId = m_targetId;
            m_targetId = found;
            CGameObject* next = FindObject(found);
            if (!next) return;
            m_targetPoint = next->GetPos();
            FireLink(m_pArea, m_targetPoint, m_linkHeight, m_linkList);
            return;
        }
    }
    End();
}

CProjectileLightningStorm::CProjectileLightningStorm(int16_t bounces, uint16_t)
    : CProjectileChain(STORM_LINK, CResRef(INVISIBLE_ANIMATION), bounces, STORM_DELAY, true,
                       CAIObjectType(CAIObjectType::EA_NOTGOOD, 0, 0, 0, 0, 0, 0, -1)) {
    BecomeUnseenCarrier();
    m_needsLineOfSight = true;
}

// ---- Fall

bool CProjectileFall::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    m_casterId = casterId;
    m_targetId = targetId;
    if (CGameObject* object = FindObject(targetId)) target = object->GetPos();
    if (!area) return Discard();
    const int32_t drop = area->GetView().m_rectView.Height();
    CPoint start = target;
    // A speed of nothing falls straight rather than dividing by it.
    if (m_slanted && m_speed != 0) start.x = target.x - drop / m_speed * m_sidewaysStep;
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    AddToArea(area, start, drop, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);
    m_targetPoint = target;
    m_heading = 0;
    m_precisePos = {start.x << FRACTION_BITS, (start.y << FRACTION_BITS) * 4 / 3};
    return true;
}

void CProjectileFall::AIUpdate() {
    if (TimeStoppedFor(m_nId) || !m_pArea) return;
    m_animation->FrameAdvance();
    if (m_speed < m_nHeight) {
        if (m_targetId == NO_OBJECT) {
            m_nHeight -= m_speed;
            if (m_slanted) m_pos.x += m_sidewaysStep;
        } else {
            CGameObject* target = FindObject(m_targetId);
            if (!target || target->GetArea() != m_pArea) return RemoveSelf();
            m_pos = target->GetPos();
            m_nHeight -= m_speed;
            if (m_slanted && m_speed != 0) m_pos.x = target->GetPos().x - (m_nHeight / m_speed) * m_sidewaysStep;
        }
        if (m_sparkles) {
            auto cluster = std::make_unique<CSparkleCluster>(
                m_sparkleColor, CSparkleCluster::TYPE_TRAVEL, 25, 15, CSparkleCluster::EXPLOSION_VEL,
                CSparkleCluster::CLUSTER_MAXWIDTH, CSparkleCluster::CLUSTER_MAXHEIGHT);
            PlaceObject(std::move(cluster), *m_pArea, m_pos, m_nHeight, m_drawList);
        }
        m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
        return;
    }
    if (m_bursts) Burst();
    for (const char* name : {"SPCOMEX1", "SPCOMEX2"})
        CVisualEffect::Load(name, m_pArea, m_pos, m_nId, m_pos, 0, false, -1);
    OnArrival();
}

void CProjectileFall::Burst() {
    const ObjectQuery query{
        .type = m_burstType, .range = m_burstRadius, .checkSight = true, .includeNonCreatures = true};
    std::vector<int32_t> ids = m_pArea->GetAllInRange(m_pos, query);
    const std::vector<int32_t> back = m_pArea->GetAllInRangeBack(m_pos, query);
    ids.insert(ids.end(), back.begin(), back.end());
    for (const int32_t id : ids) {
        CGameObject* object = FindObject(id);
        if (!object || !object->IsOfType(TYPE_AIBASE)) continue;
        std::unique_ptr<CProjectile> secondary(DecodeProjectile(1, nullptr, 1, nullptr));
        secondary->m_fireSound = CResRef();
        for (const auto& effect : m_effectList) {
            if (effect->m_targetType == TARGET_CASTER) continue;
            std::unique_ptr<CGameEffect> copy = effect->Copy();
            copy->m_resistFlags |= EFFECT_FLAG_FROM_BURST;
            secondary->AddEffect(std::move(copy));
        }
        if (id == m_targetId && m_sparesCaster) continue;
        secondary.release()->Fire(m_pArea, m_nId, id, object->GetPos(), BURST_HEIGHT, 0);
    }
}

// ---- Invisible travelling

CProjectileInvisibleTravelling::CProjectileInvisibleTravelling() : CProjectileBAM(CResRef("SPFIREBL")) {
    m_animation->SequenceSet(0);
    SetRange(0, TRAVELLING_RANGE_VALUE);
    m_visible = false;
    m_directionCount = TRAVELLING_DIRECTIONS;
    m_callBackId = NO_OBJECT;
    m_travelEffect = CResRef();
    m_travelEffectId = NO_OBJECT;
    m_arrived = true;  // before Fire: its time runs out with the distance
}
