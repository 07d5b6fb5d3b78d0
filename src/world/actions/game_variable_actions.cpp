// The actions that write the game's own variables: one added into another, and the powers that a wish offers. Each
// writes this machine's table at once and tells every machine of the final value.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/script_messages.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* SCOPE_GLOBAL = "GLOBAL";
constexpr int WISHES_OFFERED = 5;
// Draws that may miss in a row before the powers still wanted are taken in the table's order.
constexpr int WISH_DRAWS_BEFORE_ORDER = 1000;

void Tell(const CGameAIBase& actor, const CString& name, int32_t value) {
    PostMessage(CMessageSetVariable(SCOPE_GLOBAL, name, value, CMessageSetVariable::SET, actor.GetId(), actor.GetId()));
}

CString WishPower(int32_t power) { return FormatString("WISHPOWER%02d", power); }

bool IsOffered(int32_t power) { return Game().GetVariables().PeekValue(WishPower(power).View()) != 0; }

// The power in a cell; nothing for a cell that the table does not have.
std::optional<int32_t> PowerAt(const C2DArray& table, int column, int row) {
    const CString& cell = table.GetAt(column, row);
    if (cell == table.GetDefault()) return std::nullopt;
    return static_cast<int32_t>(std::strtol(cell.c_str(), nullptr, 10));
}

// The distinct powers of the column that are not on offer, in the order of the rows.
std::vector<int32_t> Candidates(const C2DArray& table, int column) {
    std::vector<int32_t> powers;
    for (int row = 0; row < table.GetHeight(); ++row) {
        const std::optional<int32_t> power = PowerAt(table, column, row);
        if (power && !IsOffered(*power) && std::ranges::find(powers, *power) == powers.end()) powers.push_back(*power);
    }
    return powers;
}

}  // namespace

int16_t CGameAIBase::AddGlobals() {
    CVariableHash& globals = Game().GetVariables();
    const CVariable* addend = globals.FindKey(m_curAction.m_sString2.View());
    if (!addend) return ACTION_ERROR;
    const CString name = ToUpper(m_curAction.m_sString1.View());
    const CVariable* sum = globals.FindKey(name.View());
    // Wraps as the 32 bits of a stored value do.
    const auto value =
        static_cast<int32_t>(static_cast<uint32_t>(sum ? sum->m_nValue : 0) + static_cast<uint32_t>(addend->m_nValue));
    globals.SetKeyValue(name.View(), value);
    Tell(*this, name, value);
    return ACTION_DONE;
}

// Five powers, drawn from a column of the wish table, none twice. A column that has fewer distinct powers, or none
// because it lies outside the table, offers those that it has.
int16_t CGameAIBase::SetupWish(int32_t column) {
    for (int32_t power = 0; power < MAX_WISH_ENTRIES; ++power) {
        if (!IsOffered(power)) continue;
        Game().GetVariables().SetKeyValue(WishPower(power).View(), 0);
        Tell(*this, WishPower(power), 0);
    }

    const C2DArray& table = Rules().Table(CRuleTables::WISH);
    // Columns count from 1; one outside the table has nothing but the default.
    const int tableColumn = column >= 1 ? column - 1 : -1;
    std::vector<int32_t> left = Candidates(table, tableColumn);
    const size_t wanted = std::min<size_t>(WISHES_OFFERED, left.size());
    size_t offered = 0;
    const auto offer = [&](int32_t power) {
        Game().GetVariables().SetKeyValue(WishPower(power).View(), 1);
        Tell(*this, WishPower(power), 1);
        std::erase(left, power);
        ++offered;
    };

    for (int misses = 0; offered < wanted && misses < WISH_DRAWS_BEFORE_ORDER;) {
        const int row = static_cast<int>((int64_t{Rand()} * table.GetHeight()) >> 15);
        const std::optional<int32_t> power = PowerAt(table, tableColumn, row);
        if (!power || IsOffered(*power)) {
            ++misses;
            continue;
        }
        offer(*power);
        misses = 0;
    }
    while (offered < wanted) offer(left.front());
    return ACTION_DONE;
}
