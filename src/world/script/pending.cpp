#include "foundation/pending.h"
#include "world/script/group.h"

// clang-format off
void CAIGroup::GroupSetTarget(CPoint dest, bool append, int16_t formation, CPoint orient) { NOT_YET_BUILT(); }
void CAIGroup::GroupDrawMove(CPoint dest, int16_t formation, CPoint orient) { NOT_YET_BUILT(); }
void CAIGroup::GroupProtectPoint(CPoint dest, int16_t formation, CPoint orient, int32_t range) { NOT_YET_BUILT(); }
void CAIGroup::GroupCancelMove() { NOT_YET_BUILT(); }
