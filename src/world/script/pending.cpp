#include "foundation/pending.h"
#include "world/script/group.h"

// clang-format off
void CAIGroup::FollowLeader(CPoint dest, bool append) { NOT_YET_BUILT(); }
