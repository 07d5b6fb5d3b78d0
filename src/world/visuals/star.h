// One twinkling point of light, used in numbers by two of the campaign's spell scenes: a still field, and one that
// streams across the view, each star going out at one side and coming back at the other. It lives until its creator
// removes it.
#pragma once

#include <cstdint>

#include "world/visuals/sparkle.h"

class CGameObjectStar : public CSparkleCluster {
public:
    // Upper bounds of the random extra distance beyond the view at which a star comes back in.
    static constexpr CPoint STILL_JITTER = {0, 407};
    static constexpr CPoint STREAM_JITTER = {640, 408};

    CGameObjectStar(CPoint jitter, int16_t colorKind, uint16_t type, uint16_t duration);
    // A star as the spell scenes make them: registered, and placed on the ground list. Null when the registry is full.
    static CGameObjectStar* Create(CGameArea& area, CPoint point, CPoint jitter);

    // Places it at the point, moved in from the area's edges, with one particle of a random colour. A star is placed
    // so whichever way it is reached, never as a burst.
    void AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) override;
    // Ends it, as its creator does.
    void RemoveSelf() { RemoveFromArea(); }

    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;

    CPoint m_direction;   // of its drift; (0, 0) stands still
    bool m_bWrap = true;  // without, it stops at the edge of the area, and is no longer drawn
    bool m_bActive = true;
    bool m_bVisible = true;

    int32_t GetSpeed() const { return m_nStarSpeed; }

private:
    // A star that cannot wrap stops where it is, and is no longer drawn.
    void Stop();

    CPoint m_jitter;
    int32_t m_nStarSpeed = 1;
};
