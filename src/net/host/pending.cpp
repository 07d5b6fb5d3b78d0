#include "foundation/pending.h"
#include "net/host/host_messages.h"

// clang-format off
bool CTavoshMessage::ObjectAdd(int32_t id, uint8_t objectType, ByteSpan payload) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::ObjectDeleteRequest(int32_t id) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendPermissionToServer(const CString& player, int32_t permission, bool value) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendPlayerReadyToServer(int32_t playerId, bool ready) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendCharacterControlToServer(const CString& player, int32_t slot, bool broadcast, bool release) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendCharacterReadyToServer(int32_t slot, bool ready) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendCharacterSlotStatusToServer(int16_t slot, uint8_t signal) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendGoreRequirementToServer(uint32_t gore, uint32_t goreAllowed) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendImportingOptionToServer(uint8_t option) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendRestrictStoreOptionToServer(bool restricted) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendJoinRequestOptionToServer(bool listen) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendFullSettingsToClients(const CString& player) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendSettingsNightmareMode(const CString& player) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendArbitrationLockStatus(bool locked) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendArbitrationLockAllowInput(bool allow) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::DemandCharacterSlot(int16_t slot, bool wait, int16_t playerSlot) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::UpdateDemandCharacters(bool all, int16_t slot, int32_t progress, bool leaveScreen) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::BroadcastUpdateCharacterSlot(bool all, int16_t slot, bool progress) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::ObjectControlSuggestion(int32_t playerId, int32_t objectId) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendChatMessage(const CString& text, bool withoutLabel) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::KickPlayerServerSupport(const CString& player) { NOT_YET_BUILT(); return {}; }

void CChatBuffer::ClearMessages() { NOT_YET_BUILT(); }
void CChatBuffer::UpdateTextDisplay() { NOT_YET_BUILT(); }
bool CTavoshMessage::BroadcastDemandCharacterSlotReply(bool, int16_t, int32_t) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::ObjectControlRequest(int32_t objectId) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::ObjectControl() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::ObjectArrayDelete() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::CharacterPartyRemovePickPanel(bool pausedBefore) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::CharacterPartyOrderAnnounce() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::CharacterPartyOrderRequest() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSwapItemRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSwapItemReply(ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnKickPlayerRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnKickPlayerServerSupport(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnKickPlayerHoofedOut(int32_t playerSlot) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsFullSet(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsFullDemanded(int32_t playerSlot) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsPermissionSet(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsPlayerReadySet(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsCharacterControlSet(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsCharacterReadySet(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsGoreRequirement(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsImportingOptionSet(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsRestrictStoreOptionSet(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsJoinRequestOptionSet(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsCharacterSlotStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsArbitrationLockRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsArbitrationLockStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsArbitrationLockAllowInput(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSettingsNightmareMode(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnDemandSettingsNightmareMode(int32_t playerSlot) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnObjectAdd(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnObjectControlRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnObjectControlSuggestion(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnObjectControl(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnObjectDeleteRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnObjectDelete(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnObjectArrayDelete(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnDemandCharacterSlot(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnDemandCharacterSlotReply(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnUpdateDemandCharacterSlot(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnUpdateCharacterSlotReply(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnCharacterPartyOrderRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnCharacterPartyOrderAnnounce(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnCharacterPartyRemovePickPanel(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnChatMessage(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
void CTavoshMessage::PurgeDroppedPlayers() { NOT_YET_BUILT(); }
bool CTavoshMessage::KickPlayerRequest(const CString& player) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendArbitrationLockRequestToServer(bool locked) { NOT_YET_BUILT(); return {}; }
