// An object with no answer of its own to the pointer is as good as the ground under it.
#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "screens/view/cursor.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/group.h"

namespace {

constexpr int CURSOR_WALK = 4;
constexpr int CURSOR_GUARD = 16;
constexpr int CURSOR_CAST = 20;

void Guard(CGameArea& area) {
    CZorGame& game = Game();
    game.GetGroup().GroupProtectPoint(area.m_input.m_ptPress, game.m_party.formation, CAIGroup::NO_FACING, 0);
    area.m_input.m_bFormationDrag = false;
    game.EndPicking();
}

// Whether the click gives a new order, and does not merely repeat the last.
bool TakeClick(PointerState& pointer, CPoint point) {
    if (!std::exchange(pointer.allowRepeatedClick, false) && pointer.lastClick.point == point) return false;
    pointer.lastClick = {point};
    return true;
}

void Walk(const AreaInput& input, CPoint point) {
    CAIGroup& group = Game().GetGroup();
    if (group.GetCount() == 0) return;
    CTavoshEngine* engine = g_pTavoshMivrel->GetActiveEngine();
    const bool append = engine && engine->GetShiftKey();
    if (!append) group.ClearActions();

    const int16_t formation = group.GetCount() > 1 ? Game().m_party.formation : CAIGroup::FORMATION_NONE;
    if (group.GetCount() > 1 && input.m_bFormationDrag) {
        const CPoint start = input.m_ptPress;
        const CPoint facing = start + (start - point);
        group.GroupDrawMove(start, formation, facing);
        group.GroupSetTarget(start, append, formation, facing);
    } else {
        group.GroupSetTarget(point, append, formation, CAIGroup::NO_FACING);
    }
}

}  // namespace

void CGameObject::SetCursor(int32_t) {
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    const PointerState& pointer = Game().m_pointer;
    const bool custom = pointer.iconIndex == PointerState::CUSTOM_ICON;
    switch (pointer.mode) {
        case PointerMode::Normal:
            return cursor.SetCursor(pointer.keyboardCursor ? CURSOR_WALK : CZorCursor::CURSOR_ARROW);
        case PointerMode::PickPoint:
            return cursor.SetCursor(custom ? CURSOR_CAST : pointer.iconIndex, false, pointer.targetsLeft);
        case PointerMode::PickGuard: return cursor.SetCursor(CURSOR_GUARD);
        case PointerMode::PickObject:
            if (custom) {
                cursor.SetCursor(CZorCursor::CURSOR_CUSTOM);
                cursor.SetCustomCursor(pointer.iconResRef, false, pointer.targetsLeft);
            } else {
                cursor.SetCursor(pointer.iconIndex, false, pointer.targetsLeft);
                cursor.SetGreyScale(true);
            }
    }
}

void CGameObject::OnActionButton(CPoint point) {
    if (!m_pArea) return;
    PointerState& pointer = Game().m_pointer;
    if (pointer.mode == PointerMode::Normal) {
        if (TakeClick(pointer, point)) Walk(m_pArea->m_input, point);
    } else if (pointer.mode != PointerMode::PickPoint) {
        pointer.lastClick = {};
        if (pointer.mode == PointerMode::PickGuard) Guard(*m_pArea);
    }
}

void CGameObject::OnFormationButton(CPoint point) {
    const PointerMode mode = Game().m_pointer.mode;
    if (mode == PointerMode::PickPoint || mode == PointerMode::PickObject) {
        Game().EndPicking();
    } else if (mode == PointerMode::Normal && m_pArea && m_pArea->m_input.m_bFormationDrag) {
        m_pArea->OnActionButtonClickGround(point);
    }
}
