// The small look-ups that more than one step of the creation screen makes.
#include <lua.hpp>

#include <algorithm>
#include <array>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/export_name.h"
#include "screens/character/spell_steps.h"
#include "screens/character/step_machine.h"
#include "screens/front/start_screen.h"
#include "sound/sound_mixer.h"
#include "ui/menu_stack.h"
#include "video/bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

namespace step_machine {

namespace {

constexpr int32_t LARGEST_CUSTOM_PORTRAIT = 1024;  // pixels, either way
constexpr const char* MENU_CUSTOMIZE = "CHARACTER_CUSTOMIZE";

CString Trimmed(CString text) {
    text.TrimLeft();
    text.TrimRight();
    return text;
}

}  // namespace

bool IsOneOf(uint8_t classId, std::span<const uint8_t> classes) {
    return std::ranges::find(classes, classId) != classes.end();
}

void Unhandled(const char* format, int32_t value) { Log(format, value); }

CString TypedText(const char* global) { return Trimmed(LuaGetGlobal<CString>(global)); }

// Whatever the menu keeps there, even false or a table: only nil is nothing.
bool IsGlobalSet(const char* global) {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, global);
    return !LuaIsNil(g_lua, -1);
}

// The bitmap that a custom-picture list names at that place, counted from 0; the list counts from 1.
CString CustomPicture(const char* list, int32_t index) {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, list);
    if (!lua_istable(g_lua, -1)) return {};
    lua_rawgeti(g_lua, -1, index + 1);
    return CString(LuaToText(g_lua, -1));
}

bool FitsAsPortrait(const CString& name) {
    CSize size;
    if (!CVidBitmap(CResRef(name)).GetImageDimensions(size)) return false;
    return size.cx <= LARGEST_CUSTOM_PORTRAIT && size.cy <= LARGEST_CUSTOM_PORTRAIT;
}

uint32_t StartingExperience() {
    return Game().m_campaign.m_bExpansionPack ? CGameSprite::EXPERIENCE_STARTING25 : CGameSprite::EXPERIENCE_STARTING;
}

// The highest level, from `from` down, at which the creature memorizes spells of the kind; 0 if none.
uint8_t HighestMageLevel(CGameSprite& creature, int from) {
    for (int level = from; level >= 1; --level) {
        if (Rules().GetMaxMemorizedSpellsMage(creature.GetAIType(), creature.m_derivedStats,
                                              creature.m_baseStats.GetKit(), level) != 0)
            return static_cast<uint8_t>(level);
    }
    return 0;
}

uint8_t HighestPriestLevel(CGameSprite& creature, int from) {
    for (int level = from; level >= 1; --level) {
        if (Rules().GetMaxMemorizedSpellsPriest(creature.GetAIType(), creature.m_derivedStats, level).slots != 0)
            return static_cast<uint8_t>(level);
    }
    return 0;
}

// The seven skills that a thief's class gives, in the order in which they are worked out.
struct ComputedSkill {
    const char* name;
    uint8_t CCreatureFileHeader::*field;
};
constexpr ComputedSkill COMPUTED_SKILLS[] = {
    {"PICK_POCKETS", &CCreatureFileHeader::m_pickPocket},
    {"SET_TRAPS", &CCreatureFileHeader::m_setTraps},
    {"OPEN_LOCKS", &CCreatureFileHeader::m_lockPicking},
    {"FIND_TRAPS", &CCreatureFileHeader::m_findTraps},
    {"MOVE_SILENTLY", &CCreatureFileHeader::m_moveSilently},
    {"HIDE_IN_SHADOWS", &CCreatureFileHeader::m_hideInShadows},
    {"DETECT_ILLUSION", &CCreatureFileHeader::m_detectIllusions},
};

void ComputeThiefSkills(CGameSprite& creature) {
    const CRuleTables& rules = Rules();
    CCreatureFileHeader& file = creature.m_baseStats;
    for (const ComputedSkill& skill : COMPUTED_SKILLS)
        file.*skill.field = static_cast<uint8_t>(rules.GetInnateClassSkill(creature, skill.name));
    for (const ComputedSkill& skill : COMPUTED_SKILLS) {
        const int percentage = rules.GetThiefSkillPercentage(creature, skill.name, 0);
        file.*skill.field = static_cast<uint8_t>(file.*skill.field * percentage / 100);
    }
}

void ReturnToRecord(bool pushCustomize) {
    CScreenCharacter* record = g_pTavoshMivrel->GetEngineCharacter();
    if (!record) return;
    record->UpdateMainPanel();
    record->SelectEngine(record);
    if (pushCustomize) uiPush(MENU_CUSTOMIZE);
}

}  // namespace step_machine
