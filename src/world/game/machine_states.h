// The input mode that each player's machine last reported, which tells whether it is free for a conversation.
#pragma once

#include <array>
#include <cstdint>

#include "world/rules/game_save.h"

class CMachineStates {
public:
    static constexpr int MACHINES = 6;

    CMachineStates() { ClearAll(); }

    void ClearAll() { m_states.fill(CGameSave::MODE_NORMAL); }
    // Each goes by the machine that runs the object.
    void SetState(int32_t objectId, uint32_t mode);
    bool CheckValidForDialog(int32_t objectId) const;

    const std::array<uint32_t, MACHINES>& GetStates() const { return m_states; }

private:
    std::array<uint32_t, MACHINES> m_states;
};
