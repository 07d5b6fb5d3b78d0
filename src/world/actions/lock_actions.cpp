// What scripts do to doors, locks, traps, containers and regions without anybody's skill: the object changes here, the
// other machines hear of it by message, and its own scripts by trigger.
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/area_messages.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/static_animation.h"
#include "world/objects/tiled_area_object.h"
#include "world/objects/trigger_region.h"

namespace {

constexpr int32_t SECRET_OUTLINE_ROUNDS = 4;
constexpr int PORTAL_SOUND_CHANNEL = 3;
constexpr const char* PORTAL_SOUND = "AM_VORTX";

void ForceActionPick(const CGameAIBase& actor, const CGameObject& target) {
    PostMessage(CMessageSetForceActionPick(true, actor.GetId(), target.GetId()));
}

// The door or container behind a target of any kind.
TrappedObject* Lockable(CGameAIBase* target) {
    auto* object = ObjectAs<TrappedObject>(target);
    return object && object->GetLockFlag() != 0 ? object : nullptr;
}

// A static animation or a container of that name on one list of the area; null when there is none.
CGameObject* FindCorpseOrStatic(const DrawList& list, const CString& name) {
    for (const int32_t id : list) {
        CGameObject* object = FindObject(id);
        if (const auto* animation = ObjectAs<CGameStatic>(object);
            animation && EqualsNoCase(animation->GetRecord().name.View(), name.View()))
            return object;
        if (const auto* container = ObjectAs<CGameContainer>(object);
            container && EqualsNoCase(container->m_szScriptName.View(), name.View()))
            return object;
    }
    return nullptr;
}

}  // namespace

// ---- Doors

int16_t CGameAIBase::OpenDoor(CGameDoor* door) {
    if (!door) return ACTION_ERROR;
    if (door->IsOpen()) return ACTION_DONE;
    if (!door->IsControlledHere()) {
        PostMessage(CMessageDoorOpen(true, m_nId, door->GetId()));
        return ACTION_DONE;
    }
    door = FindObject<CGameDoor>(door->GetId());
    if (!door) return ACTION_ERROR;
    RaiseTriggerOn(*door, CAITrigger::OPENED);
    door->ToggleDoor(m_aiType, !CGameSprite::IsKind(m_nObjectType));
    return ACTION_DONE;
}

int16_t CGameAIBase::CloseDoor(CGameDoor* door) {
    if (!door) return ACTION_ERROR;
    if (!door->IsOpen()) return ACTION_DONE;
    if (!door->IsControlledHere()) {
        PostMessage(CMessageDoorOpen(false, m_nId, door->GetId()));
        return ACTION_DONE;
    }
    door = FindObject<CGameDoor>(door->GetId());
    if (!door) return ACTION_ERROR;
    RaiseTriggerOn(*door, CAITrigger::CLOSED);
    door->ToggleDoor(m_aiType, !CGameSprite::IsKind(m_nObjectType));
    return ACTION_DONE;
}

int16_t CGameAIBase::DetectSecretDoor(CGameDoor* door) {
    if (!door || !FindObject<CGameDoor>(door->GetId())) return ACTION_ERROR;
    if (!door->HasFlag(CGameDoor::FLAG_SECRET)) return ACTION_DONE;
    door->SetDrawPoly(static_cast<int16_t>(CGameAnimationType::ROUND_LENGTH * SECRET_OUTLINE_ROUNDS));
    if (door->HasFlag(CGameDoor::FLAG_FOUND)) return ACTION_DONE;
    door->m_flags |= CGameDoor::FLAG_FOUND;
    PostMessage(CMessageDoorStatus(door, m_nId, door->GetId()));
    return ACTION_DONE;
}

int16_t CGameAIBase::AttachTransitionToDoor(CGameDoor* door) {
    if (!door) return ACTION_ERROR;
    door->SetLinkedRegion(m_curAction.m_sString1.View());
    door->ToggleTransitionTrigger(!door->IsOpen());
    return ACTION_DONE;
}

// ---- Locks

int16_t CGameAIBase::Lock(CGameAIBase* target) {
    TrappedObject* object = Lockable(target);
    if (!object) return ACTION_ERROR;
    ForceActionPick(*this, *object);
    if (object->IsLocked()) return ACTION_DONE;
    if (auto* door = ObjectAs<CGameDoor>(object); door && door->IsOpen() && IsCampaignMode()) CloseDoor(door);
    object->ChangeLock(*this, true);
    return ACTION_DONE;
}

