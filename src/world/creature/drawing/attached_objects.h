// Engine mode 3's pictures that spells attach to a creature, and its auras. Both play on with the creature's sprite
// effect, once a tick.
#pragma once

class CGameSprite;

// An attached picture that has played out leaves the list, and takes with it what its spell gave.
void UpdateAttachedObjects(CGameSprite& creature);
// An aura opens with its first sequence, then breathes in one of two others for as long as it lasts.
void UpdateAuras(CGameSprite& creature);
