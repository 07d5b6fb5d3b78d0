// CZorGame: what the game does as the world screen comes and goes, and a debugger's look at the leader's figure.
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/script/group.h"

namespace {

// The armour that a figure can show, from none to the heaviest.
constexpr char FIRST_ARMOR = '1';
constexpr char LAST_ARMOR = '4';

}  // namespace

// The visible area is activated where it becomes the visible one: each activation holds the clock back a tick.
void CZorGame::WorldEngineActivated() {
    // A loaded game has its protagonist's tokens only from here on.
    UpdateTokens(FindObject<CGameSprite>(GetProtagonist()));
    // The first area of a new or loaded game has not been activated yet: until it is, no sound placed in it is heard
    // and its light and music are not its own; in engine mode 3 it also holds still.
    if (CGameArea* area = GetVisibleArea(); area && !area->m_bActivated) area->OnActivation();
}

// No press, drag or hover of the world outlives its screen.
void CZorGame::WorldEngineDeactivated() {
    CGameArea* area = GetVisibleArea();
    if (!area) return;
    AreaInput& input = area->m_input;
    input.m_rDrag = AreaInput::NO_DRAG;
    input.m_bFormationDrag = false;
    input.m_idPressed = NO_OBJECT;
    input.m_idUnderPointer = NO_OBJECT;
    input.m_bOverObject = false;
    input.m_nTooltipWait = 0;
}

void CZorGame::StepAnimation(uint8_t key) {
    CGameSprite* leader = FindObject<CGameSprite>(GetGroup().GetGroupLeader());
    if (!leader || !leader->m_animation) return;
    CGameAnimationType& figure = *leader->m_animation.Get();
    switch (key) {
        case '1':
            m_debugArmor = m_debugArmor < FIRST_ARMOR || m_debugArmor >= LAST_ARMOR
                               ? FIRST_ARMOR
                               : static_cast<char>(m_debugArmor + 1);
            figure.EquipArmor(m_debugArmor, leader->m_baseStats.m_colors);
            return;
        case '6': figure.DecrementFrame(); return;
        case '7': figure.IncrementFrame(); return;
        default: return;
    }
}
