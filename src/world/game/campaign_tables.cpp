// CZorGame: which campaign is played, and the tables that say where and with whom a game begins.
#include "net/messages/action_messages.h"
#include "net/messages/message.h"
#include "res/2da.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/script_holders.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"
#include "world/rules/world_map.h"
#include "world/script/action.h"

namespace {

using K = CRuleKeys;

// Columns of CAMPAIGN that the game reads itself.
constexpr const char* WORLD_MAP_COLUMN = "WORLDMAP";
constexpr const char* WORLD_SCRIPT_COLUMN = "WORLDSCRIPT";
constexpr const char* DEFAULT_WORLD_MAP = "WORLDMAP";

// A number in the table, or the engine's own value where the table has none.
uint32_t ExperienceOf(const C2DArray& table, K::Key row, uint32_t fallback) {
    int32_t value = 0;
    const bool given = table.FindRow(row) >= 0 && TryParseInt(table.GetAt(K::VALUE, row), value) && value >= 0;
    return given ? static_cast<uint32_t>(value) : fallback;
}

// The campaign's own cell, or nothing where its row leaves it to the default.
CString CampaignCell(const CString& campaign, const char* column) {
    const C2DArray& campaigns = Rules().Table(CRuleTables::CAMPAIGN);
    const CString& cell = campaigns.GetAt(column, campaign.View());
    return cell == campaigns.GetDefault() ? CString() : cell;
}

}  // namespace

void CZorGame::SetStartArea2DA(const CResRef& table) {
    m_rules->LoadTable(CRuleTables::START_AREA_FILE, table);
    const C2DArray& start = m_rules->Table(CRuleTables::START_AREA_FILE);
    const bool session = InSession();
    CGameSprite::EXPERIENCE_STARTING25 =
        ExperienceOf(start, session ? K::START_MP_XP : K::START_XP, CGameSprite::DEFAULT_EXPERIENCE_STARTING25);
    CGameSprite::EXPERIENCE_CAP_TQ2 =
        ExperienceOf(start, session ? K::START_MP_XP_CAP : K::START_XP_CAP, CGameSprite::DEFAULT_EXPERIENCE_CAP_TQ2);
}

void CZorGame::SetStartParty2DA(const CResRef& table) { m_rules->LoadTable(CRuleTables::ZQJ_START_PARTY, table); }

bool CZorGame::SetCampaign(const CString& campaign) {
    if (!campaign.IsEmpty() && m_rules->SetCampaign(campaign.View())) {
        m_campaign.name = campaign;
        m_campaign.active = true;
        return true;
    }
    m_campaign.name.Empty();
    m_campaign.active = false;
    m_rules->UnsetCampaign();
    return false;
}

void CZorGame::MoveToCampaign(const CString& campaign) {
    const CString map = CampaignCell(campaign, WORLD_MAP_COLUMN);
    m_worldMap->SetResRef(CResRef(map.IsEmpty() ? CString(DEFAULT_WORLD_MAP).View() : map.View()));
    if (const CString script = CampaignCell(campaign, WORLD_SCRIPT_COLUMN); !script.IsEmpty()) {
        if (CGameAIGame* holder = GetGameAI())
            holder->LoadScript(CGameAIBase::SCRIPT_LEVEL_OVERRIDE, CResRef(script.View()));
    }

    // A party that stands somewhere else already travels to where the campaign begins, each to its own start point.
    const bool session = InSession();
    const StartArea start = session ? m_rules->GetStartAreaMP() : m_rules->GetStartArea();
    const std::vector<CGameSprite*> members = GetPartyMembers();
    for (size_t portrait = 0; portrait < members.size(); ++portrait) {
        const CGameSprite& member = *members[portrait];
        const CGameArea* area = member.GetArea();
        if (!area || !start.area.IsValid() || area->m_resRef == start.area) continue;
        const int index = static_cast<int>(portrait);
        const CPoint point = session ? m_rules->GetStartPointMP(index) : m_rules->GetStartPoint(index);
        CAIAction leave(CAIAction::LEAVEAREALUA, point, 0, 0);
        leave.m_sString1 = start.area.GetResRefStr();
        const int32_t id = member.GetId();
        PostMessage(CMessageClearActions(id, id));
        PostMessage(CMessageAddAction(leave, id, id));
    }
}

CResRef CZorGame::GetWorldmapName() const { return m_worldMap->GetResRef(); }
