// The area projectile's passes: what stands in its circle, its rectangle or under its rays is struck, each by a hit
// projectile of its own. The three shapes differ on purpose: rays fire at points and spend nothing; the rectangle has
// no cone, probe, sight or hit limit, and explodes even when it finds nobody.
#include <array>

#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "video/vid_poly.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/projectiles/projectile_area.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

// What a pass costs to strike a creature of each average level, up to the eighth.
constexpr std::array<uint32_t, 9> LEVEL_COST = {1, 1, 2, 2, 2, 10, 10, 20, 20};
constexpr int32_t HIT_HEIGHT = 50;
constexpr uint16_t HALF_TURN = 180;
constexpr uint16_t FULL_TURN = 360;

// Where a creature was last checked against traps; where it stands, if nothing has checked it yet.
CPoint TestPoint(const CGameObject& object) {
    const auto* creature = ObjectAs<CGameSprite>(&object);
    if (!creature || creature->m_regions.trapPoint == CPoint{-1, -1}) return object.GetPos();
    return creature->m_regions.trapPoint;
}

bool InsideTriggerCircle(CPoint centre, CPoint point, int16_t range) {
    const int64_t dx = int64_t{point.x} - centre.x;
    const int64_t dy = int64_t{point.y} - centre.y;
    return dx * dx + 16 * dy * dy / 9 <= int64_t{range} * range;
}

}  // namespace

bool CProjectileArea::AreaEffect(bool probe) {
    if (m_extendedFlags & EXTENDED_RECTANGLE) return RectangleAreaEffect();
    if (m_rayCount > 0) return RayAreaEffect();
    return CircleAreaEffect(probe);
}

std::vector<int32_t> CProjectileArea::GatherInRange(int16_t range, bool checkSight) const {
    const ObjectQuery query{.type = m_affectedType,
                            .range = range,
                            .terrain = m_terrainTable,
                            .checkSight = checkSight,
                            .skipDead = true,
                            .includeNonCreatures = m_checkForNonSprites};
    // Outwards from its own place in the front list, which is sorted by y, when it stands there; itself left out.
    std::vector<int32_t> ids = GetVertListType() == LIST_FRONT && GetVertListPos()
                                   ? m_pArea->GetAllInRange(GetVertListPos(), m_pos, query)
                                   : m_pArea->GetAllInRange(m_pos, query);
    const std::vector<int32_t> back = m_pArea->GetAllInRangeBack(m_pos, query);
    ids.insert(ids.end(), back.begin(), back.end());
    return ids;
}

bool CProjectileArea::FailsCheckFilter(CGameSprite* creature) const {
    if (!creature || m_firstCheckKind == 0 || !(m_extendedFlags & EXTENDED_CHECKS_IN_PASSES)) return false;
    const auto protectedBy = [&](uint16_t kind, uint16_t value, uint32_t invert) {
        return Rules().IsProtectedFromSpell(kind, creature, creature, value) != ((m_extendedFlags & invert) != 0);
    };
    const bool first = protectedBy(m_firstCheckKind, m_firstCheckValue, EXTENDED_INVERT_FIRST_CHECK);
    const auto second = [&] {
        return protectedBy(m_secondCheckKind, m_secondCheckValue, EXTENDED_INVERT_SECOND_CHECK);
    };
    if (m_extendedFlags & EXTENDED_BOTH_CHECKS) return first || second();
    if (!first) return false;
    return m_secondCheckKind == 0 || second();
}

bool CProjectileArea::SpendBudget(CGameObject& object, uint32_t& budget, bool& explode) const {
    const auto* creature = ObjectAs<CGameSprite>(&object);
    uint32_t cost = 1;
    if (creature && (m_areaExtendedFlags & AREA_EXT_COST_BY_CREATURE)) {
        if (m_areaExtendedFlags & AREA_EXT_COST_BY_HIT_POINTS) {
            // Compared unsigned, so that one below nothing is never within the limit.
            cost = static_cast<uint32_t>(int32_t{creature->m_baseStats.m_hitPoints});
            if (cost > budget || cost > m_hitPointLimit) {
                explode = true;
                return false;
            }
        } else {
            explode = true;
            const int level = creature->GetActiveStats().GetAverageLevel(creature->GetAIType().GetClass());
            if (level < 0 || level >= static_cast<int>(LEVEL_COST.size())) return false;
            cost = LEVEL_COST[static_cast<size_t>(level)];
            if (cost > budget) return false;
        }
    }
    budget -= cost;
    return true;
}

