#include "net/messages/area_messages.h"

#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/objects/spawn_point.h"

// ---- Wire forms

void CMessageDoorOpen::Fields(MessageCodec& io) { io(ObjectPair{m_sourceId, ObjectPair::MAY_BE_UNKNOWN}, m_open); }
void CMessageDoorStatus::Fields(MessageCodec& io) { io(m_open, m_status); }
void CMessageSetAreaFlag::Fields(MessageCodec& io) { io(m_mask, m_set); }
void CMessageCleanAir::Fields(MessageCodec& io) { io(m_area, m_table); }
void CMessageSetRestEncounterProbability::Fields(MessageCodec& io) { io(m_area, m_byDay, m_probability); }

// ---- Areas as a whole

void CMessageSetAreaFlag::Run() {
    const CGameAIBase* object = Target<CGameAIBase>();
    if (!object || !object->GetArea()) return;
    uint32_t& flags = object->GetArea()->m_header.flags;
    flags = m_set ? flags | m_mask : flags & ~m_mask;
}

void CMessageExploreArea::Run() {
    CGameArea* area = m_name.IsValid() ? Game().GetArea(m_name) : nullptr;
    if (area) area->GetVisibility().SetAreaExplored();
}

void CMessageCleanAir::Run() {
    if (CGameArea* area = Game().GetArea(m_area)) area->CleanAir(m_table);
}

void CMessageSetRestEncounterProbability::Run() {
    CGameArea* area = Game().GetArea(m_area);
    if (!area) return;
    (m_byDay ? area->m_restEncounters.dayProbability : area->m_restEncounters.nightProbability) = m_probability;
}

// ---- Spawn points

void CMessageSpawnPtActivate::Run() {
    if (auto* point = Target<CGameSpawning>()) point->SetEnabled(m_value);
}

void CMessageSpawnPtSpawn::Run() {
    if (auto* point = Target<CGameSpawning>()) point->Spawn(m_value, 0);
}
