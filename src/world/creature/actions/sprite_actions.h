// The creature's own actions, a row for each id that it carries out differently from any scriptable object; every
// other id goes to the base table (world/actions/action_table.h).
//
// A family of actions is a file in this folder: its rows, and one function that hands them out, declared below and
// named in sprite_actions.cpp. A row's handler is a plain function, mostly a lambda that calls the creature's member
// that runs one step of `m_curAction`; handlers rewrite the current action and may re-enter the queue, so none holds a
// reference into it across a call.
#pragma once

#include <cstdint>
#include <span>

#include "world/actions/action_table.h"

class CGameSprite;

using SpriteActionRow = BasicActionRow<CGameSprite>;
using SpriteActionRows = std::span<const SpriteActionRow>;

// Walking to points and objects, flying, strolling and jumping.
SpriteActionRows WalkingActions();
// Leaving an area by a region, an exit or a script, and escaping from it.
SpriteActionRows TravelActions();
// Formations, leaders and their followers.
SpriteActionRows FollowingActions();
// The rest of the creature's own actions.
SpriteActionRows CreatureActions();
