// Fields of view. Angles are whole degrees, anticlockwise from the right.
#pragma once

#include "foundation/geometry.h"

class CVision {
public:
    static constexpr int FIELD_ALL_ROUND = 8;

    // Due right is 360.
    static int GetAngle(CPoint from, CPoint to);
    // `facing` is one of the sixteen directions, `fieldWidth` 0 (a sliver) to FIELD_ALL_ROUND. With `perspective`, the
    // slant of the view is taken out of vertical distances.
    static bool InView(CPoint from, int facing, int fieldWidth, CPoint to, bool perspective);
};
