#include "foundation/pending.h"
#include "video/ranged_palette.h"
#include "world/creature/bounce_list.h"
#include "world/creature/object_marker.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_rules.h"

// clang-format off



