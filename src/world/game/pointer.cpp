#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "screens/view/cursor.h"
#include "screens/world/button_array.h"
#include "ui/menu_stack.h"
#include "world/game/game.h"

void PointerState::ShowOrderCursor() const {
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    if (iconIndex != CUSTOM_ICON) return cursor.SetCursor(iconIndex, false, targetsLeft);
    cursor.SetCursor(CZorCursor::CURSOR_CUSTOM);
    cursor.SetCustomCursor(iconResRef, false, targetsLeft);
}

void PointerState::ShowCursor(int normalCursor) const {
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    const bool custom = iconIndex == CUSTOM_ICON;
    switch (mode) {
        case PointerMode::Normal: return cursor.SetCursor(normalCursor);
        case PointerMode::PickPoint:
            return cursor.SetCursor(custom ? CZorCursor::CURSOR_CAST : iconIndex, false, targetsLeft);
        case PointerMode::PickGuard: return cursor.SetCursor(CZorCursor::CURSOR_GUARD);
        case PointerMode::PickObject:
            ShowOrderCursor();
            if (!custom) cursor.SetGreyScale(true);
    }
}

void CZorGame::SetState(PointerMode mode, int32_t parameter) {
    if (IsCampaignMode()) uiPop("WORLD_CONTEXT_BAR");
    m_pointer.mode = mode;
    m_pointer.modeParameter = parameter;
    m_pointer.pickedObjects.clear();
    m_pointer.pickedPoints.clear();
}

void CZorGame::SetIconIndex(uint8_t icon) {
    m_pointer.iconIndex = icon;
    m_pointer.iconResRef = {};
    m_pointer.targetsLeft = -1;
}

void CZorGame::EndPicking() {
    SetState(PointerMode::Normal);
    m_buttonArray->m_nSelectedType = CZorButtonArray::BUTTON_NONE;
    m_buttonArray->UpdateState();
}
