#include "foundation/pending.h"

#include "campaign/ostravelle.h"
#include "foundation/string.h"

// clang-format off
void COstravelle::AreaFirstAIUpdate(CGameArea* area) { NOT_YET_BUILT(); }
bool COstravelle::HandleGameOverConditions() { NOT_YET_BUILT(); return false; }
void COstravelle::PlayEndCredits() { NOT_YET_BUILT(); }
