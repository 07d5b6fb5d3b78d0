#include "world/objects/trapped_object.h"

#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/area_messages.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/door.h"
#include "world/rules/game_options.h"
#include "world/script/group.h"

namespace {

bool IsBarEmpty() { return Game().GetButtonArray().m_nState == CZorButtonArray::STATE_NONE; }

// Any other order leaves the cursor as it is, and a click does nothing.
bool IsUsualOrder(int order) {
    return order == CZorCursor::CURSOR_ATTACK || order == CZorCursor::CURSOR_CAST ||
           order == CZorCursor::CURSOR_THIEVE || CZorCursor::IsOrderForCreatures(order);
}

}  // namespace

// ---- Lock and trap

TrapStatus TrappedObject::GetStatus() const { return {m_flags, m_trap.armed, m_trap.detected}; }

// Scripts and peers count on locking raising UNLOCKED too.
void TrappedObject::ChangeLock(const CGameAIBase& by, bool locked, uint32_t extraFlags) {
    by.RaiseTriggerOn(*this, CAITrigger::UNLOCKED);
    const uint32_t flags = FlagsLocked(locked) | extraFlags;
    if (m_nObjectType == TYPE_DOOR) m_flags = flags;
    PostMessage(CMessageUnlock(flags, by.GetId(), m_nId));
}

void TrappedObject::Disarm(const CGameAIBase& by) {
    by.RaiseTriggerOn(*this, CAITrigger::DISARMED);
    SetTrapActivated(0);
    SetDrawPoly(0);
    // A container forgets that its trap was ever found.
    if (m_nObjectType == TYPE_CONTAINER) SetTrapDetected(0);
    SendStatusFrom(by.GetId());
}

void TrappedObject::ApplyStatus(const TrapStatus& status) {
    m_flags = status.flags;
    m_trap.armed = status.trapActivated;
    m_trap.detected = status.trapDetected;
}

// An outline that another player's machine has shown is not announced back.
void TrappedObject::SetDrawPoly(int16_t ticks) {
    const bool changed = std::exchange(m_nOutlineTicks, ticks) != ticks;
    if (changed && !HostMessages().m_applying.m_bApplyingDrawPoly)
        PostMessage(CMessageSetDrawPoly(ticks, m_nId, m_nId));
}

void TrappedObject::HideOutlineOn(int16_t triggerId) {
    if ((triggerId == CAITrigger::ENTERED) == (m_nObjectType == TYPE_TRIGGER) && !TrapResets()) SetDrawPoly(0);
}

void TrappedObject::SpringTrap(int16_t event, int16_t harmlessEvent, const CAIObjectType& by) {
    if (!IsTrapped()) return SetTrigger(CAITrigger(harmlessEvent, by, 0));
    PostMessage(CMessageSetTrigger(CAITrigger(event, by, 0), m_nId, m_nId));
    if (TrapResets()) return;
    m_trap.armed = 0;
    SendStatus();
}

void TrappedObject::AIUpdate() {
    if (m_nOutlineTicks > 0) --m_nOutlineTicks;
    ProcessAI();
}

bool TrappedObject::CompressTime(uint32_t ticks) {
    m_nOutlineTicks = static_cast<int16_t>(std::max<int64_t>(int64_t{m_nOutlineTicks} - ticks, 0));
    return true;
}

// ---- The pointer

bool TrappedObject::IsUnderPointer() const { return m_pArea && m_pArea->m_input.m_idUnderPointer == m_nId; }

std::optional<int> TrappedObject::WaitingOrder() {
    const PointerState& pointer = Game().m_pointer;
    return pointer.mode == PointerMode::PickObject ? std::optional<int>(pointer.iconIndex) : std::nullopt;
}

bool TrappedObject::IsPointedAt(CPoint point) const {
    return GetOutline().Contains(point) && Game().GetGroup().IsPartyLeader();
}

std::optional<int> TrappedObject::GetOrderCursor(int order) const {
    if (order == CZorCursor::CURSOR_ATTACK && CanBeBashed()) return order;
    if (order == CZorCursor::CURSOR_CAST && TakesSpells()) return order;
    if (order == CZorCursor::CURSOR_THIEVE && CanBeDisarmed()) return CZorCursor::CURSOR_DISARM;
    if (order == CZorCursor::CURSOR_THIEVE && IsLocked()) return CZorCursor::CURSOR_PICK_LOCK;
    return std::nullopt;
}

void TrappedObject::SetCursor(int32_t hoverTicks) {
    std::optional<int> number;
    if (!IsBarEmpty() && AnswersPointer()) {
        if (const std::optional<int> order = WaitingOrder()) {
            if (!IsUsualOrder(*order)) return;
            number = GetOrderCursor(*order);
        } else if (Game().m_pointer.mode == PointerMode::Normal) {
            number = Game().GetGroup().GetCount() > 0 ? GetOwnCursor() : CZorCursor::CURSOR_ARROW;
        }
    }
    if (!number) return CGameObject::SetCursor(hoverTicks);
    const int frame = *number == CZorCursor::CURSOR_CAST ? Game().m_pointer.targetsLeft : CZorCursor::ANY_FRAME;
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(*number, false, frame);
}

