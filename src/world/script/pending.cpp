#include "foundation/pending.h"
#include "world/script/group.h"

// clang-format off
void CAIGroup::FollowLeader(CPoint dest, bool append) { NOT_YET_BUILT(); }
void CAIGroup::HandleFollowPath(std::span<const int32_t> path, CPoint dest, CPoint leaderPos, int32_t append) { NOT_YET_BUILT(); }
