// The actions that switch an area's spawn points and static animations. Each asks for a change only when one is
// needed, and the change is made by its message, on every machine alike.
#include "net/messages/area_messages.h"
#include "world/objects/ai_base.h"
#include "world/objects/spawn_point.h"
#include "world/objects/static_animation.h"

namespace {

template <class Message, class Value>
int16_t Ask(const CGameAIBase& actor, const CGameObject& target, Value value) {
    PostMessage(Message(value, actor.GetId(), target.GetId()));
    return CGameAIBase::ACTION_DONE;
}

bool IsActive(const CGameSpawning& spawnPoint) { return spawnPoint.GetRecord().enabled != 0; }

bool IsStopped(const CGameStatic& animation) {
    return (animation.GetHeaderFlags() & CGameStatic::Record::FLAG_FROZEN) != 0;
}

}  // namespace

int16_t CGameAIBase::SpawnPtActivate(CGameSpawning* spawnPoint) {
    if (!spawnPoint) return ACTION_ERROR;
    if (IsActive(*spawnPoint)) return ACTION_DONE;
    return Ask<CMessageSpawnPtActivate>(*this, *spawnPoint, true);
}

int16_t CGameAIBase::SpawnPtDeactivate(CGameSpawning* spawnPoint) {
    if (!spawnPoint) return ACTION_ERROR;
    if (!IsActive(*spawnPoint)) return ACTION_DONE;
    return Ask<CMessageSpawnPtActivate>(*this, *spawnPoint, false);
}

// The creatures that come turn to face the actor.
int16_t CGameAIBase::SpawnPtSpawn(CGameSpawning* spawnPoint) {
    if (!spawnPoint) return ACTION_ERROR;
    if (!IsActive(*spawnPoint)) return ACTION_DONE;
    return Ask<CMessageSpawnPtSpawn>(*this, *spawnPoint, GetPos());
}

int16_t CGameAIBase::StaticStart(CGameStatic* animation, bool start) {
    if (!animation) return ACTION_ERROR;
    if (IsStopped(*animation) != start) return ACTION_DONE;
    return Ask<CMessageStaticStart>(*this, *animation, start);
}

int16_t CGameAIBase::StaticSequence(CGameStatic* animation, int16_t sequence) {
    if (!animation) return ACTION_ERROR;
    if (animation->GetCell().m_nCurrentSequence == static_cast<uint16_t>(sequence)) return ACTION_DONE;
    return Ask<CMessageStaticSequence>(*this, *animation, sequence);
}

// Names are compared as resource names are: eight characters, in either case.
int16_t CGameAIBase::StaticPalette(CGameStatic* animation, const CString& palette) {
    if (!animation) return ACTION_ERROR;
    const CResRef name(palette.View());
    if (name == animation->GetRecord().palette) return ACTION_DONE;
    return Ask<CMessageStaticPalette>(*this, *animation, name);
}
