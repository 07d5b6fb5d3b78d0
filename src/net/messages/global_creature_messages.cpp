// Creatures that the game keeps whatever area they are in, and their travel to areas that may not be loaded.
#include "net/messages/movement_messages.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

// On a machine other than the one that made it global, which has told the others already.
void CMessageMakeGlobal::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->MakeGlobal(false);
}

// On the machine that controls the creature.
void CMessageMoveGlobal::Run() {
    CResRef area = m_area;
    CPoint point = m_point;
    // A familiar stays with the protagonist.
    const auto* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (Game().IsFamiliar(m_targetId) && protagonist && protagonist->GetArea() &&
        protagonist->GetArea()->m_resRef != area) {
        area = protagonist->GetArea()->m_resRef;
        point = protagonist->GetPos();
    }

    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    if (!InSession()) creature->AvoidProtagonistsPortraits();
    creature->m_placement.m_removalTime = SpritePlacement::NEVER;
    creature->LeaveAreaGlobal(area, point);
    creature->m_rebuild.m_bRebuildEffects = true;
}
