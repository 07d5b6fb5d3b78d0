// The opcodes that bring creatures into an area and take them out again. Doors, containers and regions carry out the
// summoning of their own effects with the same pictures and the same spawning.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/geometry.h"
#include "world/effects/effect.h"

class CGameAIBase;
class CGameArea;
class CResRef;
using TerrainTable = std::array<uint8_t, 16>;

class CGameEffectSummon final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    // The picture of a summoned creature's arrival in that search cell.
    static void ApplyVisualEffect(const CResRef& visual, CPoint cell, CGameSprite& creature, CGameArea& area);
    // The same picture at a point in pixels, for the area as a whole.
    static void ApplyVisualEffectArea(const CResRef& visual, CPoint point, CGameSprite& creature, CGameArea& area);
};

class CGameEffectUnsummon final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void DisplayString(CGameSprite* creature) override;
};

class CGameEffectRandomSummon final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    // Cast at a door, a container or a region: the creatures come where the effect was aimed.
    static void ApplyEffectNoSprite(const CGameEffect& effect, CGameAIBase& target);
};

// The creature of that file, made and registered but in no area; null when it cannot be made.
CGameSprite* MakeCreatureFromFile(const CResRef& file);
// A summoned creature's side, in the type it started with, the one in use and the live one alike.
void SetSummonedAllegiance(CGameSprite& creature, uint8_t allegiance);
// Where a creature of that room fits nearest to the pixel point, as the pixel point of the cell's corner.
CPoint NearestOpenPoint(const CGameArea& area, CPoint point, const TerrainTable& terrain, uint8_t personalSpace);
// The unsummoning that ends a summoned creature when the time left of the summoning effect is up.
std::unique_ptr<CGameEffect> MakeUnsummon(const CGameEffect& summoning);
