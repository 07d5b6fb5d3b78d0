#include "foundation/pending.h"
#include "world/dialog/dialog_sprite.h"
