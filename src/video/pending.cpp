#include "foundation/pending.h"

#include "video/font.h"

void fontUnloadAll() { NOT_YET_BUILT(); }
