// Engine mode 3 reads some of a static's fields as the keys of groups: one kind shares a scale of translucency, the
// other keeps step with its leader.
#pragma once

#include <span>

#include "world/objects/static_animation.h"

// Once, for all the statics of an area.
void GroupStatics(std::span<CGameStatic* const> statics);
