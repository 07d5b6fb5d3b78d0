// The global variables that a creature's death changes, once.
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/variable_hash.h"
#include "world/script/id_list.h"

namespace {

constexpr uint32_t DEATH_GLOBALS_DONE = 0x40000000;
constexpr uint32_t KILL_FACTION = 0x80;
constexpr uint32_t KILL_TEAM = 0x100;

void AddToGlobal(std::string_view name, int32_t amount) {
    CVariableHash& globals = Game().GetVariables();
    globals.SetKeyValue(name, globals.GetKeyValue(name, 0) + amount);
}

void CountKill(const char* list, uint8_t number) {
    const CAIIdList ids{CResRef(list)};
    if (const CAIId* entry = ids.Find(number))
        AddToGlobal(FormatString("%s%s", CGameAIBase::GlobalDeathVarPrefix, entry->m_line.c_str()).View(), 1);
}

}  // namespace

void CGameSprite::SetDeathGlobals() {
    uint32_t& flags = m_baseStats.m_extraFlags;
    if ((flags & DEATH_GLOBALS_DONE) != 0) return;
    flags |= DEATH_GLOBALS_DONE;
    using Header = CCreatureFileHeader;
    if ((flags & Header::EXTRA_COUNT_DEATH_BY_NAME) != 0) {
        const CString name(m_szScriptName.View().substr(0, 32));
        AddToGlobal(FormatString("%s%s", name.c_str(), DEAD_KAPUTZ_GLOBAL_SUFFIX).View(), 1);
    }
    if ((flags & KILL_FACTION) != 0) CountKill("Faction", m_baseStats.m_faction);
    if ((flags & KILL_TEAM) != 0) CountKill("Team", m_baseStats.m_team);
    if ((flags & Header::EXTRA_GOOD_ON_DEATH) != 0) AddToGlobal("GOOD", m_baseStats.m_goodOnDeath);
    if ((flags & Header::EXTRA_LAW_ON_DEATH) != 0) AddToGlobal("LAW", m_baseStats.m_lawOnDeath);
    if ((flags & Header::EXTRA_LADY_ON_DEATH) != 0) AddToGlobal("LADY", m_baseStats.m_ladyOnDeath);
    if ((flags & Header::EXTRA_MURDER_ON_DEATH) != 0) AddToGlobal("MURDER", m_baseStats.m_murderOnDeath);
}
