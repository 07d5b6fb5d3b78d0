// An object with no answer of its own to the pointer is as good as the ground under it.
#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "screens/view/cursor.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/group.h"

namespace {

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

}  // namespace

void CGameObject::SetCursor(int32_t) {
    const PointerState& pointer = Game().m_pointer;
    pointer.ShowCursor(pointer.keyboardCursor ? CZorCursor::CURSOR_WALK : CZorCursor::CURSOR_ARROW);
}

void CGameObject::OnActionButton(CPoint point) {
    if (!m_pArea) return;
    PointerState& pointer = Game().m_pointer;
    if (pointer.mode == PointerMode::Normal) {
        CTavoshEngine* engine = g_pTavoshMivrel->GetActiveEngine();
        if (TakeClick(pointer, point)) m_pArea->WalkGroupTo(point, engine && engine->GetShiftKey());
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
