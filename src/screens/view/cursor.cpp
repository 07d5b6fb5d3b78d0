#include "screens/view/cursor.h"

#include "res/tlk_table.h"
#include "screens/view/view_host.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"

CZorCursor::~CZorCursor() {
    CVidMode* mode = CVidMode::Current();
    if (!mode) return;
    if (mode->m_extraPointer == &m_toolTip) mode->m_extraPointer = nullptr;
    for (const CVidCell* own : {&m_vcCursors, &m_vcArrows, &m_vcCustom}) {
        if (mode->GetPointer() == own) mode->SetPointer(nullptr, false, ANY_FRAME);
    }
}

CResRef CZorCursor::GetShapesName() { return ViewHost::Current().Options().doubleSizeCursors ? "CURS2X" : "CURSORS"; }

void CZorCursor::Initialize() {
    m_vcArrows.SetResRef(ARROWS);
    LoadShapes();
    m_bInitialized = true;
}

void CZorCursor::SetCursor(int number, bool force, int frame) {
    SetGreyScale(false);
    CVidMode* mode = CVidMode::Current();
    const bool same = std::exchange(m_nCurrentCursor, number) == number;
    if (!mode || (!force && same && frame == mode->GetPointerFrame())) return;

    mode->m_extraPointer = number == CURSOR_TOOLTIP ? &m_toolTip : nullptr;
    switch (number) {
        case CURSOR_TOOLTIP:
            mode->m_pointerVisible = true;
            m_toolTip.PlaySound();
            break;
        case CURSOR_CUSTOM:
            if (mode->GetPointer() != &m_vcCustom) mode->SetPointer(&m_vcCustom, m_bCustomAnimate, ANY_FRAME);
            break;
        case CURSOR_SCROLL:
            SetScrollArrowDirection();
            if (mode->GetPointer() != &m_vcArrows) m_vcArrows.FrameSet(0);
            mode->SetPointer(&m_vcArrows, true, ANY_FRAME);
            mode->m_pointerVisible = true;
            break;
        default: ShowShapes(*mode, frame);
    }
}

void CZorCursor::ShowShapes(CVidMode& mode, int frame) {
    m_vcCursors.FrameSet(0);
    mode.SetPointer(&m_vcCursors, false, frame);
    mode.m_pointerVisible = true;
}

bool CZorCursor::SetCustomCursor(const CResRef& resource, bool animate, int frame) {
    SetGreyScale(false);
    m_nCurrentCursor = CURSOR_CUSTOM;
    m_bCustomAnimate = animate;
    m_vcCustom.SequenceSet(0);
    CVidMode* mode = CVidMode::Current();
    if (!mode) return false;
    if (mode->SetPointer(&m_vcCustom, resource, animate, frame)) return true;

    m_vcCustom.SetResRef("NOICON");
    mode->m_extraPointer = nullptr;
    ShowShapes(*mode, ANY_FRAME);
    m_nCurrentCursor = CURSOR_ARROW;
    return false;
}

void CZorCursor::SetScrollArrowDirection() {
    // The animation's arrows run anticlockwise from the right.
    constexpr uint16_t SEQUENCES[] = {2, 1, 0, 7, 6, 5, 4, 3};
    m_vcArrows.SequenceSet(SEQUENCES[std::min(size_t(m_nScrollDirection), std::size(SEQUENCES) - 1)]);
}

void CZorCursor::SetGreyScale(bool grey) {
    GetCurrentCursor()->SetTintColor(grey ? INVALID_TINT_COLOR : RGB_WHITE);
    if (CVidMode* mode = CVidMode::Current()) mode->m_pointerFlags = grey ? CVidMode::POINTER_GREY : 0;
}

CVidCell* CZorCursor::GetCurrentCursor() {
    switch (m_nCurrentCursor) {
        case CURSOR_SCROLL: return &m_vcArrows;
        case CURSOR_TOOLTIP: return &m_toolTip;
        case CURSOR_CUSTOM: return &m_vcCustom;
        default: return &m_vcCursors;
    }
}

void CZorCursor::CursorUpdate() {
    CVidMode* mode = CVidMode::Current();
    if (!mode) return;
    if ((!m_bInitialized && !popupActive()) || ViewHost::Current().Screen().startingUp) {
        mode->SetPointer(nullptr, false, ANY_FRAME);
        mode->m_pointerVisible = false;
        return;
    }

    if (m_nCurrentCursor >= 0 && m_nCurrentCursor <= LAST_SHAPE && m_nCurrentCursor % 2 == 0) {
        m_vcCursors.SequenceSet(uint16_t(m_nCurrentCursor + m_bPressed));
        if (!mode->GetPointer()) ShowShapes(*mode, ANY_FRAME);  // back from being hidden
    } else if (m_nCurrentCursor == CURSOR_SCROLL) {
        SetScrollArrowDirection();
        m_vcArrows.FrameAdvance();
    } else if (m_nCurrentCursor == CURSOR_CUSTOM) {
        if (m_bCustomAnimate && m_vcCustom.GetRes()) m_vcCustom.FrameAdvance();
    } else if (m_nCurrentCursor != CURSOR_TOOLTIP) {
        mode->SetPointer(nullptr, false, ANY_FRAME);
    }
}

void CZorCursor::SetToolTip(uint32_t strref, const CString& extra) {
    if (strref == CTlkTable::STRREF_NONE && extra.IsEmpty()) return;
    m_toolTip.m_nPlacement = 0;
    m_toolTip.SetTextRef(strref, extra);
    const ViewScreen screen = ViewHost::Current().Screen();
    if (screen.touchUI || screen.highlight || m_toolTip.m_strText.IsEmpty()) return;
    ViewHost::Current().SetAreaCursor(CURSOR_TOOLTIP);
}

void CZorCursor::SetToolTip(uint32_t strref, uint16_t key1, uint16_t key2, const CString& text) {
    if (strref == CTlkTable::STRREF_NONE) return;
    m_toolTip.m_nPlacement = 0;
    m_toolTip.SetTextRef(CZorToolTip::FormatTooltipPrefix(text, key1, key2), strref);
    ViewHost::Current().SetAreaCursor(CURSOR_TOOLTIP);
}
