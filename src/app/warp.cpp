#include "app/warp.h"

#include "app/tavosh_mivrel.h"

void CWarp::SelectEngine(CWarp* engine) { g_pTavoshMivrel->SelectEngine(engine); }

void CTimer::Tick() {
    if (m_engine) m_engine->TimerAsynchronousUpdate();
    // By now the timer may run for another engine.
    if (m_engine) m_engine->TimerUpdate();
}
