// CZorGame: a party of the main campaign brought up to the expansion, for a game that begins with it or goes on into
// it.
#include <algorithm>

#include "net/messages/dialog_messages.h"
#include "net/messages/message.h"
#include "res/dimm.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

namespace {

// The companions speak and dream as the expansion has them; a character of the player's own has no row, and keeps
// what it has.
void TakeExpansionDialogs(CGameSprite& member) {
    const C2DArray& table = Rules().Table(CRuleTables::POST_DIALOG);
    const std::string_view name = member.m_szScriptName.View();
    const CString dialog = Rules().GetJoinDialogFile(name);
    if (dialog != table.GetDefault()) {
        member.m_talk.m_dialog = CResRef(dialog.View());
        PostMessage(CMessageSetDialogResRef(member.m_talk.m_dialog, member.GetId(), member.GetId()));
    }

    const CString dream = Rules().GetDreamFile(name);
    if (dream == table.GetDefault() || !dimmResourceExists(CResRef(dream.View()), RES_BCS)) return;
    auto script = std::make_unique<CAIScript>();
    script->Read(CResRef(dream.View()));
    member.m_dreamScript = std::move(script);
}

// What the expansion owes is its own, without the bonus that experience earned in play would bring.
void GiveOwedExperience(CGameSprite& member, int32_t experience) {
    uint32_t& field = *member.GetBaseStatsXPField();
    const int64_t owed = experience >= 0 ? experience : int64_t{CGameSprite::EXPERIENCE_STARTING25} - field;
    if (owed > 0) field = static_cast<uint32_t>(std::min<int64_t>(field + owed, UINT32_MAX));
}

}  // namespace

void CZorGame::UpdatePartyToExpansionPack(bool newCharacter, bool owed, int32_t experience) {
    m_campaign.m_bExpansionPack = true;
    for (CGameSprite* member : GetPartyMembers()) {
        TakeExpansionDialogs(*member);
        if (owed && !newCharacter) GiveOwedExperience(*member, experience);
        m_rules->Add25StartEquipment(*member, false);
    }
}
