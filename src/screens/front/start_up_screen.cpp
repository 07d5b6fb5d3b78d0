#include "screens/front/start_up_screen.h"

#include "app/tavosh_mivrel.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"

void CDungeonMaster::EngineInitialized() { g_pTavoshMivrel->GetObjectCursor()->Initialize(); }

void CDungeonMaster::EngineActivated() {
    CScreenStart& start = *g_pTavoshMivrel->GetEngineStart();
    start.m_nEngineState = CScreenStart::STATE_OPENING;
    SelectEngine(&start);
}
