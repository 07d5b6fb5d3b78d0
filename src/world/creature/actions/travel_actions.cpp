#include "world/creature/actions/sprite_actions.h"
#include "world/creature/sprite.h"
#include "world/visuals/visual_effect.h"

namespace {

int16_t Escape(CGameSprite& s) { return s.EscapeArea(nullptr); }

// A jump to another area, seen to go with the effect that the second string names.
int16_t JumpToAreaWithEffect(CGameSprite& s) {
    const CAIAction& action = s.m_curAction;
    if (!action.m_sString2.IsEmpty())
        CVisualEffect::Load(action.m_sString2, s.GetArea(), s.GetPos(), s.GetId(), {-1, -1}, 0, false, -1);
    return s.JumpToArea(CResRef(action.m_sString1.View()), action.m_ptDest, static_cast<int16_t>(action.m_nParam1), 0,
                        false, s.GetPos());
}

constexpr SpriteActionRow ROWS[] = {
    {CAIAction::LEAVEAREA, [](CGameSprite& s) { return s.LeaveArea(); }},
    {CAIAction::LEAVEAREANAME, [](CGameSprite& s) { return s.LeaveAreaName(); }},
    {CAIAction::ESCAPEAREA, Escape},
    {CAIAction::LEAVEAREALUA, [](CGameSprite& s) { return s.LeaveAreaLUA(); }},
    {CAIAction::ESCAPEAREADESTROY, Escape},
    {CAIAction::JUMPTOAREA, JumpToAreaWithEffect},
    {CAIAction::ESCAPEAREAOFFSCREEN, Escape},
    {CAIAction::ESCAPEAREABYOBJECT,
     [](CGameSprite& s, CGameObject* t) { return s.EscapeArea(ObjectAs<CGameAIBase>(t)); }, ActionTarget::Scriptable},
    {CAIAction::LEAVEAREALUAENTRY, [](CGameSprite& s) { return s.LeaveAreaLUAEntry(); }},
};

}  // namespace

SpriteActionRows TravelActions() { return ROWS; }
