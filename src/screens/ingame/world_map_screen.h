// The world map screen: the painted map with an icon and a label for each area the party knows of, and its marker.
// Opened to look at (state 0), or for a journey (state 1), in which the player who leads it picks where the party goes
// (travel.cpp, enter_area.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/string.h"
#include "res/res_ref.h"
#include "screens/ingame/screen_frame.h"
#include "sound/sound.h"
#include "video/cell.h"
#include "video/mosaic.h"
#include "video/vid_font.h"
#include "world/rules/timer_world.h"
#include "world/rules/world_map.h"

class CScreenWorldMap : public CScreenFrame {
public:
    static constexpr uint8_t SCROLL_NONE = 8;
    static constexpr int32_t INVALID_AREA = -1;

    static constexpr int32_t STATE_VIEW = 0;
    static constexpr int32_t STATE_TRAVEL = 1;

    static constexpr int32_t AREA_HIGHLIGHT_RATE_SHIFT = 0;
    static constexpr int32_t AREA_HIGHLIGHT_RATE = 32;
    // Frames of an area's icon sequence.
    static constexpr int32_t AREA_SEQUENCE_HIGHLIGHT_START = 4;  // the hover animation begins here
    static constexpr int32_t AREA_SEQUENCE_SELECTED = 3;
    static constexpr int32_t AREA_SEQUENCE_NORMAL = 2;
    static constexpr int32_t AREA_SEQUENCE_EXPLORED = 1;
    static constexpr int32_t AREA_SEQUENCE_EXPLORABLE = 0;

    // Colours as 0x00BBGGRR.
    static constexpr uint32_t AREA_COLOR_MAPCOLOR = 0x46B4E6;  // icon palettes are tinted toward it
    static constexpr uint32_t AREA_COLOR_SELECTED = 0xC8C8C8;
    static constexpr uint32_t AREA_COLOR_HIGHLIGHT = 0x7D;
    static constexpr uint32_t AREA_COLOR_BACKGROUND = 0;
    static constexpr uint32_t AREA_COLOR_EXPLORABLE = 0x320019;
    static constexpr uint32_t AREA_COLOR_NORMAL = 0x143264;
    static constexpr uint32_t AREA_COLOR_EXPLORED = 0;
    static constexpr uint32_t TEXT_COLOR_SELECTED = 0xFFFFFF;
    static constexpr uint32_t TEXT_COLOR_HIGHLIGHT = 0x6464FF;
    static constexpr uint32_t TEXT_COLOR_BACKGROUND = 0;
    static constexpr uint32_t TEXT_COLOR_EXPLORABLE = 0xFFA3A3;
    static constexpr uint32_t TEXT_COLOR_OVK_NONTRAVEL = 0xAAB9AA;
    static constexpr uint32_t TEXT_COLOR_EXPLORED = 0xE6FFE6;
    // Black in engine mode 2; a campaign may choose its own.
    static inline uint32_t TEXT_COLOR_NORMAL = 0xFFFFFF;

    // The longest a journey counts towards the party's fatigue, in game ticks: thirty hours.
    static constexpr uint32_t FATIGUE_TIME_CAP = 30 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;

    // Engine strings.
    static constexpr uint32_t STRREF_TRAVEL_TIME = 0xF004FD;  // "%s: %d" hours
    static constexpr uint32_t STRREF_NO_ROUTE = 0xF004FE;
    static constexpr uint32_t STRREF_AMBUSH = 0xF004C5;

    CScreenWorldMap();

    // ---- Opening and closing

    // State 0 to look, 1 for a journey from the area's edge in `direction` (0 south, 4 west, 8 north, 12 east);
    // `controller` when this player picks the destination. The caller then selects the screen.
    void StartWorldMap(int32_t state, int32_t direction, uint8_t controller);
    // Unless `silent`, the other players hear that the map closed, or the host that this client gave up.
    void StopWorldMap(uint8_t silent);
    // On the host: the player who was picking the party's way has left the session, and the host picks it now.
    void OnLeaderDropped(int32_t playerId) override;
    int32_t GetEngineState() override { return m_nEngineState; }
    // Done, Cancel and Enter: back to the area map from a look, or to the world from an open journey.
    void OnDoneButtonClick();
    void OnCancelButtonClick() { OnDoneButtonClick(); }
    bool IsTravelButtonVisible() const { return m_nEngineState == STATE_TRAVEL; }
    bool IsTravelButtonClickable() const { return m_nSelectedArea != INVALID_AREA && m_nSelectedReachable != 0; }

    // ---- The map

    // False when the map has no areas, and nothing is drawn (world_map_drawing.cpp).
    bool DrawMap(const CRect& rect);
    // The area's icon box in map pixels, widened for its name; empty for an area the map lacks.
    CRect GetAreaRect(uint32_t map, uint32_t area);
    // The area under a point of the map item, as a click picks it; INVALID_AREA for none.
    int32_t FindAreaHit(const CPoint& point) const;
    bool GetMarkerPosition(CPoint& position) const;
    void CenterMarker();
    void SetMapView(const CPoint& origin);
    // The map pixel at the top left of the map item.
    const CPoint& GetMapView() const { return m_ptMapView; }
    // From a point on the screen's edge.
    void InitMapScroll(const CPoint& point);
    void OnMapScroll(int direction);
    void OnMapMouseDown(int x, int y);
    void OnMapMouseMove(int x, int y);
    // In game ticks; -1 without a route.
    int32_t CalculateTravelTime(uint32_t area) const;
    // The text under the area's icon: its name, and the whole hours of the way there; empty for an area without a name.
    CString GetAreaLabel(uint32_t area) const;
    // The icons' palette, tinted from that colour toward AREA_COLOR_MAPCOLOR.
    void SetAreaPalette(uint32_t color, int unused = 0);

