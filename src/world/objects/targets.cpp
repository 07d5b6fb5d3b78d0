// The objects that an action or a trigger may be aimed at, out of those that its selector names.
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/ai_util.h"

namespace {

constexpr int32_t BLIND_REACH_CELLS = 4;

CGameObject* FindAvailable(CGameAIBase& seeker, const CAIObjectType& selector, bool ignoreRange) {
    CGameObject* target = selector.GetShare(&seeker, false, ignoreRange);
    const auto* creature = ObjectAs<CGameSprite>(target);
    const bool refused = creature && (creature->GetActiveStats().m_immunityAIType.OnList(seeker.GetAIType()) ||
                                      !creature->m_presence.m_bRenderable);
    return refused ? nullptr : target;
}

// The player sees for a blind party member, and the script for the actors of a cut-scene.
bool IsBeyondBlindReach(const CGameAIBase& seeker, const CGameObject& target) {
    const auto* creature = ObjectAs<CGameSprite>(&seeker);
    if (!creature || !creature->GetActiveStats().HasState(STATE_BLIND) || !ObjectAs<CGameSprite>(&target)) return false;
    if (Game().IsPartyMember(seeker.GetId()) || Game().m_gameSave.InCutScene()) return false;
    const int32_t cells =
        CAIUtil::CountSquares(SearchGrid::CellOf(seeker.GetPos()), SearchGrid::CellOf(target.GetPos()));
    return cells > creature->GetPersonalSpace() / 2 + BLIND_REACH_CELLS;
}

CGameObject* Aim(CGameAIBase& seeker, CGameObject* target) {
    seeker.UpdateTarget(target);
    return target;
}

}  // namespace

CGameObject* CGameAIBase::FindTarget(const CAIObjectType& selector, uint8_t type, bool ignoreRange) {
    CGameObject* target = FindAvailable(*this, selector, ignoreRange);
    return target && target->IsOfType(type) && !IsBeyondBlindReach(*this, *target) ? target : nullptr;
}

CGameObject* CGameAIBase::GetTargetShare(bool ignoreRange) {
    return Aim(*this, FindAvailable(*this, m_curAction.m_target, ignoreRange));
}

CGameObject* CGameAIBase::GetTargetShare(const CAIObjectType& selector) {
    return Aim(*this, FindAvailable(*this, selector, false));
}

CGameObject* CGameAIBase::GetTargetShareType(uint8_t type, bool ignoreRange) {
    return Aim(*this, FindTarget(m_curAction.m_target, type, ignoreRange));
}

CGameObject* CGameAIBase::GetTargetShareType(const CAIObjectType& selector, uint8_t type) {
    return Aim(*this, FindTarget(selector, type));
}

CGameSprite* CGameAIBase::QuickDecode(CAIObjectType& selector) {
    selector.Decode(this);
    auto* creature = ObjectAs<CGameSprite>(selector.GetShare(this));
    return creature && !creature->GetAIType().IsNotSprite() ? creature : nullptr;
}
