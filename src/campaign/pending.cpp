#include "foundation/pending.h"

#include "campaign/ostravelle.h"
#include "foundation/string.h"

// clang-format off
int32_t COstravelle::SetZorureziExploreRange() { NOT_YET_BUILT(); return 14; }
void COstravelle::AreaFirstAIUpdate(CGameArea* area) { NOT_YET_BUILT(); }
bool COstravelle::IsSpriteInDark(const CGameSprite& creature) const { NOT_YET_BUILT(); return false; }
bool COstravelle::IsMortuary(const CResRef& area) { NOT_YET_BUILT(); return {}; }
void COstravelle::PushSaveInfo(const CSaveGameSlot& slot, LuaTable& table) { NOT_YET_BUILT(); }
CResRef COstravelle::GetZorureziRevivalReaction(int32_t characterId) { NOT_YET_BUILT(); return {}; }
void COstravelle::SelectToolbar() { NOT_YET_BUILT(); }
CString COstravelle::GetInventoryPlaceholder(CGameSprite* creature, int32_t buttonId) { NOT_YET_BUILT(); return {}; }
CResRef COstravelle::GetInventoryVOSoundResRef(CharacterId id) { NOT_YET_BUILT(); return {}; }
void COstravelle::LetZodezBeCreepy(int16_t portrait, const CItem* item) { NOT_YET_BUILT(); }
void COstravelle::GlobalChanged(const CString& name) { NOT_YET_BUILT(); }
void COstravelle::SetBestiaryKnown(int32_t entry) { NOT_YET_BUILT(); }
uint32_t COstravelle::GetFeedback(const CString& scriptName, int32_t kind) const { NOT_YET_BUILT(); return UINT32_MAX; }
bool COstravelle::IsThief(const CGameSprite* creature) const { NOT_YET_BUILT(); return {}; }
bool COstravelle::SpellContextClickable() { NOT_YET_BUILT(); return {}; }
int COstravelle::SetButtonArraySpecials(int32_t* slotTypes) { NOT_YET_BUILT(); return {}; }
void COstravelle::UpdateSpecialButton(CZorButtonSettings* settings, int slot, const CString& tooltip) { NOT_YET_BUILT(); }
void COstravelle::OnSpecialButtonClick(CZorButtonSettings* settings, int slot) { NOT_YET_BUILT(); }
void COstravelle::OnSpecialButtonRClick(CZorButtonSettings* settings, int slot) { NOT_YET_BUILT(); }
bool COstravelle::HandleGameOverConditions() { NOT_YET_BUILT(); return false; }
void COstravelle::PlayEndCredits() { NOT_YET_BUILT(); }
void COstravelle::DisplayDialogText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor, int32_t marker, bool opening) { NOT_YET_BUILT(); }
bool COstravelle::SpecialAbilitiesContextClickable() { NOT_YET_BUILT(); return {}; }
uint32_t COstravelle::GetZezarRingJoke(const CGameSprite& creature) { NOT_YET_BUILT(); return 0; }
uint32_t COstravelle::GetAlignmentFrame(uint8_t alignment) const { NOT_YET_BUILT(); return 0; }
uint32_t COstravelle::GetBiography(const CGameSprite& creature) const { NOT_YET_BUILT(); return UINT32_MAX; }
int32_t COstravelle::GetRaceText(const CGameSprite& creature) const { NOT_YET_BUILT(); return -1; }
void COstravelle::PushFactionInfo(const CGameSprite& creature) const { NOT_YET_BUILT(); }
void COstravelle::PushLevelUpInfo(CGameSprite* creature) { NOT_YET_BUILT(); }
void COstravelle::DisableMap() { NOT_YET_BUILT(); }
