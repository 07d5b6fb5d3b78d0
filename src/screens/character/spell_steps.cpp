// The spell steps' shared parts: rule-table cells by class level, the school test, and the panels' rows in Lua.
#include "screens/character/spell_steps.h"

#include <lua.hpp>

#include <algorithm>

#include "foundation/lua.h"
#include "res/2da.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/class_table.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace spells {

int LevelIndex(int spellLevel) { return std::clamp(spellLevel, 1, MAGE_LEVELS) - 1; }

int32_t Cell(const C2DArray& table, int classLevel, int spellLevel) {
    if (classLevel <= 0 || spellLevel <= 0 || classLevel > table.GetHeight() || spellLevel > table.GetWidth())
        return ParseInt(table.GetDefault().View());
    return table.GetAtLong(spellLevel - 1, classLevel - 1);
}

CResRef GroundIcon(const CResRef& icon) {
    std::string name(icon.View());
    if (!name.empty() && (name.back() == 'C' || name.back() == 'A')) name.back() = 'B';
    return CResRef(name);
}

bool IsAutomaticPick(const CResRef& spell, int spellLevel) {
    const CRuleTables& rules = Rules();
    const int rows = rules.Table(CRuleTables::AUTOMATIC_SPELL_PICKER).GetHeight();
    for (int row = 0; row < rows; ++row) {
        if (rules.GetAutoSpellPick(static_cast<uint8_t>(spellLevel), static_cast<uint8_t>(row)) == spell) return true;
    }
    return false;
}

bool CountsForSchool(const CGameSprite& character, const CSpell& spell) {
    const uint32_t kitMask = character.GetKitMask();
    if (!(kitMask & KIT_NONE) && character.IsSpellSchool(spell.GetSchool())) return true;
    return (kitMask & KIT_WILDMAGE) && (spell.GetNotUsableBy() & NOT_USABLE_BY_WILD_MAGE_SCHOOL);
}

void GiveUpFightersAbility(CGameSprite& character) {
    constexpr uint16_t KIT_DUAL_FIGHTER = 0x1;
    constexpr int DISABLED_BUTTON = 2;
    uint8_t active = 0;
    uint8_t inactive = 0;
    character.GetAIType().GetActiveInactiveClasses(active, inactive);
    if (active == inactive || inactive != CAIObjectIds::C_FIGHTER) return;
    if (active != CAIObjectIds::C_MAGE && active != CAIObjectIds::C_CLERIC && active != CAIObjectIds::C_DRUID) return;
    if (!(character.m_baseStats.m_kitLow & KIT_DUAL_FIGHTER)) return;
    character.UnapplySpell(CResRef("SPCL322"));
    character.m_derivedStats.m_disabledButtons[DISABLED_BUTTON] = false;
}

namespace {

bool FieldBoolean(lua_State* L, int table, const char* key) {
    LuaGetFieldRaw(L, table, key);
    const bool value = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return value;
}

CResRef FieldName(lua_State* L, int table, const char* key) {
    LuaGetFieldRaw(L, table, key);
    const CResRef value(lua_isstring(L, -1) ? std::string_view(lua_tostring(L, -1)) : std::string_view());
    lua_pop(L, 1);
    return value;
}

int32_t FieldNumber(lua_State* L, int table, const char* key) {
    LuaGetFieldRaw(L, table, key);
    const auto value = static_cast<int32_t>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return value;
}

// Pushes row n of the panel's list, or answers false with nothing pushed.
bool PushPanelRow(lua_State* L, int32_t row) {
    LuaPushGlobal(L, "chargen.choose_spell");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_rawgeti(L, -1, row);
    lua_remove(L, -2);
    if (lua_istable(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

PanelRow ReadRowOnTop(lua_State* L) {
    const int top = lua_gettop(L);
    return {FieldName(L, top, "key"), FieldBoolean(L, top, "enabled"), FieldBoolean(L, top, "known"),
            FieldNumber(L, top, "count")};
}

}  // namespace

void ForEachEntry(int spellLevel, const std::function<void(const CResRef& name, bool hidden)>& visit) {
    lua_State* L = g_lua;
    const LuaStackGuard guard;
    LuaPushGlobal(L, "spellBook");
    if (!lua_istable(L, -1)) return;
    lua_rawgeti(L, -1, spellLevel);
    if (!lua_istable(L, -1)) return;
    const int level = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, level)) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
            const CResRef name(std::string_view(lua_tostring(L, -2)));
            visit(name, FieldBoolean(L, lua_gettop(L), "hidden"));
        }
        lua_pop(L, 1);
    }
}

std::optional<PanelRow> ReadPanelRow(int32_t row) {
    lua_State* L = g_lua;
    const LuaStackGuard guard;
    if (!PushPanelRow(L, row)) return std::nullopt;
    return ReadRowOnTop(L);
}

std::vector<PanelRow> ReadPanelRows() {
    std::vector<PanelRow> rows;
    for (int32_t row = 1;; ++row) {
        std::optional<PanelRow> read = ReadPanelRow(row);
        if (!read) return rows;
        rows.push_back(*read);
    }
}

void SetPanelRowEnabled(int32_t row, bool enabled) {
    lua_State* L = g_lua;
    const LuaStackGuard guard;
    if (!PushPanelRow(L, row)) return;
    lua_pushboolean(L, enabled);
    LuaSetFieldRaw(L, -2, "enabled");
}

void SetPanelRowCount(int32_t row, int32_t count) {
    lua_State* L = g_lua;
    const LuaStackGuard guard;
    if (!PushPanelRow(L, row)) return;
    lua_pushnumber(L, count);
    LuaSetFieldRaw(L, -2, "count");
}

bool IsSpecialistEntry(const char* table, int spellLevel, const CResRef& key) {
    lua_State* L = g_lua;
    const LuaStackGuard guard;
    LuaPushGlobal(L, table);
    if (!lua_istable(L, -1)) return false;
    lua_rawgeti(L, -1, spellLevel);
    if (!lua_istable(L, -1)) return false;
    LuaGetFieldRaw(L, -1, std::string(key.View()).c_str());
    return lua_istable(L, -1) && FieldBoolean(L, lua_gettop(L), "specialist");
}

}  // namespace spells