void TrappedObject::OnActionButton(CPoint point) {
    PointerState& pointer = Game().m_pointer;
    const CAIGroup& group = Game().GetGroup();
    if (IsBarEmpty() || pointer.mode != PointerMode::PickPoint) pointer.lastClick = {};
    if (IsBarEmpty()) return CGameObject::OnActionButton(point);

    if (group.GetCount() > 0) {
        CGameArea::SetupPartyRunning();
        const CAITrigger clicked(CAITrigger::CLICKED, CAIObjectType::WithInstance(group.GetGroupLeader()), 0);
        PostMessage(CMessageSetTrigger(clicked, m_nId, m_nId));
    }
    if (pointer.mode == PointerMode::Normal) {
        Use(point);
    } else if (pointer.mode == PointerMode::PickObject && IsUsualOrder(pointer.iconIndex)) {
        TakeOrder(pointer.iconIndex, point);
    } else if (pointer.mode == PointerMode::PickGuard) {
        CGameObject::OnActionButton(point);
    }
}

void TrappedObject::TakeOrder(int order, CPoint point) {
    const std::optional<int> cursor = GetOrderCursor(order);
    if (!cursor) return CGameObject::OnActionButton(point);
    const auto aimedAtThis = [&](int16_t id) {
        CAIAction action(id);
        action.m_target = m_aiType;
        return action;
    };
    switch (*cursor) {
        case CZorCursor::CURSOR_ATTACK: OrderBashing(aimedAtThis(CAIAction::BASHDOOR)); break;
        case CZorCursor::CURSOR_DISARM: Game().GetGroup().GroupAction(aimedAtThis(CAIAction::REMOVETRAPS), true); break;
        case CZorCursor::CURSOR_PICK_LOCK: Game().GetGroup().GroupAction(aimedAtThis(CAIAction::PICKLOCK), true); break;
        default:
            if (!Game().UseMagicOnObject(m_nId)) return;
    }
    Game().EndPicking();
}

void TrappedObject::OrderBashing(const CAIAction& bash) { Game().GetGroup().GroupAction(bash, true); }

// ---- Drawing and dumping

bool TrappedObject::ShowsIcon() const {
    return Options().m_bShowTriggersOnTab && WorldScreen().HighlightEnabled() &&
           m_pArea->GetVisibility().IsExplored(m_pos);
}

void TrappedObject::RenderIcon(int sequence, CPoint center) const {
    const CZorbelin& view = m_pArea->GetView();
    CVidCell icon("CURSICON");
    icon.SequenceSet(sequence);
    CSize size;
    if (!icon.GetCurrentFrameSize(size)) return;
    // It keeps its size on the screen at any zoom.
    const CPoint corner = view.WorldToRendered(center) - CPoint{size.cx / 2, size.cy / 2};
    const CSize zoomed = {static_cast<int>(std::lround(static_cast<float>(size.cx) * view.m_fZoom)),
                          static_cast<int>(std::lround(static_cast<float>(size.cy) * view.m_fZoom))};
    icon.RenderScaled(CRect::FromSize(corner, zoomed), view.m_rectView);
}

void TrappedObject::DumpLine(const CString& line) { WorldScreen().DisplayText({}, line); }

void TrappedObject::DumpPlace(const CString& title, const CString& message) const {
    DumpLine(title);
    DumpLine(message);
    const std::string_view area = m_pArea ? m_pArea->m_resRef.View() : std::string_view();
    DumpLine(FormatString("Current Area: %.*s", static_cast<int>(area.size()), area.data()));
    DumpLine(FormatString("Current Position: x=%d y=%d", m_pos.x, m_pos.y));
}

void TrappedObject::DumpLock(uint32_t difficulty) const {
    DumpLine(FormatString("Locked: %s\n", YesNo(IsLocked())));
    DumpLine(FormatString("Lock Difficulty: %d%%\n", static_cast<int>(difficulty)));
}

void TrappedObject::DumpTrap() const {
    DumpLine(FormatString("Key Type: %.*s", static_cast<int>(m_key.View().size()), m_key.View().data()));
    DumpLine(FormatString("Trapped: %s", YesNo(IsTrapped())));
    DumpLine(FormatString("Trap Detected: %s", YesNo(m_trap.detected != 0)));
    DumpLine(FormatString("Reset Trap: %s", YesNo(TrapResets())));
    DumpLine(FormatString("Trap Detection Difficulty: %d%%", m_trap.detectionDifficulty));
    DumpLine(FormatString("Trap Removal Difficulty: %d%%", m_trap.removalDifficulty));
    const std::string_view script = m_scriptName.View();
    DumpLine(FormatString("Trap Script: %.*s", static_cast<int>(script.size()), script.data()));
    DumpLine(FormatString("Trap Launching Point: x=%d y=%d", m_trap.launchPoint.x, m_trap.launchPoint.y));
}

void TrappedObject::SendStatusFrom(int32_t sourceId) const {
    switch (GetObjectType()) {
        case TYPE_DOOR: PostMessage(CMessageDoorStatus(ObjectAs<CGameDoor>(this), sourceId, m_nId)); break;
        case TYPE_CONTAINER: PostMessage(CMessageContainerStatus(GetStatus(), sourceId, m_nId)); break;
        default: PostMessage(CMessageTriggerStatus(GetStatus(), sourceId, m_nId)); break;
    }
}
