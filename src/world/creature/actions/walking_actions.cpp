#include "world/creature/actions/sprite_actions.h"
#include "world/creature/sprite.h"

namespace {

int16_t ToPoint(CGameSprite& s) { return s.MoveToPoint(); }
int16_t ToObject(CGameSprite& s, CGameObject* t) { return s.MoveToObject(ObjectAs<CGameAIBase>(t)); }
int16_t Stroll(CGameSprite& s) { return s.RandomWalk(); }
int16_t StrollOn(CGameSprite& s) { return s.RandomWalkContinuous(); }

constexpr SpriteActionRow ROWS[] = {
    {CAIAction::MOVETOOBJECT, ToObject, ActionTarget::Scriptable},
    {CAIAction::MOVETOPOINT, ToPoint},
    {CAIAction::JUMPTOPOINT, [](CGameSprite& s) { return s.JumpToPoint(); }},
    {CAIAction::RANDOMWALK, Stroll},
    {CAIAction::MOVETOPOINTNORECTICLE, ToPoint},
    {CAIAction::RANDOMFLY, [](CGameSprite& s) { return s.RandomFly(); }},
    {CAIAction::FLY, [](CGameSprite& s) { return s.Fly(); }},
    {CAIAction::MOVETOOFFSET, [](CGameSprite& s) { return s.MoveToOffset(); }},
    {CAIAction::RANDOMTURN, Stroll},
    {CAIAction::MOVETOOBJECTFOLLOW, ToObject, ActionTarget::Scriptable},
    {CAIAction::RANDOMWALKCONTINUOUS, StrollOn},
    {CAIAction::MOVETOPOINTNOINTERRUPT, ToPoint},
    {CAIAction::MOVETOOBJECTNOINTERRUPT, ToObject, ActionTarget::Scriptable},
    {CAIAction::MOVETOVIEWCENTRE, ToPoint},
    {CAIAction::MOVETOVARIABLE, ToPoint},
    {CAIAction::JUMPTOTARGET, [](CGameSprite& s) { return s.JumpToTarget(); }},
    {CAIAction::MOVEBESIDEOBJECT, ToObject, ActionTarget::Scriptable},
    {CAIAction::RUNTOPOINT, ToPoint},
    {CAIAction::RUNTOOBJECT, ToObject, ActionTarget::Scriptable},
    {CAIAction::RUNTOOBJECTFOLLOW, ToObject, ActionTarget::Scriptable},
    {CAIAction::RUNTOPOINTUNMARKED, ToPoint},
    {CAIAction::RANDOMWALKRUNNING, Stroll},
    {CAIAction::RANDOMWALKCONTINUOUSRUNNING, StrollOn},
    {CAIAction::RUNTOVARIABLE, ToPoint},
    {CAIAction::RANDOMWALKCOUNTED, Stroll},
    {CAIAction::RANDOMWALKCONTINUOUSCOUNTED, StrollOn},
    {CAIAction::MOVETOPOINTORJUMP, ToPoint},
};

}  // namespace

SpriteActionRows WalkingActions() { return ROWS; }
