#include "foundation/pending.h"
#include "net/transport/network.h"

// clang-format off
bool CNetwork::SendSpecificMessage(const CString& playerName, uint32_t flags, uint8_t type, uint8_t subtype, ByteSpan payload) { NOT_YET_BUILT(); return {}; }
void CNetwork::KickPlayer(int32_t playerId, bool notify) { NOT_YET_BUILT(); }
void CNetwork::SetInSessionOptions() { NOT_YET_BUILT(); }
void CNetwork::CloseSession(bool silent) { NOT_YET_BUILT(); }
void CNetwork::ThreadLoop() { NOT_YET_BUILT(); }
bool CNetwork::MakePlayersVisible() { NOT_YET_BUILT(); return {}; }
void CNetwork::SetApplicationOptions(bool direct, bool lobby) { NOT_YET_BUILT(); }
