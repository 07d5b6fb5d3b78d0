// For the scripts of the store's panels: the two panels that the screen keeps up to date itself.
#include "app/tavosh_mivrel.h"
#include "lua/api/game_api.h"
#include "screens/ingame/store_screen.h"
#include "ui/lua_api.h"

namespace {

// On the screen as it stands, whether it is shown or not.
template <void (CScreenStore::*update)()>
int UpdateStorePanel(lua_State*) {
    if (CScreenStore* store = g_pTavoshMivrel->GetEngineStore()) (store->*update)();
    return 0;
}

}  // namespace

void RegisterStoreFunctions() {
    ApiRegister({
        {"Zorbelin_UpdateStoreMainPanel", UpdateStorePanel<&CScreenStore::UpdateMainPanel>},
        {"Zorbelin_UpdateStoreRequesterPanel", UpdateStorePanel<&CScreenStore::UpdateRequesterPanel>},
    });
}
