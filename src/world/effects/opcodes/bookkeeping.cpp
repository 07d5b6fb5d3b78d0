#include "world/effects/opcodes/bookkeeping.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/engine_settings.h"
#include "net/messages/game_messages.h"
#include "net/messages/script_messages.h"
#include "res/2da.h"
#include "world/area/area.h"
#include "world/area/area_notes.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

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

// Adds to a variable that exists (or sets it), and makes one that is new with the value.
void SetComposed(const CGameEffect& effect, CVariableHash& variables, const char* scope, int32_t target) {
    const CString name = ComposedName(effect);
    auto operation = CMessageSetVariable::SET;
    if (variables.FindKey(name.View())) {
        if (effect.m_param2 == CMessageSetVariable::ADD) operation = CMessageSetVariable::ADD;
    } else {
        CVariable variable{.m_szName = name.View(), .m_nValue = effect.m_param1};
        variables.AddKey(variable);
    }
    PostMessage(CMessageSetVariable(scope, name, effect.m_param1, operation, target, target));
}

int16_t Signed16(int32_t value) { return static_cast<int16_t>(value); }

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

bool CGameEffectSetGlobal::ApplyEffect(CGameSprite* creature) {
    SetComposed(*this, Game().GetVariables(), "GLOBAL", creature->GetId());
    m_done = true;
    return true;
}

bool CGameEffectSetLocalExternal::ApplyEffect(CGameSprite* creature) {
    SetComposed(*this, creature->m_localVariables, "LOCALS", creature->GetId());
    m_done = true;
    return true;
}

bool CGameEffectGold::ApplyEffect(CGameSprite* creature) {
    enum Mode : int32_t { ADD = 0, SET = 1, PERCENT = 2 };
    CZorGame& game = Game();
    if (game.GetCharacterPortraitNum(creature->GetId()) >= 0) {
        m_done = true;
        const int64_t gold = game.m_party.gold;
        switch (static_cast<uint32_t>(m_param2)) {
            case SET: game.AddPartyGold(Bounded<int32_t>(m_param1 - gold)); break;
            case PERCENT: game.AddPartyGold(Bounded<int32_t>(gold * Signed16(m_param1) / 100 - gold)); break;
            case ADD: {
                // Outside the campaign a positive amount is what the party pays.
                int64_t amount = IsCampaignMode() ? m_param1 : -int64_t{m_param1};
                if (amount < 0) amount = std::max(amount, -gold);
                PostMessage(CMessagePartyGold(Bounded<int32_t>(amount), CMessagePartyGold::ADD, true, creature->GetId(),
                                              creature->GetId()));
                break;
            }
            default: break;
        }
        return true;
    }

    const bool permanent = m_timing == EFFECTTYPE_PERMANENT;
    uint32_t& stored = creature->m_baseStats.m_gold;
    // Gold, like experience, never wraps: a loss below nothing leaves nothing.
    switch (m_param2) {
        case ADD:
            if (permanent)
                stored = Bounded<uint32_t>(int64_t{stored} + Signed16(m_param1));
            else
                creature->m_bonusStats.AddAtOffset(CDerivedStats::OFFSET_GOLD, Signed16(m_param1));
            break;
        case SET:
        case PERCENT: {
            // A set gives the amount's low byte: 300 sets 44.
            const int64_t value = m_param2 == SET ? (m_param1 & 0xFF) : int64_t{Signed16(m_param1)} * stored / 100;
            if (permanent)
                stored = Bounded<uint32_t>(value);
            else
                creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_GOLD,
                                                     Bounded<int32_t>(std::max<int64_t>(value, 0)));
            break;
        }
        default: return true;
    }
    m_forceRepass = permanent;
    m_done = permanent;
    return true;
}

bool CGameEffectReputation::ApplyEffect(CGameSprite* creature) {
    enum Mode : int32_t { ADD = 0, SET = 1, PERCENT = 2, PARTY_ADD = 3, PARTY_SET = 4, PARTY_PERCENT = 5 };
    constexpr int32_t LOWEST = 10;
    constexpr int32_t HIGHEST = 200;
    const auto clamp = [](int64_t value) {
        return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(value, LOWEST), HIGHEST));
    };
    const bool permanent = m_timing == EFFECTTYPE_PERMANENT;
    uint8_t& stored = creature->m_baseStats.m_reputation;

    switch (m_param2) {
        case ADD:
            if (permanent)
                stored = static_cast<uint8_t>(clamp(int64_t{stored} + m_param1));
            else
                creature->m_bonusStats.AddAtOffset(CDerivedStats::OFFSET_REPUTATION, Signed16(m_param1));
            break;
        case SET:
        case PERCENT: {
            const int32_t value = clamp(m_param2 == SET ? m_param1 : int64_t{Signed16(m_param1)} * stored / 100);
            if (permanent)
                stored = static_cast<uint8_t>(value);
            else
                creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_REPUTATION, value);
            break;
        }
        case PARTY_ADD:
        case PARTY_SET:
        case PARTY_PERCENT: {
            const int64_t points = Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER;
            const int64_t value = m_param2 == PARTY_ADD   ? points + m_param1
                                  : m_param2 == PARTY_SET ? m_param1
                                                          : points * Signed16(m_param1) / 100;
            Game().SetReputation(Bounded<int16_t>(value), true);
            m_forceRepass = true;
            m_done = true;
            return true;
        }
        default: return true;
    }
    m_forceRepass = permanent;
    m_done = permanent;
    return true;
}

bool CGameAddMapNote::ApplyEffect(CGameSprite* creature) {
    if (CGameArea* area = creature->GetArea()) {
        area->GetNotes().AddPredefinedNote(static_cast<uint32_t>(m_param1), static_cast<uint32_t>(m_param2),
                                           m_targetPoint, true);
        m_done = true;
    }
    return true;
}

bool CGameRemoveMapNote::ApplyEffect(CGameSprite* creature) {
    if (CGameArea* area = creature->GetArea()) {
        area->GetNotes().RemoveTextFromNote(static_cast<uint32_t>(m_param1), m_targetPoint);
        m_done = true;
    }
    return true;
}