void CProjectileArea::FireSecondary(CProjectile* secondary, const CGameObject& object) {
    // In the campaign the hit comes from the caster itself.
    int32_t source = m_nId;
    if (IsCampaignMode()) source = m_casterId < 0 ? m_nId : m_casterId;
    secondary->Fire(m_pArea, source, object.GetId(), object.GetPos(), HIT_HEIGHT, 0);
}

bool CProjectileArea::CircleAreaEffect(bool probe) {
    bool explode = true;
    if (m_needsTargets) {
        if (GatherInRange(m_triggerRange, true).empty()) return false;
        explode = false;
    }
    const std::vector<int32_t> ids = GatherInRange(m_explosionRange, !m_ignoresSight);
    const bool hitLimited = IsCampaignMode() && m_hitLimit != NO_HIT_LIMIT;
    uint32_t budget = m_hitBudget;
    bool send = true;
    // Until a hit is fired nothing has moved since the gathering, nor changed the search map, so that the line to
    // where a gathered object stands is known to be clear within the explosion's range. A cloud probes every tick.
    bool asGathered = !m_ignoresSight;
    const auto inSight = [&](const CGameObject& object, CPoint point) {
        if (asGathered && point == object.GetPos()) return m_pArea->CheckLOSReach(m_pos, point);
        return m_pArea->CheckLOS(m_pos, point, m_terrainTable, false, 0);
    };

    for (const int32_t id : ids) {
        if ((m_cone || m_sparesCaster) && id == m_casterId) continue;
        CGameObject* object = FindObject(id);
        // One that has gone ends the pass, which still counts.
        if (!object) return true;
        if (!object->IsOfType(TYPE_AIBASE)) continue;
        auto* creature = ObjectAs<CGameSprite>(object);
        if (FailsCheckFilter(creature)) continue;

        const CPoint point = TestPoint(*object);
        bool struck = true;
        if (probe && InsideTriggerCircle(m_pos, point, m_triggerRange) && inSight(*object, point)) struck = false;
        if (struck && m_cone) {
            const CPoint toObject = object->GetPos() - m_pos;
            const CPoint toTarget = m_targetPoint - m_pos;
            struck = m_coneWidth <= HALF_TURN
                         ? CVidPoly::IsPtInArc(toTarget, m_coneWidth, toObject)
                         : !CVidPoly::IsPtInArc(CPoint{0, 0} - toTarget, FULL_TURN - m_coneWidth, toObject);
        }
        if (struck) {
            asGathered = false;
            if (creature) creature->m_regions.trapPoint = creature->GetPos();
            CProjectile* secondary = CreateSecondary(send);
            if (m_limitedTargets && budget == 0) {
                explode = true;
                delete secondary;
                break;
            }
            if (m_limitedTargets && !SpendBudget(*object, budget, explode)) {
                delete secondary;
            } else {
                FireSecondary(secondary, *object);
                explode = true;
                if (!(m_extendedFlags & EXTENDED_CASTER_EFFECTS_EACH_HIT)) send = false;
            }
        }
        // The campaign's limit counts everyone considered, struck or not.
        if (hitLimited && ++m_hitBudget > m_hitLimit) break;
    }

    if (m_extendedFlags & EXTENDED_WANDERS) m_hitBudget = budget;
    if (m_areaExtendedFlags & AREA_EXT_FAKE_SECONDARIES) CreateFakeSecondaries(budget, ids);
    if (explode) Explode();
    return true;
}

