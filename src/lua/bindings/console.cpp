// The console's commands, in the global `C`, and the cheats.
#include "lua/console.h"

#include "lua/binder.h"
#include "lua/cheats.h"
#include "lua/module.h"

namespace {

using C = CLUAConsole;

void BindTextAndVariables(LuaClass<C>& console) {
    console.Method("DisplayText", &C::DisplayText)
        .Method("SetGlobal", &C::SetGlobal)
        .Method("GetGlobal", &C::GetGlobal)
        .Method("StrrefOn", &C::StrrefOn)
        .Method("StrrefOff", &C::StrrefOff)
        .Method("EnableCheatKeys", &C::EnableCheatKeys, int32_t{1})
        .Method("PickDialog", &C::PickDialog)
        .Method("Exec", &C::Exec)
        .Method("LogSet", &C::LogSet)
        .Method("LogMessages", &C::LogMessages, int32_t{1});
}

void BindWorld(LuaClass<C>& console) {
    console.Method("MoveToArea", &C::MoveToArea)
        .Method("SetCurrentXP", &C::SetCurrentXP)
        .Method("CreateEngine", &C::CreateEngine)
        .Method("StartStore", &C::StartStore)
        .Method("CreateCreature", &C::CreateCreature)
        .Method("CreateItem", &C::CreateItem, uint16_t{1}, uint16_t{0}, uint16_t{0}, int32_t{C::UNDER_POINTER})
        .Method("AddSpell", &C::AddSpell, int32_t{C::UNDER_POINTER})
        .Method("AddGold", &C::AddGold)
        .Method("ExploreArea", &C::ExploreArea)
        .Method("AdvanceRealTime", &C::AdvanceRealTime);
}

void BindPresentation(LuaClass<C>& console) {
    console.Method("SetWeather", &C::SetWeather)
        .Method("PlaySound", &C::PlaySound, int16_t{100}, uint32_t{22000})
        .Method("SetWaterAlpha", &C::SetWaterAlpha)
        .Method("CreateVEFVidCell", &C::CreateVEFVidCell)
        .Method("DisplayAllBAMFiles", &C::DisplayAllBAMFiles)
        .Method("PlayMovie", &C::PlayMovie);
}

void BindScripts(LuaClass<C>& console) {
    console.Method("WriteScript", &C::WriteScript, int32_t{C::UNDER_POINTER})
        .Method("Eval", &C::Eval, int32_t{C::UNDER_POINTER})
        .Method("TestAllDialog", &C::TestAllDialog)
        .Method("WorkshopUpload", &C::WorkshopUpload)
        .Method("ResetAchievements", &C::ResetAchievements);
}

void BindCheats(lua_State* L) {
    LuaClass<CLUACheats>(L)
        .Constructor()
        .Method("RangerAttacks", &CLUACheats::RangerAttacks)
        .Method("RangerDefends", &CLUACheats::RangerDefends)
        .Method("Midas", &CLUACheats::Midas)
        .Method("CowKill", &CLUACheats::CowKill)
        .Method("CriticalItems", &CLUACheats::CriticalItems)
        .Method("FirstAid", &CLUACheats::FirstAid)
        .Method("Pleck", &CLUACheats::Pleck)
        .Method("ExploreArea", &CLUACheats::ExploreArea)
        .Method("TheGreatQuibbo", &CLUACheats::TheGreatQuibbo);
}

}  // namespace

void BindConsole(lua_State* L) {
    LuaClass<C> console(L);
    console.Constructor();
    BindTextAndVariables(console);
    BindWorld(console);
    BindPresentation(console);
    BindScripts(console);
    BindCheats(L);
}
