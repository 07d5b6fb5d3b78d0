#include "foundation/pending.h"
#include "world/visuals/float_message.h"
#include "world/visuals/portal_effects.h"
#include "world/visuals/screen_flash.h"
#include "world/visuals/visual_effect.h"

// clang-format off
void ShowPortalEffect(CGameArea& area, const CResRef& animation, CPoint point, int32_t height) { NOT_YET_BUILT(); }
