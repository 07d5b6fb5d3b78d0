// CZorbelin: a message that covers the screen for a time. The menus draw it.
#include "foundation/clock.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/view/zorbelin.h"
#include "ui/menu_stack.h"

namespace {

constexpr const char* MESSAGE_MENU = "MESSAGE_SCREEN";

}  // namespace

void CZorbelin::SetMessageScreen(const CResRef& picture, uint32_t strref, uint32_t duration) {
    m_bmpMessage.SetResRef(picture);
    m_strrefMessage = strref;
    m_nMsgScrnEndTime = duration == MESSAGE_ENDLESS ? MESSAGE_ENDLESS : ClockMilliseconds() + duration;
    m_bRenderMessage = true;
}

void CZorbelin::RemoveMessageScreen() {
    m_bRenderMessage = false;
    m_nMsgScrnEndTime = MESSAGE_ENDLESS;
    uiPop(MESSAGE_MENU);
}

CZorbelin::RenderResult CZorbelin::RenderMessageScreen() {
    if (m_strrefMessage == CTlkTable::STRREF_NONE) {
        RemoveMessageScreen();
        return RENDER_ERROR;
    }
    LuaSetGlobal("messageScreenText", m_strrefMessage);
    if (!uiIsMenuOnStack(MESSAGE_MENU)) uiPush(MESSAGE_MENU);
    return RENDER_MESSAGESCREEN;
}
