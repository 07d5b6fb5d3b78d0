// From the name of a random item, a sum of gold or "NAME*count" to a real item.
#include "foundation/util.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

// "RNDTRE03" is a draw from the third row of its table.
struct Lottery {
    std::string_view prefix;
    CRuleTables::TableId table;
    int dice;
    int sides;
};

// In this order, so that a prize may be a ticket for a later one.
constexpr Lottery LOTTERIES[] = {
    {"RNDEQU", CRuleTables::RANDOM_EQUIPMENT, 2, 10}, {"RNDTRE", CRuleTables::RANDOM_TREASURE, 2, 10},
    {"RNDMAG", CRuleTables::RANDOM_MAGIC, 2, 10},     {"RNDWEP", CRuleTables::RANDOM_WEAPON, 1, 20},
    {"RNDSCR", CRuleTables::RANDOM_SCROLL, 1, 20},
};
constexpr int ROW_DIGIT = 7;

CString Draw(const Lottery& lottery, const CString& ticket) {
    int column = 0;
    for (int die = 0; die < lottery.dice; ++die) column += CUtil::UtilRandInt(lottery.sides);
    return Rules().Table(lottery.table).GetAt(column, ticket[ROW_DIGIT] - '1');
}

uint16_t CountIn(std::string_view text) {
    return static_cast<uint16_t>(std::clamp<int32_t>(ParseInt(text), 0, CItem::MOST_USES));
}

// Above that percentage of the most, and up to the most.
uint16_t DrawGold(int32_t percent, int32_t most) {
    const int64_t low = int64_t{percent} * most / 100;
    return static_cast<uint16_t>(low + CUtil::UtilRandInt(static_cast<int32_t>(most - low)) + 1);
}

}  // namespace

void CRuleTables::GetRandomItem(CString& name) const {
    const C2DArray& table = Table(RANDOM_TREASURE_DVL);
    // Every item that is made comes through here, and hardly any has a row.
    if (table.FindRow(name) == C2DArray::NOT_FOUND) return;

    int row = table.GetHeight() - 1;
    while (row >= 0 && table.GetRowName(row) != name) --row;
    if (row < 0) return;

    int choices = 0;
    while (choices < table.GetWidth() && !IsBlankCell(table.GetAt(choices, row))) ++choices;
    name = table.GetAt(CUtil::UtilRandInt(choices), row);
}

void CItem::ResolveRandomItem(const CResRef& name) {
    CString text = ToUpper(name.View());
    Rules().GetRandomItem(text);
    for (const Lottery& lottery : LOTTERIES) {
        if (!text.View().starts_with(lottery.prefix)) continue;
        m_nUsageCount1 = 1;
        text = Draw(lottery, text);
    }

    const int star = text.Find('*');
    if (CRuleTables::IsBlankCell(text)) {
        SetResRef({});
    } else if (IsDigit(text[0])) {
        m_nUsageCount1 = star < 0 ? CountIn(text) : DrawGold(ParseInt(text), ParseInt(text.Mid(star + 1)));
        SetResRef(CITEM_RANDOM_GOLD_RESREF);
    } else if (star >= 0) {
        m_nUsageCount1 = CountIn(text.Mid(star + 1));
        SetResRef(text.Left(star));
    } else {
        SetResRef(text);
    }
}
