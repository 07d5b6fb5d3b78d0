// Which campaign's tables the game plays by.
#include "world/game/game.h"
#include "world/rules/rule_tables.h"

bool CZorGame::SetCampaign(const CString& campaign) {
    const bool accepted = m_rules->SetCampaign(campaign);
    if (!accepted) m_rules->UnsetCampaign();
    m_campaign.name = accepted ? campaign : CString();
    m_campaign.active = accepted;
    return accepted;
}
