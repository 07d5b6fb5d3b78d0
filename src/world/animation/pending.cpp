#include "foundation/pending.h"
#include "world/animation/animation_type.h"

// clang-format off
std::unique_ptr<CGameAnimationType> CGameAnimationType::SetAnimationType(uint16_t, const ColorRangeValues&, int16_t, const AnimColorData*, bool) { NOT_YET_BUILT(); return {}; }
