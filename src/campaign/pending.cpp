#include "foundation/pending.h"

#include "campaign/ostravelle.h"

// clang-format off
int32_t COstravelle::SetZorureziExploreRange() { NOT_YET_BUILT(); return 14; }
bool COstravelle::IsCharacterInParty(const CAIObjectType& creature) { NOT_YET_BUILT(); return {}; }
void COstravelle::AreaFirstAIUpdate(CGameArea* area) { NOT_YET_BUILT(); }
bool COstravelle::IsMortuary(const CResRef& area) { NOT_YET_BUILT(); return {}; }
void COstravelle::GlobalChanged(const CString& name) { NOT_YET_BUILT(); }
void COstravelle::SetBestiaryKnown(int32_t entry) { NOT_YET_BUILT(); }
