// The action bar, which the menus reach as `buttonArray`.
#include "screens/world/button_array.h"

#include "lua/binder.h"
#include "lua/module.h"

void BindButtonArray(lua_State* L) {
    LuaClass<CZorButtonArray>(L)
        .Method("OnLButtonPressed", [](CZorButtonArray& bar, int position) { bar.OnLButtonPressed(position); })
        .Method("OnRButtonPressed", [](CZorButtonArray& bar, int position) { bar.OnRButtonPressed(position); })
        .Method("GetButtonEnabled",
                [](CZorButtonArray& bar, int index) {
                    return index >= 0 && index < CZorButtonArray::BUTTON_COUNT && bar.m_buttons[index].m_bEnabled;
                })
        .Method("SetState", &CZorButtonArray::SetState)
        .Method("GetNumberOccupiedSlots", &CZorButtonArray::GetNumberOccupiedSlots)
        .Method("GetLastButtonId", [](CZorButtonArray& bar) { return bar.m_nLastButtonId; });
}
