// What shows where a portal stands open.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

class CGameArea;
class CResRef;

// A cluster of the travel kind with twice the usual particles, 30 pixels up.
void ShowTravelSparkle(CGameArea& area, CPoint point);
// A temporal object that plays the animation for 150 ticks.
void ShowPortalEffect(CGameArea& area, const CResRef& animation, CPoint point, int32_t height);
