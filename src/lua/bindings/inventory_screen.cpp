// The inventory, as its menus call it through `inventoryScreen`.
#include "screens/ingame/inventory_screen.h"
#include "lua/binder.h"
#include "lua/module.h"

void BindInventoryScreen(lua_State* L) {
    using C = CScreenInventory;
    LuaClass<C, CTavoshEngine>(L)
        .Method("IsMultiPlayerViewable", &C::IsMultiPlayerViewable)
        .Method("IsSpriteOrderable", &C::IsSpriteOrderable);
}
