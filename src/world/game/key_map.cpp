// CZorGame: the player's key bindings.
#include "foundation/containers.h"
#include "world/game/game.h"

void CZorGame::LoadKey(int32_t key, int binding) {
    if (!IsIndexOf(m_keyMap.keys, binding)) return;
    std::ranges::replace(m_keyMap.keys, key, 0);
    m_keyMap.keys[binding] = key;
}
