#include "foundation/engine_settings.h"
#include "screens/world/button_array.h"
#include "ui/menu_stack.h"
#include "world/game/game.h"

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
    m_buttonArray->m_nSelectedButton = CZorButtonArray::NO_BUTTON;
    m_buttonArray->UpdateState();
}
