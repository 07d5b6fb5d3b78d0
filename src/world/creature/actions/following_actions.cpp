// Keeping a formation with a leader, leading a line, and following in it.
#include "world/creature/actions/sprite_actions.h"
#include "world/creature/sprite.h"

namespace {

template <int16_t (CGameSprite::*STEP)(CGameSprite*)>
int16_t WithLeader(CGameSprite& actor, CGameObject* leader) {
    return (actor.*STEP)(ObjectAs<CGameSprite>(leader));
}

// The leader is found as the creature's own targets are: a searched one is kept, a protected one refused.
int16_t KeepFormation(CGameSprite& actor) { return actor.Formation(ObjectAs<CGameSprite>(actor.GetTargetShare())); }

constexpr SpriteActionRow ROWS[] = {
    {CAIAction::FORMATION, KeepFormation},
    {CAIAction::FOLLOWOBJECTFORMATION, WithLeader<&CGameSprite::FollowObjectFormation>, ActionTarget::Creature},
    {CAIAction::LEADER, [](CGameSprite& actor) { return actor.Leader(); }},
    {CAIAction::FOLLOW, [](CGameSprite& actor) { return actor.Follow(); }},
};

}  // namespace

SpriteActionRows FollowingActions() { return ROWS; }
