// Keeping a formation with a leader, leading a line, and following in it.
#include "world/creature/actions/sprite_actions.h"
#include "world/creature/sprite.h"

namespace {

template <int16_t (CGameSprite::*STEP)(CGameSprite*)>
int16_t WithLeader(CGameSprite& actor, CGameObject* leader) {
    return (actor.*STEP)(ObjectAs<CGameSprite>(leader));
}

constexpr SpriteActionRow ROWS[] = {
    {CAIAction::FORMATION, WithLeader<&CGameSprite::Formation>, ActionTarget::Any},
    {CAIAction::FOLLOWOBJECTFORMATION, WithLeader<&CGameSprite::FollowObjectFormation>, ActionTarget::Creature},
    {CAIAction::LEADER, [](CGameSprite& actor) { return actor.Leader(); }},
    {CAIAction::FOLLOW, [](CGameSprite& actor) { return actor.Follow(); }},
};

}  // namespace

SpriteActionRows FollowingActions() { return ROWS; }
