#include "foundation/pending.h"
#include "world/effects/contingency.h"
#include "world/effects/effect_list.h"
#include "world/effects/effect_services.h"
#include "world/effects/opcodes/damage.h"
#include "world/effects/opcodes/death.h"
#include "world/effects/opcodes/familiars.h"
#include "world/effects/opcodes/heal.h"
#include "world/effects/opcodes/summoning.h"
#include "world/effects/persistent_effect.h"

// clang-format off


