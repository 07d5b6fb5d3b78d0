// CZorGame: the player's key bindings. The scripts know where the player keeps them; the game only holds the map.
#include "foundation/containers.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "world/game/game.h"

namespace {

// Calls Zorbelin_SetKey for every binding that the player has.
constexpr const char* KEY_BINDING_LOADER = "loadKeybindings";

}  // namespace

void CZorGame::LoadKey(int32_t key, int binding, bool needsCtrl) {
    if (!IsIndexOf(m_keyMap.keys, binding)) return;
    for (size_t entry = 0; entry < m_keyMap.keys.size(); ++entry) {
        if (m_keyMap.keys[entry] == key && m_keyMap.needsCtrl[entry] == needsCtrl) {
            m_keyMap.keys[entry] = 0;
            m_keyMap.needsCtrl[entry] = false;
        }
    }
    m_keyMap.keys[binding] = key;
    m_keyMap.needsCtrl[binding] = needsCtrl;
}

void CZorGame::LoadKeymap() {
    if (!LuaHasFunction(KEY_BINDING_LOADER)) return;
    // A loader that fails half-way leaves the bindings as they were, not half of them.
    KeyMap before = std::exchange(m_keyMap, {});
    if (LuaCall(KEY_BINDING_LOADER)) return;
    Log("The key bindings could not be read again; the old ones stay");
    m_keyMap = before;
}
