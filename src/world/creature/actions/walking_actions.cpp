#include "world/creature/actions/sprite_actions.h"
#include "world/creature/sprite.h"

SpriteActionRows WalkingActions() { return {}; }
