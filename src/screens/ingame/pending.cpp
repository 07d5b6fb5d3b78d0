#include "foundation/pending.h"
