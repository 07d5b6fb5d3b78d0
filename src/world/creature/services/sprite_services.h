// Small routines of the creature that its other parts share.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"

class CGameSprite;
struct CAbilityId;

// Outside a session every creature is this machine's; in one, only those of its own player.
bool IsOwnedLocally(int32_t remotePlayerId);
// One step of a turn towards the desired direction, with the rustle of its armour.
void turnStep(CGameSprite& creature);
// Whether its current action lets others push it aside.
bool isBumpableAction(const CGameSprite& creature);
const CString& refreshNameFromStrRef(CGameSprite& creature);
// Changes the uses on the quick buttons that stand for the ability, and empties those with none left.
void adjustQuickButtonCounts(CGameSprite& creature, const CAbilityId& key, int16_t delta, bool force, bool clearAtZero);
// Plays the sound at the creature, once, and on the other players' machines.
void playSoundRef(CGameSprite& creature, const CResRef& sound);
// The first equipment slot that holds the item, or -1.
int16_t findItemSlot(const CGameSprite& creature, const CResRef& item);
