// The creatures of an area file, made and placed as the area loads.
#include "foundation/containers.h"
#include "foundation/log.h"
#include "foundation/util.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// Schedules are stored a bit to the right of the hours they stand for.
constexpr uint8_t SCHEDULE_HOURS = 24;

// The field is unsigned, but it holds a point as the position beside it does: no home, (-1, -1), is written as
// 0xFFFF, and a home in the margin outside the area as the 16-bit form of its negative coordinate.
CPoint HomeOf(CAreaPoint destination) {
    return {static_cast<int16_t>(destination.x), static_cast<int16_t>(destination.y)};
}

SpritePlacement PlacementOf(const CAreaFileCreature& record) {
    const bool removed = record.removalTime != CAreaFileCreature::NEVER_REMOVED;
    return {.m_areaFlag = record.spawned,
            .m_removalTime = removed ? record.removalTime * TICKS_PER_SECOND : SpritePlacement::NEVER,
            .m_randomWalkLimit = record.wanderRange,
            .m_moveLimit = record.followRange,
            .m_dwSchedule = CUtil::BarrelShiftLeft(record.schedule, SCHEDULE_HOURS, 1),
            .m_startPoint = HomeOf(record.destination)};
}

}  // namespace

void CGameArea::LoadActor(const SAreaFileCreatureWrapper& actor, uint32_t elapsed) {
    const CAreaFileCreature& record = actor.record;
    const bool removed = record.removalTime != CAreaFileCreature::NEVER_REMOVED;
    if (removed && uint64_t{GameTime()} >= uint64_t{record.removalTime} * TICKS_PER_SECOND) return;

    const SpritePlacement placement = PlacementOf(record);
    const auto facing = static_cast<int16_t>(record.facing);
    CGameSprite* creature = record.IsEmbedded() ? CGameSprite::Create(actor.file, placement, facing, true)
                                                : CGameSprite::Create(record.creature, placement, facing);
    if (!creature) {
        // The area goes on without it.
        Log("The area %s leaves out its creature %s, whose file cannot be read", m_resRef.GetResRefStr().c_str(),
            record.creature.GetResRefStr().c_str());
        return;
    }

    creature->SetResRef(record.creature);
    creature->m_baseStats.m_flags &= ~CCreatureFileHeader::FLAG_WAITING_TO_MOVE;
    creature->AddToArea(this, {record.x, record.y}, 0, creature->GetStartingList());
    creature->LoadAreaInformation(record);

    const uint8_t allegiance = creature->GetAIType().m_nEA;
    std::list<int32_t>& allies = Game().m_party.allies;
    if (allegiance <= CAIObjectType::EA_CONTROLCUTOFF && allegiance != CAIObjectType::EA_FAMILIAR &&
        !Contains(allies, creature->GetId()))
        allies.push_back(creature->GetId());

    if (!creature->CompressTime(elapsed)) return;
    CVariable name;
    name.m_szName = creature->GetAIType().m_sName.View().substr(0, 32);
    name.m_nValue = creature->GetId();
    m_objectNames.AddKey(name);
}
