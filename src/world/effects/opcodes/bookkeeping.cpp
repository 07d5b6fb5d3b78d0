#include "world/effects/opcodes/bookkeeping.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "net/messages/script_messages.h"
#include "res/2da.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/rules/rule_tables.h"

namespace {

// The three resource names read as one text.
CString ComposedName(const CGameEffect& effect) {
    CString name(effect.m_resource.View());
    name += CString(effect.m_resource2.View());
    name += CString(effect.m_resource3.View());
    return name;
}

// Experience never wraps: a loss below nothing leaves nothing, and a gain stops at what the field holds.
template <typename Field>
Field Bounded(int64_t value) {
    return static_cast<Field>(
        std::clamp<int64_t>(value, std::numeric_limits<Field>::min(), std::numeric_limits<Field>::max()));
}

}  // namespace

bool CGameEffectSetLocalVariable::ApplyEffect(CGameSprite* creature) {
    CVariable variable{
        .m_szName = m_variableName,
        .m_nType = static_cast<int16_t>(m_resistFlags),
        .m_nSubType = static_cast<int16_t>(m_param3),
        .m_dwValue = static_cast<uint32_t>(m_param2),
        .m_nValue = m_param1,
        .m_fValue = static_cast<double>(m_param4),
        .m_szText = ComposedName(*this).View(),
    };

    const bool onlyIfMissing = m_special != 0;
    if (onlyIfMissing && creature->m_localVariables.FindKey(variable.m_szName.View())) return true;

    creature->m_localVariables.AddKey(variable);
    PostMessage(CMessageSetVariable("LOCALS", CString(variable.m_szName.View()), m_param1, CMessageSetVariable::SET,
                                    creature->GetId(), creature->GetId()));
    m_done = !onlyIfMissing;
    return true;
}

bool CGameEffectXP::ApplyEffect(CGameSprite* creature) {
    enum Mode : int32_t { ADD = 0, SET = 1, PERCENT = 2 };
    const bool permanent = m_timing == EFFECTTYPE_PERMANENT;
    uint32_t& stored = *creature->GetBaseStatsXPField();
    uint8_t active = 0;
    uint8_t inactive = 0;
    creature->m_liveTypeAI.GetActiveInactiveClasses(active, inactive);

    int64_t bonus = 0;
    if (Game().GetProtagonist() == creature->GetId()) {
        const int32_t wisdom = creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_WIS);
        bonus = Rules().Table(CRuleTables::XP_BONUS).GetAtLong(wisdom - 1, CRuleTables::WISDOMXPBONUS);
    }
    switch (m_param2) {
        case ADD: {
            const int64_t amount = m_param1 + int64_t{m_param1} * bonus / 100;
            if (permanent) {
                stored = Bounded<uint32_t>(stored + amount);
            } else {
                int32_t& field = creature->m_bonusStats.GetXPField(active);
                field = Bounded<int32_t>(field + amount);
            }
            break;
        }
        case SET:
            if (permanent)
                stored = static_cast<uint32_t>(std::max(m_param1, 0));
            else
                creature->m_derivedStats.GetXPField(active) = m_param1;
            break;
        case PERCENT: {
            const int64_t scaled = int64_t{stored} * std::max(m_param1, 0) / 100;
            if (permanent)
                stored = Bounded<uint32_t>(scaled);
            else
                creature->m_derivedStats.GetXPField(active) = Bounded<int32_t>(scaled);
            break;
        }
        default: return true;
    }
    m_forceRepass = permanent;
    m_done = permanent;
    return true;
}
