// A creature that leaves the game, and a puppet that answers to the party member it was made from.
#include "world/effects/opcodes/departure.h"

#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/transport/network.h"
#include "res/2da.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

namespace {

constexpr const char* FORMER_MEMBER_DIALOG = "MULTIJ";
constexpr int32_t MASTER_FROM_SOURCE = -1;
constexpr int PARTY_SLOTS = 6;

}  // namespace

void SendAwayFromParty(CGameSprite& creature) {
    const CRuleTables& rules = Rules();
    const CString post = rules.GetPostDialogFile(ToUpper(creature.m_szScriptName.View()).View());
    const bool missing = post == rules.Table(CRuleTables::POST_DIALOG).GetDefault();
    creature.m_talk.m_dialog = CResRef(missing ? FORMER_MEMBER_DIALOG : post.View());
    // Told to the other machines too: there a former member kept in the world, an imprisoned one freed, would still
    // speak its party dialogue.
    if (InSession()) PostMessage(CMessageSetDialogResRef(creature.m_talk.m_dialog, creature.GetId(), creature.GetId()));
    auto empty = std::make_unique<CAIScript>();
    empty->Read(CResRef(), false);
    creature.SetScript(CGameAIBase::SCRIPT_LEVEL_DEFAULT, std::move(empty));
    creature.LeaveParty();
}

// It goes with the creature, and so is never done.
bool CGameEffectDestroySelf::ApplyEffect(CGameSprite* creature) {
    const CZorGame& game = Game();
    const int32_t id = creature->GetId();
    if (game.IsPartyMember(id) && game.GetProtagonist() != id) SendAwayFromParty(*creature);
    creature->m_presence.m_bRemoveRequest = true;
    return true;
}

bool CGameEffectPuppetMaster::ApplyEffect(CGameSprite* creature) {
    CZorGame& game = Game();
    int32_t masterId = NO_OBJECT;
    if (m_param1 == MASTER_FROM_SOURCE) {
        masterId = m_sourceId;
        m_param1 = game.GetCharacterPortraitNum(masterId);
    } else if (const auto slot = static_cast<int16_t>(m_param1); slot >= 0 && slot < PARTY_SLOTS) {
        masterId = game.GetCharacterSlot(slot);
    }
    CDerivedStats& stats = creature->m_derivedStats;
    stats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID, masterId);
    stats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERTYPE, m_param2);

    auto* master = FindObject<CGameSprite>(masterId);
    if (!master) return true;
    if (InSession() && !master->IsControlledHere() && game.IsPartyMember(masterId)) {
        const int16_t slot = game.GetFixedOrderCharacterPortraitNum(masterId);
        const int location = game.GetMultiplayerSettings().GetCharacterControlledByPlayer(slot);
        HostMessages().ObjectControlSuggestion(Network().GetPlayerID(location), creature->GetId());
    }
    master->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETID, creature->GetId());
    return true;
}
