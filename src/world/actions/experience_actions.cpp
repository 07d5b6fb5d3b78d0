// The action that grants the experience a rule table sets for a deed, by the party's level: to the party as a whole,
// or to each member in full.
#include <cstdlib>

#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

// A cell of this form is shared among the party.
constexpr std::string_view PARTY_SHARE = "P_";
constexpr std::string_view ANY_LEVEL = "0";

int32_t Number(std::string_view text) { return static_cast<int32_t>(std::strtol(CString(text).c_str(), nullptr, 10)); }

}  // namespace

int16_t CGameAIBase::AddXP2DA() {
    const C2DArray& table = Rules().Table(CRuleTables::XPLIST);
    const std::string_view row = m_curAction.m_sString1.View();
    CString cell = table.GetAt(FormatString("%d", Game().GetAveragePartyLevel()).View(), row);
    if (cell == table.GetDefault()) cell = table.GetAt(ANY_LEVEL, row);
    if (cell == table.GetDefault()) return ACTION_DONE;

    const std::string_view text = cell.View();
    if (text.starts_with(PARTY_SHARE)) {
        Game().AddPartyXP(Number(text.substr(PARTY_SHARE.size())));
        return ACTION_DONE;
    }
    const int32_t experience = Number(text);
    for (CGameSprite* member : Game().GetPartyMembers()) {
        Item_effect_st record;
        CGameEffect::ClearItemEffect(&record, OPCODE_XP);
        record.param1 = experience;
        record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
        if (std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(record)) {
            PostMessage(CMessageAddEffect(std::move(effect), false, m_nId, member->GetId()));
        }
        member->FeedBack(CGameSprite::FEEDBACK_EXPERIENCE, experience);
    }
    return ACTION_DONE;
}
