// Draws the circles of the creatures that an area has listed for it. Each area has two: one draws the circles, in
// the back list, and one the health bars, above everything. Both read the area's one list of ids, so the area holds
// nothing of them that could outlive them; they are registered, placed, kept through skipped time, never forbid a
// save and are freed when they leave, as every fixture is.
#pragma once

#include "world/objects/fixture.h"

class CObjectMarker : public AreaFixture {
public:
    explicit CObjectMarker(bool healthBars) : AreaFixture(TYPE_OBJECT_MARKER), m_bHealthBars(healthBars) {}

    void Render(CGameArea* area, CVidMode* mode) override;

private:
    bool m_bHealthBars = false;
};
