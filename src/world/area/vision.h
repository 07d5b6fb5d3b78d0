// Fields of view. Angles are whole degrees, anticlockwise from the right.
#pragma once

#include "foundation/geometry.h"

class CVision {
public:
    static constexpr int FIELD_ALL_ROUND = 8;
    // By facing, 0 south and 4 west.
    static constexpr int FaceAngle[] = {270, 248, 225, 203, 180, 158, 135, 113, 90, 68, 45, 23, 0, 338, 315, 293};
    // By field width, below FIELD_ALL_ROUND.
    static constexpr int ViewArcs[] = {22, 45, 90, 135, 180, 225, 270, 315};
    static constexpr double RadToDeg = 57.29577952383886;
    static constexpr double Pi = 3.141592653;
    static constexpr double SliceArc = 22.5;  // of one facing

    // Due right is 360.
    static int GetAngle(CPoint from, CPoint to);
    // `facing` is one of the sixteen directions, `fieldWidth` 0 (a sliver) to FIELD_ALL_ROUND. With `perspective`, the
    // slant of the view is taken out of vertical distances.
    static bool InView(CPoint from, int facing, int fieldWidth, CPoint to, bool perspective);
};
