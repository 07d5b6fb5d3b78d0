// The messages that move time on for one creature's effects, and stop it for the world.
#include "net/messages/effect_messages.h"
#include "screens/view/tile_set.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

void CMessageFakeExpireCheck::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    creature->m_timedEffectList.FakeExpireCheck(creature, m_value);
    creature->m_equipedEffectList.FakeExpireCheck(creature, m_value);
    creature->m_baseStats.m_morale = CGameSprite::MORALE_BASE;
}

// The target is the one who stopped time, and may be gone: the world stops all the same.
void CMessageSetTimeStop::Run() {
    TimeStopState& timeStop = Game().m_timeStop;
    timeStop.ticksLeft = m_ticks;
    timeStop.casterId = m_targetId;
    if (m_greyPicture) timeStop.greyTicks = m_ticks;
    if (CGameArea* visible = Game().GetVisibleArea()) {
        CZorbelin& view = visible->GetView();
        if (view.m_pVRamPool) view.m_pVRamPool->InvalidateAll();
        view.m_bRefreshVRamRect = true;
    }
}
