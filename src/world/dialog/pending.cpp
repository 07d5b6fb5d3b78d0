#include "foundation/pending.h"
#include "world/dialog/dialog_sprite.h"

// clang-format off
void CGameDialogSprite::AsynchronousUpdate() { NOT_YET_BUILT(); }