int16_t CGameAIBase::Unlock(CGameAIBase* target) {
    TrappedObject* object = Lockable(target);
    if (!object) return ACTION_ERROR;
    ForceActionPick(*this, *object);
    if (object->IsLocked()) object->ChangeLock(*this, false);
    return ACTION_DONE;
}

// ---- Traps

int16_t CGameAIBase::RemoveTrapsNonSprite(CGameAIBase* target) {
    auto* object = ObjectAs<TrappedObject>(target);
    if (!object) return ACTION_ERROR;
    ForceActionPick(*this, *object);
    if (!object->IsTrapped() || !object->IsTrapInReach()) return ACTION_DONE;
    object->Disarm(*this);
    return ACTION_DONE;
}

// ---- Containers

int16_t CGameAIBase::ContainerEnable(CGameContainer* container) {
    if (!container) return ACTION_ERROR;
    const bool disable = m_curAction.m_nParam1 == 0;
    if (container->HasFlag(CGameContainer::FLAG_DISABLED) == disable) return ACTION_DONE;
    const uint32_t flags = container->m_flags ^ CGameContainer::FLAG_DISABLED;
    PostMessage(CMessageUnlock(flags, m_nId, container->GetId()));
    return ACTION_DONE;
}

int CGameAIBase::EnableCorpseContainerSub(const DrawList& list, const CString& name, int32_t, bool skip) {
    if (skip) return 0;
    CGameObject* found = FindCorpseOrStatic(list, name);
    if (!found) return 0;
    const bool on = m_curAction.m_nParam1 != 0;
    if (auto* animation = ObjectAs<CGameStatic>(found)) {
        animation->SetFlag(CAreaFileStaticObject::FLAG_SHOWN, on);
    } else if (auto* container = ObjectAs<CGameContainer>(found)) {
        container->m_flags = on ? container->m_flags & ~CGameContainer::FLAG_DISABLED
                                : container->m_flags | CGameContainer::FLAG_DISABLED;
    }
    return 1;
}

// Local only: every machine runs the same script on the same bodies.
int16_t CGameAIBase::EnableCorpseContainer() {
    if (!m_pArea) return ACTION_DONE;
    const CString& name = m_curAction.m_sString1;
    const auto& lists = m_pArea->m_lVertical;
    if (EnableCorpseContainerSub(lists[LIST_FRONT], name, 0, false) == 0)
        EnableCorpseContainerSub(lists[LIST_BACK], name, 0, false);
    return ACTION_DONE;
}

// ---- Tiles and regions

int16_t CGameAIBase::ChangeTileState(CGameTiledObject* tiled) {
    if (!tiled) return ACTION_ERROR;
    const bool wantsSecondary = m_curAction.m_nParam1 == 0;
    if (tiled->ShowsSecondary() != wantsSecondary) tiled->ToggleState();
    return ACTION_DONE;
}

int16_t CGameAIBase::TriggerActivation(CGameTrigger* region) {
    if (!region) return ACTION_ERROR;
    if (m_curAction.m_nParam1 != 0) {
        region->m_flags &= ~CGameTrigger::FLAG_DEACTIVATED;
    } else {
        region->m_flags |= CGameTrigger::FLAG_DEACTIVATED;
        region->SetDrawPoly(0);
    }
    PostMessage(CMessageTriggerStatus(region->GetStatus(), m_nId, region->GetId()));
    return ACTION_DONE;
}

int16_t CGameAIBase::SetPortalCursor(CGameTrigger* region) {
    if (!region || !region->IsTravel()) return ACTION_ERROR;
    const auto bits = static_cast<uint16_t>(m_curAction.m_nParam1);
    if (m_curAction.m_nParam2 != 0) {
        region->m_trap.armed |= bits;
        if ((bits & CGameTrigger::PORTAL_SHOWN) != 0 && m_pArea) {
            const CResRef& own = region->m_resSound;
            CSound sound(own.IsValid() ? own : CResRef(PORTAL_SOUND), 0);
            sound.SetChannel(PORTAL_SOUND_CHANNEL, m_pArea->GetSoundAreaId());
            sound.SetFireForget(true);
            sound.Play(region->GetPos().x, region->GetPos().y, 0);
        }
    } else {
        region->m_trap.armed &= static_cast<uint16_t>(~bits);
    }
    PostMessage(CMessageTriggerStatus(region->GetStatus(), m_nId, region->GetId()));
    return ACTION_DONE;
}
