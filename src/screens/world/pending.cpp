#include "foundation/pending.h"
#include "screens/world/world_screen.h"

// clang-format off
void CScreenWorld::StartObjectDialog(CGameSprite& talker, const CResRef& dialog, CPoint point, const CString& name) { NOT_YET_BUILT(); }
bool CScreenWorld::CanPartyInteract() const { NOT_YET_BUILT(); return {}; }
