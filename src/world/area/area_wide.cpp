#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "res/2da.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/list_walks.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

// Another player's party members are that player's to spare.
bool IsSparedAsParty(const CGameObject& object) {
    const CZorGame& game = Game();
    return (game.IsPartyMember(object.GetId()) || game.IsFamiliar(object.GetId())) &&
           (!game.m_campaign.multiplayerGame || object.IsControlledHere());
}

}  // namespace

void CGameArea::ApplyEffect(const CGameEffect& effect, bool skipParty, std::optional<uint8_t> specific,
                            const CGameObject* excluded) {
    // Gathered first, since a message may run at once.
    std::vector<int32_t> targets;
    WalkAll(m_lVertical[CGameObject::LIST_FRONT], [&](const CGameObject& object) {
        if (&object == excluded || (skipParty && IsSparedAsParty(object))) return;
        if (!specific || object.GetAIType().m_nSpecific == *specific) targets.push_back(object.GetId());
    });
    for (const int32_t id : targets) PostMessage(CMessageAddEffect(effect.Copy(), id, id));
}

void CGameArea::CleanAir(const CResRef& tableName) {
    const C2DArray& table = tableName.IsValid() ? Rules().NamedTable(tableName) : Rules().Table(CRuleTables::CLEAN_AIR);
    for (const auto list : {CGameObject::LIST_FRONT, CGameObject::LIST_BACK}) {
        WalkAll(m_lVertical[list], [&](CGameObject& object) {
            const std::optional<uint16_t> number = object.GetLingeringProjectile();
            CPoint cell;
            if (number && table.Find(FormatString("%d", *number), cell, false)) object.RemoveFromArea();
        });
    }
}

void CGameArea::DebugDump(const CString& label, bool enabled) const {
    if (!enabled) return;
    const auto print = [](const CString& line) { WorldScreen().DisplayTextDebug("", line); };
    const auto is = [&](uint16_t type) { return m_header.Is(type) ? "TRUE" : "FALSE"; };

    print("DEBUG DUMP: CGameArea");
    print(label);
    const CString name = m_resRef.GetResRefStr();
    print(FormatString("Name: %.*s", static_cast<int>(name.GetLength()), name.c_str()));
    if (IsCampaignMode()) {
        print(FormatString("Day/Night: %s", is(AreaHeader::TYPE_CAMPAIGN_DAY_NIGHT)));
    } else {
        print(FormatString("Outdoor: %s", is(AreaHeader::TYPE_OUTDOOR)));
        print(FormatString("Day/Night: %s", is(AreaHeader::TYPE_DAY_NIGHT)));
        print(FormatString("Extended Night: %s", is(AreaHeader::TYPE_EXTENDED_NIGHT)));
        print(FormatString("Weather: %s", is(AreaHeader::TYPE_WEATHER)));
        print(FormatString("Area Type: %s", m_header.Is(AreaHeader::TYPE_CITY)      ? "CITY"
                                            : m_header.Is(AreaHeader::TYPE_FOREST)  ? "FOREST"
                                            : m_header.Is(AreaHeader::TYPE_DUNGEON) ? "DUNGEON"
                                                                                    : "NORMAL"));
    }
    print(FormatString("Rain Probability: %d%%", m_header.rainProbability));
    print(FormatString("Snow Probability: %d%%", m_header.snowProbability));
    print(FormatString("Fog Probability: %d%%", m_header.fogProbability));
    print(FormatString("Lightning Probability: %d%%", m_header.lightningProbability));
    for (const auto& entrance : m_entrances) {
        const CString scriptName(entrance.name.View());
        print(FormatString("    Entry Point: x=%d, y=%d, Scriptname=%.*s", entrance.x, entrance.y,
                           static_cast<int>(scriptName.GetLength()), scriptName.c_str()));
    }
}
