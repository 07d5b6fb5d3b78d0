// Draws the circles of the creatures that an area has listed for it. Each area has two.
#pragma once

#include "world/objects/fixture.h"

class CObjectMarker : public AreaFixture {
public:
    // The second one is drawn above everything.
    explicit CObjectMarker(bool second) : AreaFixture(TYPE_OBJECT_MARKER), m_bSecond(second) {}

    void Render(CGameArea* area, CVidMode* mode) override;

private:
    bool m_bSecond = false;
};
