#include "foundation/pending.h"
#include "net/host/host_messages.h"

// clang-format off
