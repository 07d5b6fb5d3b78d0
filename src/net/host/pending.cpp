#include "foundation/pending.h"
#include "net/host/host_messages.h"

// clang-format off
bool CTavoshMessage::ObjectDeleteRequest(int32_t id) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendSignal(uint8_t type, uint8_t value) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendChatMessage(const CString& text, bool withoutLabel) { NOT_YET_BUILT(); return {}; }
