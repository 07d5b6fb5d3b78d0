// CVidMode: the mouse pointer.
#include "video/cell.h"
#include "video/draw.h"
#include "video/frame_picture.h"
#include "video/system_cursor.h"
#include "video/vid_mode.h"

void CVidMode::SetPointer(CVidCell* cell, bool animate, int frame) {
    m_pointer = cell;
    m_pointerAnimates = animate;
    m_pointerFrame = frame;
}

bool CVidMode::SetPointer(CVidCell* cell, const CResRef& resource, bool animate, int frame) {
    if (!cell) return false;
    cell->SetResRef(resource);
    if (!cell->Demand()) return false;
    SetPointer(cell, animate, frame);
    return true;
}

void CVidMode::RenderPointer(CPoint position) {
    if (!m_window) return;
    if (m_pointerVisible && m_extraPointer) m_extraPointer->Render(position.x, position.y, GetScreenRect());
    if (!m_pointerVisible || !m_pointer) return SystemCursor::Hide();

    if (!m_pointerAnimates && m_pointerFrame >= 0) m_pointer->FrameSet(m_pointerFrame);
    const FramePicture picture = m_pointer->GetPicture(m_pointerFlags);
    if (picture && m_hardwareCursor && m_systemCursor->Show(picture, DrawTransformToScreenH(1))) return;
    SystemCursor::Hide();
    m_pointer->Render(position.x, position.y, GetScreenRect(), m_pointerFlags);
}
