// Small rule tables for tests, written without their first two lines: the column names, then the rows.
//
//     AddRuleTable(game, CRuleTables::THAC0, R"(1  2
//                                       FIGHTER 20 19)");
#pragma once

#include "support/installation.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

inline CString RuleTableText(std::string_view rows, std::string_view fallback = "0") {
    return CString("2DA V1.0\n") + fallback + "\n" + Trimmed(rows) + "\n";
}

// Before the game starts.
inline void AddRuleTable(TestInstallation& game, CRuleTables::TableId table, std::string_view rows,
                         std::string_view fallback = "0") {
    game.AddResource(CRuleTables::GetResourceName(table).GetResRefStr() + ".2da", RuleTableText(rows, fallback).View());
}

// A table that the rules find by name.
inline void ServeRuleTable(const CResRef& name, std::string_view rows, std::string_view fallback = "0") {
    dimmServiceFromMemory(name, RES_2DA, RuleTableText(rows, fallback).View(), false);
}

// At any time. What the rules work out at the start, such as the slot layout, sees it only if they have yet to start.
inline void SetRuleTable(CRuleTables::TableId table, std::string_view rows, std::string_view fallback = "0") {
    const CResRef name = CRuleTables::GetResourceName(table);
    ServeRuleTable(name, rows, fallback);
    if (HasGameObject()) Rules().LoadTable(table, name);
}