    uint32_t GetHighlightColor() const { return AREA_COLOR_HIGHLIGHT; }
    uint32_t GetSelectedColor() const { return AREA_COLOR_SELECTED; }
    int32_t GetSelectedFrame() const { return AREA_SEQUENCE_SELECTED; }
    // The hover animation of the icon's current sequence: 4 + the frame counter modulo (its length - 4). -1 for a
    // sequence of four frames or fewer, where that modulo would divide by zero; the icon then keeps its plain frame.
    int32_t GetHighlightFrame() const;

    // ---- The journey (travel.cpp, enter_area.cpp)

    void TravelToSelected();
    void OnAreaMouseClick(uint32_t area);
    // Moves the party into the area, as the host announced it or as this machine chose it. False, with the party
    // where it was, when the area cannot be loaded.
    bool EnterArea(const CResRef& area, CString entry, int16_t facing, int32_t encounter, uint32_t time);
    // The host answered a client's choice with the map's state, or the map opens anew: no journey is on its way here
    // any more, so there is nothing of it to give back.
    void ForgetJourney() { m_undo = {}; }
    // The encounter's notice, in the message display and aloud.
    void AnnounceEncounter();
    // The time that the links give a journey that a client chose on the host's open map: to a visible, reachable
    // area, or into an encounter area of the link named. None for a journey that the map does not allow.
    std::optional<uint32_t> GetJourneyTime(const CResRef& area, int32_t link, bool encounter) const;
    // Whether the forced encounter waits in the area of that name (any area, for an empty name).
    bool IsForcedRandomEncounterActive(const CString& area) const;

    // ---- What the frame asks

    void EngineInitialized() override;
    void EngineGameInit() override;
    void EngineActivated() override;
    void EngineDeactivated() override;
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override;
    void OnKeyDown(int count) override;
    void OnKeyUp(int count) override;
    void CancelEngine() override {}
    void GetChatEditBoxStatus(CString& text, bool& active) override;
    void SetChatEditBoxStatus(const CString&, bool) override {}
    void ClearChatMessages() override { m_nChatMessageCount = 0; }
    void FocusChatEditBox();
    // Plays the closing sound when it is switched on.
    void EnableMainPanel(int enable);
    // The map has no panels or popups of its own to keep up, and its item asks nothing more of it.
    void UpdateMainPanel() {}
    void ShowPopupPanel() {}
    void EnablePopupPanel() {}
    void ResetPopupPanel() {}
    void UpdatePopupPanel() {}
    void SummonPopup() {}
    void DismissPopup() {}
    void InvalidateArea() {}
    void OnMapMouseUp(int, int) {}
    void OnMapAsyncUpdate() {}

    // The encounter that the party meets when it next enters an area from the map; none while the area is empty.
    CResRef m_forcedEncounterArea;
    CString m_forcedEncounterEntrance;

private:
    // Where a journey starts from and how much of it is behind the party already.
    struct JourneyStart {
        uint32_t area = CWorldMap::NONE;
        uint32_t baseTime = 0;
        uint32_t reverseLink = CWorldMap::NONE;  // the current link, walked back
    };
    std::optional<JourneyStart> FindJourneyStart(uint32_t destination) const;
    bool IsTravelOpen() const { return m_nEngineState == STATE_TRAVEL && m_bController && !m_bWaiting; }
    int32_t IconFrame(const CWorldMapArea& area, int32_t index);
    void RevealNeighbours();
    // What a journey changed before the party set out, given back when the area it goes to cannot be loaded: kept, it
    // would show the party on the map where it never came, with a certain encounter spent that it never met.
    struct JourneyUndo {
        bool pending = false;
        CResRef destination;
        int32_t travelLink = -1;
        CWorldMapLinks* link = nullptr;  // whose guaranteed encounter was used up
        bool guaranteeUsed = false;
    };
    void UndoJourney();

    CSize m_viewSize = {1000, 564};
    int32_t m_nEngineState = STATE_VIEW;
    CPoint m_ptMapView;

    CVidMosaic m_background;
    CVidCell m_areaIcons;
    CVidCell m_marker;
    CVidFont m_labelFont;
    std::array<tagRGBQUAD, 256> m_areaPalette = {};
    uint32_t m_lastPaletteColor = 0;

    int32_t m_nHoverArea = INVALID_AREA;
    int32_t m_nSelectedArea = INVALID_AREA;
    int32_t m_nSelectedReachable = 0;
    bool m_bSelection = false;

    CPoint m_ptDragStart;
    CPoint m_ptDragOrigin;
    bool m_bDragArmed = false;
    bool m_bDragging = false;

    std::optional<CWorldMap::Links> m_path;
    int32_t m_nTravelDirection = 8;
    int32_t m_nCurrentLink = -1;  // the link the party stands on between two areas, after an encounter
    CResRef m_currentArea;
    std::vector<CRect> m_areaRects;

    int32_t m_nChatMessageCount = 0;
    bool m_bController = false;
    bool m_bWaiting = false;
    uint8_t m_nScrollDirection = SCROLL_NONE;
    bool m_bDropShadow = true;
    JourneyUndo m_undo;
    CSound m_encounterSound;
};
