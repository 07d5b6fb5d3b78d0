#include "world/area/spawning/spawn.h"

#include <algorithm>

#include "foundation/util.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"

namespace {

// No draw is spent on a choice of one.
const CResRef& PickOne(const std::vector<CResRef>& names) {
    return names[names.size() == 1 ? 0 : CUtil::UtilRandInt(static_cast<int32_t>(names.size()))];
}

int32_t ValueOf(const SpawnCount& count, const CGameArea& area) {
    const auto* variable = std::get_if<CSpawnVar>(&count);
    return variable ? variable->GetValue(area) : std::get<int32_t>(count);
}

}  // namespace

int32_t SpawnCensus::Count(const CGameArea& area) const {
    if (const auto* circle = std::get_if<Circle>(&region))
        return static_cast<int32_t>(area.GetAllInRange(circle->center, {.type = type, .range = circle->radius}).size());

    std::vector<int32_t> ids = area.GetAllTypeInArea(type);
    if (const auto* rect = std::get_if<CRect>(&region))
        std::erase_if(ids, [&](int32_t id) { return !rect->PtInRect(FindObject(id)->GetPos()); });
    return static_cast<int32_t>(ids.size());
}

void SpawnRecipe::ApplyTo(CGameSprite& creature) const {
    CAIObjectType type = creature.GetAIType();
    CAIObjectType::Identifiers merged = type.GetIdentifiers();
    for (size_t i = 0; i < merged.size(); ++i) {
        if (identifiers[i] != 0) merged[i] = identifiers[i];
    }
    type.SetIdentifiers(merged);
    if (scriptName) {
        type.m_sName = *scriptName;
        creature.m_szScriptName = scriptName->Left(sizeof creature.m_szScriptName.chars - 1);
    }
    creature.SetAIType(type, true, true);

    for (const Script& script : scripts) creature.LoadScript(script.level, script.name);
    if (!dialogs.empty()) creature.m_talk.m_dialog = PickOne(dialogs);

    using Header = CCreatureFileHeader;
    Header& stats = creature.m_baseStats;
    const auto addOnDeath = [&](std::optional<int8_t> amount, int8_t& field, uint32_t flag) {
        if (!amount) return;
        field = *amount;
        stats.m_extraFlags |= flag;
    };
    addOnDeath(good, stats.m_goodOnDeath, Header::EXTRA_GOOD_ON_DEATH);
    addOnDeath(law, stats.m_lawOnDeath, Header::EXTRA_LAW_ON_DEATH);
    addOnDeath(lady, stats.m_ladyOnDeath, Header::EXTRA_LADY_ON_DEATH);
    addOnDeath(murder, stats.m_murderOnDeath, Header::EXTRA_MURDER_ON_DEATH);
    if (countsDeath) stats.m_extraFlags |= Header::EXTRA_COUNT_DEATH_BY_NAME;

    if (disableRenderer) creature.m_presence.m_bRenderable = false;
}

bool SpawnRecipe::Create(CGameArea& area, const CSpawnPoint& point) const {
    CGameSprite* creature =
        CGameSprite::Create(PickOne(files), {.m_dwSchedule = schedule, .m_startPoint = point.position}, point.facing);
    if (!creature) return false;

    ApplyTo(*creature);
    creature->AddToArea(&area, point.position, 0, creature->m_animation->GetListType());
    area.m_objectNames.SetKeyValue(creature->m_szScriptName, creature->GetId());
    creature->JumpToPoint(point.position);
    return true;
}

size_t SpawnPlaces::GetSpawnPointIndex(const CGameArea& area) {
    const auto count = static_cast<int32_t>(points.size());
    if (selection == Selection::Random) return CUtil::UtilRandInt(count);
    if (selection != Selection::ByVariable) return std::exchange(nextInSequence, (nextInSequence + 1) % count);

    const int32_t index = indexVariable.GetValue(area);
    if (incrementIndex) indexVariable.SetValue(area, static_cast<int32_t>(int64_t{index} + 1));
    return (index % count + count) % count;
}

std::optional<CSpawnPoint> SpawnPlaces::SelectSpawnPoint(const CGameArea& area) {
    if (explicitPoint) {
        const int32_t facing = explicitFacing ? explicitFacing->GetValue(area) : 0;
        return CSpawnPoint{explicitPoint->GetValue(area), static_cast<int16_t>(facing & CSpawnPoint::FACING_MASK)};
    }
    if (points.empty()) return CSpawnPoint{};

    const size_t start = GetSpawnPointIndex(area);
    const auto firstThat = [&](auto fits) -> std::optional<CSpawnPoint> {
        for (size_t tried = 0; tried < points.size(); ++tried) {
            if (const CSpawnPoint& point = points[(start + tried) % points.size()]; fits(point)) return point;
        }
        return std::nullopt;
    };
    if (preferSafest) {
        if (const auto safe = firstThat([&](const CSpawnPoint& point) { return point.IsSafeLocation(area); }))
            return safe;
    }
    return firstThat(
        [&](const CSpawnPoint& point) { return mayBeSeen || !point.IsVisible(area) || !point.IsInViewport(area); });
}

std::optional<int32_t> CSpawn::CountToCreate(const CGameArea& area) const {
    if (m_switch && m_switch->GetValue(area) == 0) return std::nullopt;
    const int32_t wanted = ValueOf(m_wanted, area);
    const int32_t present = m_census.Count(area);
    if (present >= wanted) return std::nullopt;
    if (!m_createCount) return wanted - present;

    const int32_t count = ValueOf(*m_createCount, area);
    if (count <= 0 && std::holds_alternative<CSpawnVar>(*m_createCount)) return std::nullopt;
    return count;
}

int32_t CSpawn::ExecuteSpawn(CGameArea& area) {
    const std::optional<int32_t> count = CountToCreate(area);
    if (!count) return 0;

    std::optional<CSpawnPoint> point = m_places.SelectSpawnPoint(area);
    if (!point) return NO_POINT;
    if (m_savedPoint) m_savedPoint->SetValue(area, point->position);
    if (m_onlyChoosePoint) return 0;

    // The sequence begins anew after the first choice, so a fresh entry uses its first point twice.
    m_places.nextInSequence = 0;
    int32_t created = 0;
    for (int32_t i = 0; i < *count; ++i) {
        created += m_recipe.Create(area, *point);
        if (!m_holdPoint) point = m_places.SelectSpawnPoint(area).value_or(*point);
    }
    return created;
}
