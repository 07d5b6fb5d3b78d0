// The game as the menus see it. It keeps no state: each call goes to the application, a screen or the game object.
#pragma once

#include "ui/host.h"

class MenuHost final : public uiHost {
public:
    // ---- The application
    uiSettings GetSettings() override;
    CVidMode& GetVidMode() override;
    CRect GetSafeWindow() override;
    CString FetchString(uint32_t strref) override;
    uint32_t GetFrameCounter() override;
    void PlayGUISound(const CResRef& name) override;

    // ---- The active screen
    bool IsWorldScreenActive() override;
    bool IsScreenLeaving() override;
    bool IsWorldInputBlockedOrPaused() override;
    void RefitAreaView() override;
    bool IsAreaShown() override;
    void HoverPartyMember(int portrait) override;
    std::optional<uiHeldItem> SwapWithSlot(int slot, int count) override;

    // ---- Input devices
    CPoint GetPointerPosition() override;
    void SetPlainCursor() override;
    void SetCursorPressed(bool pressed) override;
    void ClearSystemKeys() override;
    bool IsTouchUI() override;
    void ShowVirtualKeyboard() override;
    void HideVirtualKeyboard() override;
    void EnableEditKeys() override;
    void DisableEditKeys() override;
    bool IsJoystickEnabled() override;
    float GetJoyAxis(int axis) override;
    int GetJoystickPanelScrollSpeed() override;

    // ---- What the game draws into an item
    void RenderPalette(const CRect& rect, int palette) override;
    void RenderPortrait(const CRect& rect, int portrait) override;
    void RenderHealthbar(const CRect& rect, int portrait) override;
    void RenderAppearance(const CRect& rect, int id) override;
    void RenderEncumbrance(const CRect& rect) override;
    void RenderAreaMap(const CRect& rect) override;
    void RenderWorldMap(const CRect& rect) override;
    void RenderColorDisplay(const CRect& rect, int which, bool pressed) override;
    void RenderFrameTimes() override;
    bool PreRenderActionButton(CPoint position, const CRect& clip, bool pressed, int index) override;
    void PostRenderActionButton(CPoint position, const CRect& clip, bool pressed, int index) override;
    void RenderCharacterTooltip(int32_t characterId, const CString& text) override;
    void RenderSubtitles(CResWebm& movie, const CRect& rect) override;
};
