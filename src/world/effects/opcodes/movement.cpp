#include "world/effects/opcodes/movement.h"

#include "world/area/area.h"
#include "world/creature/sprite.h"

bool CGameEffectJumpToArea::ApplyEffect(CGameSprite* creature) {
    // m_param1 is a delay and m_param2 a facing, handed on as they are.
    creature->JumpToArea(m_resource, m_sourcePoint, static_cast<int16_t>(m_param2), static_cast<int16_t>(m_param1),
                         false, m_targetPoint);
    const CGameArea* area = creature->GetArea();
    m_done = area && area->m_resRef == m_resource;
    return true;
}
