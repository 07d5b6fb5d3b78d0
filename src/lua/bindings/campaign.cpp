// The campaign's rules, which the menus reach as `ovk` in engine mode 3 and find nil in the others.
#include "campaign/ostravelle.h"
#include "lua/binder.h"
#include "lua/module.h"

void BindCampaign(lua_State* L) {
    LuaClass<COstravelle>(L)
        .Method("SpellContextClickable", &COstravelle::SpellContextClickable)
        .Method("SpecialAbilitiesContextClickable", &COstravelle::SpecialAbilitiesContextClickable)
        .Method("GetBestiaryKnown", &COstravelle::GetBestiaryKnown);
}
