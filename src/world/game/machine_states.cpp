#include "world/game/machine_states.h"

#include "net/transport/network.h"
#include "world/game/globals.h"
#include "world/objects/game_object.h"

namespace {

static_assert(CMachineStates::MACHINES == CNetwork::MAX_PLAYERS);

// -1 when the object or its player is gone.
int MachineOf(int32_t objectId) {
    if (!InSession()) return 0;
    const CGameObject* object = FindObject(objectId);
    return object ? Network().FindPlayerLocationByID(object->m_nOwnerPlayerId, false) : -1;
}

}  // namespace

void CMachineStates::SetState(int32_t objectId, uint32_t mode) {
    if (const int machine = MachineOf(objectId); machine >= 0) m_states[size_t(machine)] = mode;
}

bool CMachineStates::CheckValidForDialog(int32_t objectId) const {
    const int machine = MachineOf(objectId);
    return machine >= 0 && !CGameSave{m_states[size_t(machine)]}.InDialog();
}