bool CProjectileArea::RectangleAreaEffect() {
    if (!m_rectangleBuilt) {
        const int32_t e = m_explosionRange;
        const int32_t t = m_triggerRange;
        m_rectangle = {CPoint{-e, -t}, CPoint{e, -t}, CPoint{e, t}, CPoint{-e, t}};
        const CGameObject* caster = FindObject(m_casterId);
        const CPoint source = caster ? caster->GetPos() : m_pos;
        const int16_t direction = CGameSprite::GetDirection({m_pos.x, m_pos.y * 4 / 3}, {source.x, source.y * 4 / 3});
        CAIGroup::RotateOffsets(m_rectangle, static_cast<int16_t>(direction * 45 / 2));
        for (CPoint& corner : m_rectangle) corner += m_targetPoint;
        m_rectangleBuilt = true;
    }

    CRect bounds{m_rectangle[0].x, m_rectangle[0].y, m_rectangle[0].x, m_rectangle[0].y};
    for (const CPoint& corner : m_rectangle) {
        bounds.left = std::min(bounds.left, corner.x);
        bounds.top = std::min(bounds.top, corner.y);
        bounds.right = std::max(bounds.right, corner.x);
        bounds.bottom = std::max(bounds.bottom, corner.y);
    }
    std::vector<int32_t> ids = m_pArea->GetAllInPoly(bounds, m_rectangle, m_affectedType);
    const std::vector<int32_t> back = m_pArea->GetAllInPolyBack(bounds, m_rectangle);
    ids.insert(ids.end(), back.begin(), back.end());
    // It explodes for nobody too, but spends no repetition on it.
    if (ids.empty()) {
        Explode();
        return false;
    }

    uint32_t budget = m_hitBudget;
    bool send = true;
    bool explode = true;  // the rectangle explodes whatever the budget says
    for (const int32_t id : ids) {
        if (m_sparesCaster && id == m_casterId) continue;
        CGameObject* object = FindObject(id);
        if (!object) return true;
        if (!object->IsOfType(TYPE_AIBASE)) continue;
        if (FailsCheckFilter(ObjectAs<CGameSprite>(object))) continue;
        CProjectile* secondary = CreateSecondary(send);
        if (m_limitedTargets && budget == 0) {
            delete secondary;
            break;
        }
        if (m_limitedTargets && !SpendBudget(*object, budget, explode)) {
            delete secondary;
            continue;
        }
        FireSecondary(secondary, *object);
        if (!(m_extendedFlags & EXTENDED_CASTER_EFFECTS_EACH_HIT)) send = false;
    }

    if (m_extendedFlags & EXTENDED_WANDERS) m_hitBudget = budget;
    if (m_areaExtendedFlags & AREA_EXT_FAKE_SECONDARIES) CreateFakeSecondaries(budget, ids);
    Explode();
    return true;
}

bool CProjectileArea::RayAreaEffect() {
    m_pos = m_targetPoint;
    uint16_t angle = 0;
    for (uint16_t ray = 0; ray < m_rayCount; ++ray) {
        angle = static_cast<uint16_t>(angle + m_coneWidth);
        CProjectile* secondary = CreateSecondary(false);
        std::array<CPoint, 1> end = {CPoint{m_triggerRange, m_triggerRange}};
        CAIGroup::RotateOffsets(end, static_cast<int16_t>(angle));
        // A resource may give no speed: the ray then lasts a tick.
        secondary->m_timeLeft = m_speed == 0 ? int16_t{1} : static_cast<int16_t>(m_explosionRange / m_speed + 1);
        secondary->Fire(m_pArea, m_nId, NO_OBJECT, m_targetPoint + end[0], m_nHeight, m_sparkleColor);
    }
    return true;
}

CProjectile* CProjectileArea::CreateSecondary(bool send) {
    CProjectile* secondary = DecodeProjectile(static_cast<uint16_t>(m_hitProjectile + 1), nullptr, 1, nullptr);
    secondary->m_fireSound = CResRef();
    for (const auto& effect : m_effectList) {
        std::unique_ptr<CGameEffect> copy = effect->Copy();
        if (copy->m_targetType != TARGET_CASTER) {
            copy->m_resistFlags |= CGameEffect::RESIST_AREA_DELIVERY;
            secondary->AddEffect(std::move(copy));
        } else if (send) {
            PostMessage(std::make_unique<CMessageAddEffect>(std::move(copy), m_casterId, m_casterId));
        }
    }
    if (IsCampaignMode()) {
        secondary->SetSendsHitTrigger(m_sendsHitTrigger);
        secondary->SetTargetType(m_affectedType);
        secondary->m_excludedType = m_excludedType;
        secondary->m_checkForNonSprites = m_checkForNonSprites;
    }
    return secondary;
}

void CProjectileArea::CreateFakeSecondaries(uint32_t from, const std::vector<int32_t>& ids) {
    if (ids.empty()) return;
    size_t next = 0;
    for (uint32_t i = from; i < m_hitBudget; ++i) {
        const int32_t id = ids[next];
        next = (next + 1) % ids.size();
        const CGameObject* object = FindObject(id);
        if (!object) return;
        CProjectile* fake = DecodeProjectile(static_cast<uint16_t>(m_hitProjectile + 1), nullptr, 1, nullptr);
        fake->m_fireSound = CResRef();
        fake->Fire(m_pArea, m_nId, id, object->GetPos(), HIT_HEIGHT, 0);
    }
}
