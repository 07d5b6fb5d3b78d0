#include "screens/view/tooltip.h"

#include <SDL_keyboard.h>

#include "app/tavosh_mivrel.h"
#include "res/tlk_table.h"
#include "screens/view/view_host.h"
#include "ui/draw/tooltip.h"
#include "video/vid_mode.h"

namespace {

constexpr uint32_t STRREF_CTRL_LABEL = EngineString(0x3A3);

CString TextOf(uint32_t strref) {
    return g_pTavoshMivrel ? g_pTavoshMivrel->GetTlkTable().FetchText(strref) : CString();
}

// Empty for a binding without a key. The space bar counts as none.
CString KeyName(uint16_t index) {
    const KeyBinding binding = index == CZorToolTip::NO_KEY ? KeyBinding() : ViewHost::Current().GetKeyBinding(index);
    if (binding.keyCode == SDLK_UNKNOWN || binding.keyCode == SDLK_SPACE) return {};
    const CString name = SDL_GetKeyName(binding.keyCode);
    if (!binding.needsCtrl) return name;
    const CString ctrl = TextOf(STRREF_CTRL_LABEL);
    return (ctrl.IsEmpty() ? "CTRL-" : ctrl) + name;
}

}  // namespace

CZorToolTip::CZorToolTip() { m_sound.SetResRef("PAPER"); }

bool CZorToolTip::Render(int x, int y, const CRect&, uint32_t, int) {
    uiDrawTooltip(x, y, m_strText, m_nPlacement ? TOOLTIP_RIGHT : TOOLTIP_AT_POINT, m_rectAnchor,
                  CVidMode::GetScreenRect());
    return true;
}

void CZorToolTip::PlaySound() {
    m_sound.Stop();
    m_sound.SetChannel(SOUND_CHANNEL_INTERFACE);
    m_sound.Play();
}

void CZorToolTip::SetTextRef(uint32_t strref, const CString& extra) {
    m_strText = TextOf(strref);
    if (!m_strText.IsEmpty() && !extra.IsEmpty()) m_strText += '\n';
    m_strText += extra;
}

void CZorToolTip::SetTextRef(const CString& prefix, uint32_t strref) { m_strText = prefix + TextOf(strref); }

CString CZorToolTip::FormatTooltipPrefix(const CString& text, uint16_t key1, uint16_t key2) {
    if (!ViewHost::Current().Options().hotkeysOnTooltips) return {};
    for (const CString& prefix : {KeyName(key1), KeyName(key2), text}) {
        if (!prefix.IsEmpty()) return prefix + " : ";
    }
    return {};
}
