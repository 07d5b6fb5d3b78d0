#include "net/messages/area_messages.h"

#include <utility>

#include "net/host/host_messages.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/spawn_point.h"
#include "world/objects/static_animation.h"
#include "world/objects/trigger_region.h"

// ---- Wire forms

void CMessageDoorOpen::Fields(MessageCodec& io) { io(ObjectPair{m_sourceId, ObjectPair::MAY_BE_UNKNOWN}, m_open); }
void CMessageDoorStatus::Fields(MessageCodec& io) { io(m_open, m_status); }
void CMessageSetAreaFlag::Fields(MessageCodec& io) { io(m_mask, m_set); }
void CMessageCleanAir::Fields(MessageCodec& io) { io(m_area, m_table); }
void CMessageSetRestEncounterProbability::Fields(MessageCodec& io) { io(m_area, m_byDay, m_probability); }

// ---- Locks and traps

void CMessageDoorOpen::Run() {
    CGameDoor* door = Target<CGameDoor>();
    const CGameObject* opener = FindObject(m_sourceId);
    if (door && opener && door->IsOpen() != m_open) door->ToggleDoor(opener->GetAIType(), false);
}

CMessageDoorStatus::CMessageDoorStatus(const CGameDoor* door, int32_t source, int32_t target)
    : CMessageDoorStatus(door && door->IsOpen(), door ? door->GetStatus() : TrapStatus(), source, target) {}

void CMessageDoorStatus::Run() {
    if (auto* door = Target<CGameDoor>()) door->OnDoorStatusUpdate(m_open, m_status);
}

void CMessageContainerStatus::Run() {
    if (auto* container = Target<CGameContainer>()) container->ApplyStatus(m_value);
}

void CMessageTriggerStatus::Run() {
    if (auto* region = Target<CGameTrigger>()) region->ApplyStatus(m_value);
}

void CMessageUnlock::Run() {
    auto* object = Target<TrappedObject>();
    if (!object || CGameTrigger::IsKind(object->GetObjectType())) return;
    // A door swings only by being toggled: flags made before it swung, taken whole, would have the status that follows
    // swing it back, and a door that someone opened meanwhile would shut by itself.
    const uint32_t kept = CGameDoor::IsKind(object->GetObjectType()) ? CGameDoor::FLAG_OPEN : 0;
    object->m_flags = (m_value & ~kept) | (object->m_flags & kept);
    object->SendStatus();
}

void CMessageSetDrawPoly::Run() {
    auto* object = Target<TrappedObject>();
    if (!object) return;
    bool& applying = HostMessages().m_applying.m_bApplyingDrawPoly;
    const bool wasApplying = std::exchange(applying, true);
    object->SetDrawPoly(m_value);
    applying = wasApplying;
}

// ---- Areas as a whole

void CMessageSetAreaFlag::Run() {
    const CGameAIBase* object = Target<CGameAIBase>();
    if (!object || !object->GetArea()) return;
    uint32_t& flags = object->GetArea()->m_header.flags;
    flags = m_set == SET ? flags | m_mask : flags & ~m_mask;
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

// ---- Static animations

void CMessageStaticStart::Run() {
    if (auto* animation = Target<CGameStatic>()) animation->SetFlag(CGameStatic::Record::FLAG_FROZEN, !m_value);
}

void CMessageStaticSequence::Run() {
    if (auto* animation = Target<CGameStatic>()) animation->SetSequence(m_value);
}

void CMessageStaticPalette::Run() {
    if (auto* animation = Target<CGameStatic>()) animation->SetPalette(m_value);
}
