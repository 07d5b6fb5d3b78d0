// Whether the party may go shopping now. With stores restricted, every machine shows the store while one player shops,
// so a second customer waits until the first has left.
#include "world/game/game.h"
#include "world/rules/multiplayer_settings.h"

namespace {

constexpr uint32_t STRREF_STORE_IN_USE = 0xF00000 + 1126;

}  // namespace

bool CZorGame::CanEnterStore(uint32_t& reason) {
    if (!GetMultiplayerSettings().m_bStoreInUse) return true;
    reason = STRREF_STORE_IN_USE;
    return false;
}
