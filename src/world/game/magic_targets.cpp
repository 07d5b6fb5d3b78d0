// CZorGame: the targets that the player picks for the group leader's readied spell, item or ability, and the order
// that it is given once it has them all. An order for several targets names the last of them; the leader keeps the
// whole list, which the cast or the use goes through.
#include <utility>

#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/rules/button_data.h"
#include "world/script/action.h"
#include "world/script/group.h"

namespace {

// Where the picking of points ends.
constexpr CPoint NO_POINT = {-1, -1};

struct Orders {
    int16_t atObject = CAIAction::NO_ACTION;
    int16_t atPoint = CAIAction::NO_ACTION;
};

// By the kind of the readied button. What is cast at once has been cast already.
Orders OrdersFor(int16_t kind) {
    switch (kind) {
        case CAbilityId::KIND_SPELL: return {CAIAction::SPELL, CAIAction::SPELLPOINT};
        case CAbilityId::KIND_ITEM: return {CAIAction::USEITEM, CAIAction::USEITEMPOINT};
        case CAbilityId::KIND_SPELL_NODEC: return {CAIAction::SPELLNODEC, CAIAction::SPELLPOINTNODEC};
        case CAbilityId::KIND_FORCED_SPELL: return {CAIAction::FORCESPELL, CAIAction::FORCESPELLPOINT};
        default: return {};
    }
}

// Whether this pick leaves more to make. `none` ends the picking with the targets so far.
template <class Target>
bool PicksRemain(PointerState& pointer, std::vector<Target>& picked, const Target& target, const Target& none) {
    if (target == none) return false;
    picked.push_back(target);
    if (pointer.targetsLeft <= 1) return false;
    --pointer.targetsLeft;
    return true;
}

CAIAction MakeOrder(int16_t id, const CAbilityId& use, CPoint point) {
    if (use.m_nKind == CAbilityId::KIND_ITEM) return CAIAction(id, point, use.m_nSlot, use.m_nAbility);
    CAIAction order(id, point, 0, 0);
    order.m_sString1 = use.m_resRef.GetResRefStr();
    return order;
}

// As a player's order: it goes first, and holds the leader's scripts off for a while.
void GiveOrder(CGameSprite& leader, const CAIAction& order) {
    leader.ClearActions(false);
    leader.m_quickUse.orderCountdown = SpriteQuickUse::ORDER_COUNTDOWN;
    leader.m_quickUse.groupTriggerId = -1;
    leader.AddAction(order);
    leader.m_bInterruptRequested = true;
}

}  // namespace

bool CZorGame::UseMagicOnObject(int32_t id) {
    if (PicksRemain(m_pointer, m_pointer.pickedObjects, id, NO_OBJECT)) return false;
    std::vector<int32_t> targets = std::exchange(m_pointer.pickedObjects, {});
    m_pointer.targetsLeft = -1;

    CGameSprite* leader = FindObject<CGameSprite>(GetGroup().GetGroupLeader());
    const CGameObject* target = targets.empty() ? nullptr : FindObject(targets.back());
    if (!leader || !target) return true;
    const CAbilityId& use = leader->m_quickUse.current.m_abilityId;
    const int16_t action = OrdersFor(use.m_nKind).atObject;
    if (action == CAIAction::NO_ACTION) return true;

    CAIAction order = MakeOrder(action, use, NO_POINT);
    order.m_target = target->GetAIType();
    GiveOrder(*leader, order);
    leader->m_quickUse.furtherTargets = std::move(targets);
    leader->m_quickUse.furtherTargetsAwaitOrder = true;
    return true;
}

bool CZorGame::UseMagicOnGround(CPoint point) {
    if (PicksRemain(m_pointer, m_pointer.pickedPoints, point, NO_POINT)) return false;
    std::vector<CPoint> points = std::exchange(m_pointer.pickedPoints, {});
    m_pointer.targetsLeft = -1;

    CGameSprite* leader = FindObject<CGameSprite>(GetGroup().GetGroupLeader());
    if (!leader || points.empty()) return true;
    const CAbilityId& use = leader->m_quickUse.current.m_abilityId;
    const int16_t action = OrdersFor(use.m_nKind).atPoint;
    if (action == CAIAction::NO_ACTION) return true;

    GiveOrder(*leader, MakeOrder(action, use, points.back()));
    leader->m_quickUse.furtherTargetPoints = std::move(points);
    leader->m_quickUse.furtherTargetsAwaitOrder = true;
    return true;
}
