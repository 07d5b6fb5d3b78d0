// The action bar's drawing and tooltips. The bar has no window of its own: the menus draw twelve items that call these
// for the face of a button and for what lies on it, and read the tooltips from the table that the refresh fills.
#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/view/tooltip.h"
#include "screens/world/action_bar/selection.h"
#include "screens/world/button_array.h"
#include "ui/draw/icon.h"
#include "video/render_flags.h"
#include "video/vid_mode.h"

namespace {

constexpr uint32_t DISABLED_TINT = 0x3C3C3C;
constexpr uint32_t CAMPAIGN_HIGHLIGHT = 0x00FF00;
constexpr int CAMPAIGN_ICON_INSET = 4;
constexpr CPoint PRESSED_SHIFT{2, 2};

uint16_t KeyIndex(int32_t key) { return key < 0 ? CZorToolTip::NO_KEY : static_cast<uint16_t>(key); }

CRect Inset(const CRect& rect, int by) { return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

}  // namespace

bool CZorButtonArray::PreRenderButton(CPoint position, const CRect& clip, bool pressed, int index) {
    if (index < 0 || index >= BUTTON_COUNT) return true;
    const CZorButtonSettings& button = m_buttons[index];
    uint32_t flags = RENDER_SCALED;
    if (button.m_bDisabled) {
        m_highlightCell.SetTintColor(DISABLED_TINT);
        m_frameCell.SetTintColor(DISABLED_TINT);
        flags |= RENDER_TINT;
    } else {
        m_highlightCell.SetTintColor(RGB_WHITE);
        m_frameCell.SetTintColor(RGB_WHITE);
    }
    if (!g_pTavoshMivrel->GetVideoMode()) return false;
    if (!button.m_bEnabled) return true;

    CVidCell* cell = nullptr;
    if (button.m_bUseFrame && button.m_nFrame >= 0) {
        cell = &m_frameCell;
        cell->FrameSet((button.m_bSelected ? button.m_nFrameSelected : button.m_nFrame) + (pressed ? 1 : 0));
    } else if (button.m_bSelected) {
        cell = &m_highlightCell;
        cell->FrameSet(24 + 2 * index + (pressed ? 1 : 0));
    } else {
        return false;
    }
    cell->SequenceSet(0);
    cell->Render(position.x, position.y, clip, flags);
    return true;
}

bool CZorButtonArray::PostRenderButton(CPoint position, const CRect& clip, bool pressed, int index) {
    if (index < 0 || index >= BUTTON_COUNT) return true;
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!mode) return false;
    const CZorButtonSettings& button = m_buttons[index];

    CPoint origin = position;
    if (pressed) origin += PRESSED_SHIFT;
    CRect rect{origin.x, origin.y, origin.x + clip.Width(), origin.y + clip.Height()};
    rect = rect.Intersection(clip);
    if (rect.IsRectEmpty()) rect = {};
    if (!button.m_bEnabled) return true;
    if (!button.m_bShowIcon) return false;

    if (!IsCampaignMode() && button.m_bHighlighted && !button.m_bSelected) {
        // The one cell that the bar makes as it draws; it is bound only when its name changes.
        static CVidCell highlight;
        highlight.SetResRef("HIGHLGHT");
        highlight.Render(origin.x, origin.y, rect, button.m_bDisabled ? RENDER_GREY : 0);
    }

    const CRect screen = CVidMode::GetScreenRect();
    const uint32_t iconFlags = button.m_bDisabled ? CIcon::FLAGS_INVALID : 0;
    CIcon::RenderIcon(origin, rect, button.m_launcherIcon.GetResRef(), iconFlags, 0, false, 0, false, screen);

    // The campaign's icons sit inside the button's edge; its highlight outlines that edge.
    CPoint iconOrigin = origin;
    CRect iconRect = rect;
    if (IsCampaignMode()) {
        iconOrigin += CPoint{CAMPAIGN_ICON_INSET, CAMPAIGN_ICON_INSET};
        iconRect = Inset(rect, CAMPAIGN_ICON_INSET);
    }
    const int32_t type = m_buttonTypes[index];
    const CResRef& icon = button.m_icon.GetResRef();
    if (type >= BUTTON_QUICK_SPELL && type <= BUTTON_QUICK_SPELL + 2) {
        // A quick spell with a spell shows how many copies are left, none included.
        CIcon::RenderIcon(iconOrigin, iconRect, icon, iconFlags, button.m_nCount, icon != CResRef("STONSPEL"), 0, false,
                          screen);
    } else {
        CIcon::RenderIcon(iconOrigin, iconRect, icon, iconFlags, button.m_nCount, false, button.m_nCount2, false,
                          screen);
    }

    if (IsCampaignMode() && button.m_bHighlighted && !button.m_bSelected) {
        mode->DrawRect(Inset(rect, CAMPAIGN_ICON_INSET), screen, CAMPAIGN_HIGHLIGHT);
    }
    return true;
}

void CZorButtonArray::SetTooltip(const CString& label, uint32_t text, int32_t key1, int32_t key2, int position) const {
    CString tooltip;
    if (m_nState != STATE_NONE) tooltip = CZorToolTip::FormatTooltipPrefix(label, KeyIndex(key1), KeyIndex(key2));
    if (text != action_bar::NO_TEXT) tooltip += CTavoshEngine::FetchString(text).View();
    if (!g_lua) return;
    LuaTable::OpenGlobal("actionBarTooltip").Set(position, tooltip.View());
}
