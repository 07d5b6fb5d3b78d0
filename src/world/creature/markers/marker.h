// The circle under a creature: an ellipse while it is only itself, a recticle while somebody means it. It picks its
// colour once an update from the creature's allegiance, selection, morale and voice, and the game's options.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "video/vid_mode.h"

class CGameSprite;
class CVidMode;
class CZorbelin;

class CMarker {
public:
    static constexpr uint8_t RECTICLE = 0;
    static constexpr uint8_t ELLIPSE = 1;

    // Shared by the markers, the map dots, the health bars and the portraits. 0x00BBGGRR.
    static constexpr uint32_t PC_COLOR = 0x008000;
    static constexpr uint32_t PC_SELECTED_COLOR = 0x00FA00;
    static constexpr uint32_t PC_NONECONTROLED_COLOR = 0xC66473;
    static constexpr uint32_t PC_NONECONTROLED_SELECTED_COLOR = 0xFFB7BE;
    static constexpr uint32_t PC_MORALE_FAILURE_COLOR = 0x00FFFF;
    static constexpr uint32_t NEUTRAL_COLOR = 0xFFFF40;
    static constexpr uint32_t ENEMY_COLOR = 0x2000FF;
    static constexpr uint32_t TALKING_COLOR = 0xFFFFFF;
    static constexpr int16_t PICKED_FLASH_PERIOD = 20;

    // The animation that draws the ellipse in engine mode 3, one sequence for each colour index.
    static constexpr const char* CAMPAIGN_MARKER = "WMPICKL";

    // 0 asks for the recticle; 1 withdraws one such request, and the ellipse is back when none is left. Answers the
    // shape after the call.
    uint8_t SetType(uint8_t type);
    // Once in each of the creature's updates.
    void AsynchronousUpdate(CGameSprite& creature);
    // Under the creature, at the size of its animation's ellipse.
    void Render(CVidMode* mode, CGameSprite& creature);
    // At a point of the area, with half sizes.
    void Render(CVidMode* mode, CZorbelin& view, const CPoint& point, int halfWidth, int halfHeight);

    // The index that goes with a colour of the table; 5 for any other.
    static uint8_t ColorIndexOf(uint32_t color);
    // During a conversation, the creature at the centre of the view is taken for the one that speaks.
    static bool IsViewCentred(const CGameSprite& creature);
    // What is under the pointer pulses over the flash period: to black, up from there to its colour, on to white, and
    // back.
    static uint32_t Flash(uint32_t color, uint32_t counter);

    uint8_t m_type = ELLIPSE;
    int16_t m_nRecticleRequests = 0;
    uint8_t m_nActionCountdown = 0;  // set when the creature takes up a new action
    uint8_t m_nTargetCountdown = 0;  // set when its target changes
    uint32_t m_rgbColor = 0;
    CVIDMODE_RECTICLE_DESCRIPTION m_recticleDescription;
    bool m_bHighlighted = false;  // while the creature speaks, or stands at the centre of a conversation's view
    uint8_t m_nColorIndex = 0;    // the marker animation's sequence, and the selection colour of the figure

private:
    void ChooseColor(const CGameSprite& creature, bool inCombat);
    // Violet shares the index of light blue here; the campaign's drawing tells them apart.
    void SetNamedColor(uint32_t color) {
        m_rgbColor = color;
        m_nColorIndex = color == PC_NONECONTROLED_COLOR ? 2 : ColorIndexOf(color);
    }
};

// What a creature shows of itself on the ground, on the map and on its portrait, beyond its figure.
struct SpriteMarking {
    CMarker m_marker;
    CMarker m_destMarker;
    // Where it was sent; x is -1 while it has nowhere to go.
    int32_t m_destMarkerX = -1;
    int32_t m_destMarkerY = -1;
    bool m_bGroupMove = false;       // sent there with the rest of the party
    int16_t m_nPortraitRefresh = 0;  // further updates in which its portrait is drawn anew
    int32_t m_nMarkedTargetId = -1;  // the object whose marker shows it as this creature's target

    CPoint GetDestMarker() const { return {m_destMarkerX, m_destMarkerY}; }
    void SetDestMarker(CPoint point) { m_destMarkerX = point.x, m_destMarkerY = point.y; }
    bool HasDestination() const { return m_destMarkerX != -1; }
};
