// The area map screen: the map picture of an area, the fog over what the party has not explored, a marker for each
// member there, the part of the area that the world view showed, and the player's notes (map_notes.cpp). A click
// moves the world view; a pending clairvoyance spell takes the point that the player picks.
#pragma once

#include <array>
#include <cstdint>

#include "screens/ingame/screen_frame.h"
#include "video/mosaic.h"
#include "video/vid_font.h"

class CGameArea;
class CVidMode;

class CScreenMap : public CScreenFrame {
public:
    static constexpr uint8_t SCROLL_NONE = 8;
    static constexpr uint32_t VIEW_RECT_COLOR = 0x00FF00;

    CScreenMap();

    // ---- The area shown

    // Null forgets the picture.
    void SetMap(CGameArea* area);
    // The area is going away.
    void ForgetArea(const CGameArea* area);
    // The selected character's area, else the visible one.
    void UpdateMainPanel();
    bool HasMapPicture() const { return m_bMapValid != 0; }
    // The map name's string reference from "MAPNAME"; -1 for none.
    int32_t GetMapName() const;

    // ---- Drawing (map_drawing.cpp)

    void RenderAreaMap(const CRect& rect);
    void RenderFogOfWar(CVidMode* mode, const CRect& rect);
    void RenderCharacters(const CRect& rect);
    void RenderViewRect(CVidMode* mode, const CPoint& origin, const CRect& rect, const CRect& view);
    // A point of the shown area, on the map's picture.
    CPoint WorldToMap(CPoint world) const;

    // ---- Points

    CPoint ConvertScreenToWorldCoords(CPoint point) const;
    bool PointInAreaTarget(CPoint point) const;
    // The world view returns centred on this screen point when the map closes.
    void CenterViewPort(const CPoint& point);
    // Outside the area, or in fog, a point is unexplored.
    bool IsExplored(CPoint world) const;

    // ---- Notes (map_notes.cpp)

    void OnMapAddNote(int x, int y);
    void OnUserNoteClick(int id, int x, int y);
    void OnUserNoteDoneButtonClick();
    void OnUserNoteDeleteButtonClick();
    void OnColorChoice(int color);
    int GetColorChoice() const;
    bool IsNoteVisible(int x, int y) const { return IsExplored({x, y}); }
    void EnterNotePlacementMode();
    void ExitNotePlacementMode();
    bool InNotePlacementMode() const { return m_bNotePlacement; }
    void UpdateNoteText() {}

    // ---- Choices

    // Which way the arrow keys held down scroll the view: 0 up, on clockwise to 7 up-left; SCROLL_NONE for none.
    uint32_t GetScrollDirection() const { return m_nScrollDirection; }
    void ToggleDisplayExploredMap() { m_bDisplayExploredMap = !m_bDisplayExploredMap; }
    bool DisplayExploredMap() const { return m_bDisplayExploredMap; }
    // The next click on the map opens a viewpoint for that creature.
    void StartClairvoyancePick(int32_t viewerId, int32_t duration, uint8_t ignoreFog);
    uint32_t GetErrorButtonText(int index) const;
    void SetErrorButtonText(int index, uint32_t strref);
    void OnErrorButtonClick(int) {}
    void OnCancelButtonClick() {}
    void OnDoneButtonClick() {}
    void EnableMainPanel(int enable);

    // ---- What the frame asks

    void EngineGameInit() override;
    void EngineActivated() override;
    void EngineDeactivated() override;
    void CancelEngine() override { EndClairvoyance(); }
    void TimerAsynchronousUpdate() override;
    bool OnEvent(SDL_Event* event) override;
    bool CheckMouseWheel() override { return true; }
    void OnMouseWheel(bool up, int notches) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    void OnRButtonDown(CPoint point) override;
    void OnRButtonUp(CPoint point) override;
    void OnKeyDown(int count) override;
    void OnKeyUp(int count) override;
    // Selects the member in the game too, and shows its area when it stands in another.
    void OnPortraitLClick(uint32_t portrait) override;
    void OnPortraitLDblClick(uint32_t portrait) override;
    void ClearChatMessages() override {}

    // A bit for each party slot whose marker must be moved.
    uint32_t m_nCharacterRedrawMask = 0;

private:
    struct Marker {
        int32_t x = -1;
        int32_t y = -1;
        int32_t id = -1;
    };
    struct ViewRect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };

    void EndClairvoyance();
    void ReturnToWorld();
    void LeavePlacementMode();
    void ScrollStep();
    // The view to which the world returns is centred on this point of the area, as near as the area's edges allow.
    void CentreOnAreaPoint(CPoint area);
    void UpdateMarkers();
    // Gives the point to the waiting clairvoyance; false when it cannot take it.
    void PlaceClairvoyance(CPoint screen);

    CVidFont m_firstFont;
    std::array<uint32_t, 3> m_errorButtonTexts = {};
    CVidFont m_secondFont;
    CVidFont m_thirdFont;
    int32_t m_nClairvoyanceId = -1;
    int32_t m_nClairvoyanceValue = 0;
    uint8_t m_bIgnoreFog = 0;
    uint32_t m_nScrollDirection = SCROLL_NONE;
    bool m_bDisplayExploredMap = false;
    CVidMosaic m_map;
    int32_t m_bMapValid = 0;
    uint32_t m_tint = 0xFFFFFF;
    CGameArea* m_pArea = nullptr;
    ViewRect m_viewRect;
    std::array<Marker, 6> m_markers;
    uint16_t m_nMarkers = 0;
    bool m_bNotePlacement = false;
    // The map opened while the zoom back to the world still ran, which the opening only turned round: the zoom to the
    // map starts once that one has ended.
    bool m_bZoomPending = false;
};
