// The orders that the selected group gives all its members at once. Those that the other players must see go as
// messages, and run here in the next update.
#include <memory>

#include "net/messages/action_messages.h"
#include "world/creature/feedback/feedback_ids.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/action.h"
#include "world/script/group.h"
#include "world/script/trigger.h"

namespace {

// Too heavy to walk at all, or only slowly.
constexpr int32_t ENCUMBRANCE_SLOWED = 1;
constexpr int32_t ENCUMBRANCE_STOPPED = 2;

void ClearQueue(CGameSprite& creature) {
    creature.ClearActions(false);
    creature.m_bInterruptRequested = true;
}

}  // namespace

// False when the member carries too much to take a step; it says so either way.
bool CAIGroup::MayWalk(CGameSprite& member) {
    const int32_t load = member.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ENCUMBERANCE);
    if (load == ENCUMBRANCE_STOPPED) {
        member.FeedBack(SpriteFeedbackIds::FEEDBACK_TOOHEAVY_STOPPED, 1);
        return false;
    }
    if (load == ENCUMBRANCE_SLOWED) member.FeedBack(SpriteFeedbackIds::FEEDBACK_TOOHEAVY_SLOWED, 1);
    return true;
}

void CAIGroup::GroupAction(const CAIAction& action, bool clearFirst, const CAIAction* firstAction) {
    bool first = true;
    // A conversation that the player starts is the protagonist's, whoever is selected.
    if (firstAction && firstAction->OfType(CAIAction::PLAYERDIALOG)) {
        if (auto* protagonist = FindObject<CGameSprite>(Game().GetProtagonist())) {
            if (clearFirst) ClearQueue(*protagonist);
            const int32_t id = protagonist->GetId();
            PostMessage(CMessageAddAction(*firstAction, id, id));
            first = false;
        }
    }
    for (const int32_t id : GetGroupList()) {
        auto* member = FindObject<CGameSprite>(id);
        if (!member) continue;
        if (clearFirst) ClearQueue(*member);
        member->m_quickUse.groupTriggerId = -1;
        member->m_quickUse.orderCountdown = CGameSprite::USER_OVERRIDE_COUNT;

        const CAIAction& own = first && firstAction ? *firstAction : action;
        if (!own.OfType(CAIAction::MOVETOPOINT) || MayWalk(*member)) PostMessage(CMessageAddAction(own, id, id));
        // The one who leads answers, unless it is an attack, which has a cry of its own.
        if (first && clearFirst && !action.OfType(CAIAction::GROUPATTACK) && !action.OfType(CAIAction::ATTACK))
            member->PlaySound(SpriteVoiceGroups::SOUND_SELECT_ACTION, true, false, false);
        first = false;
    }
}

void CAIGroup::GroupSetTarget(int32_t targetId) {
    if (m_memberList.empty()) return;
    CAIAction attack(CAIAction::ATTACK);
    attack.m_target = CAIObjectType::WithInstance(targetId);
    if (m_memberList.size() == 1) {
        GroupAction(attack, true);
    } else if (FindObject(targetId)) {
        // Those who fight already go on with what they do, and turn to the target as they finish.
        GroupAction(attack, false, &attack);
    }
}

void CAIGroup::AddTrigger(const CAITrigger& trigger) {
    for (const int32_t id : GetGroupList()) {
        if (FindObject(id)) PostMessage(CMessageSetTrigger(trigger, id, id));
    }
}

void CAIGroup::AddEffect(std::unique_ptr<CGameEffect> effect) {
    if (!effect) return;
    for (const int32_t id : GetGroupList()) {
        auto* member = FindObject<CGameSprite>(id);
        if (!member) continue;
        if (std::unique_ptr<CGameEffect> copy = effect->Copy())
            member->AddEffect(std::move(copy), CGameAIBase::EFFECT_LIST_TIMED, false, true);
    }
}

void CAIGroup::ClearActions() {
    for (const int32_t id : GetGroupList()) {
        auto* member = FindObject<CGameSprite>(id);
        if (!member) continue;
        member->DropPath();
        member->DropSearchRequest();
        member->ClearActions(false);
        member->SetCurrAction(CAIAction::NULL_ACTION);
        member->SetSequence(CGameSprite::SEQ_READY);
        member->m_marking.SetDestMarker({-1, -1});
        // The others stop it too; here it stops at once.
        PostMessage(CMessageStopActions(id, id));
    }
}

void CAIGroup::SetGroupTriggerId(int32_t id) {
    for (const int32_t memberId : GetGroupList()) {
        if (auto* member = FindObject<CGameSprite>(memberId)) member->m_quickUse.groupTriggerId = id;
    }
}
