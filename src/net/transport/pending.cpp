#include "foundation/pending.h"
#include "net/transport/network.h"

// clang-format off
bool CNetwork::SendSpecificMessage(const CString& playerName, uint32_t flags, uint8_t type, uint8_t subtype, ByteSpan payload) { NOT_YET_BUILT(); return {}; }
