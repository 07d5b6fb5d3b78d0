// The text box that follows the pointer over the area and the action bar. It is a cell only so that the video mode
// can draw it beside the pointer.
#pragma once

#include "foundation/string.h"
#include "sound/sound.h"
#include "video/cell.h"

class CZorToolTip : public CVidCell {
public:
    static constexpr uint16_t NO_KEY = 0xFFFF;

    CZorToolTip();

    bool Render(int x, int y, const CRect& clip, uint32_t flags = 0, int alpha = RENDER_OPAQUE) override;
    void PlaySound();

    // The talk table's text, with `extra` on a line below it.
    void SetTextRef(uint32_t strref, const CString& extra);
    void SetTextRef(const CString& prefix, uint32_t strref);

    // "key : " for the first of two bindings in the key map that has a key, else the same with `text`. Empty when
    // there is neither, and while "Hotkeys On Tooltips" is off.
    static CString FormatTooltipPrefix(const CString& text, uint16_t key1, uint16_t key2);

    CString m_strText;
    CRect m_rectAnchor;
    int m_nPlacement = 0;  // 0 by the pointer, else beside the anchor

private:
    CSound m_sound;
};
