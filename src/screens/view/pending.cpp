#include "foundation/pending.h"

#include "screens/view/view_host.h"

// clang-format off
bool ViewHost::ReadyTwilightMovie(const CResRef& movie, Twilight twilight, bool switchAfterwards) { NOT_YET_BUILT(); return false; }
// clang-format on
