// A pile on the ground: a container of no lock that lies about a point, in a box of that half-width and half-height
// for its outline and its bounds alike. What it holds is the caller's.
#pragma once

#include "world/area/file/area_file.h"
#include "world/objects/container.h"

inline SAreaFileWrapper GroundPile(const char* name, CPoint at, CPoint halfSize) {
    SAreaFileWrapper pile;
    const CPoint topLeft = at - halfSize;
    const CPoint bottomRight = at + halfSize;
    pile.outline = {topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    pile.record.name = name;
    pile.record.type = CGameContainer::KIND_PILE;
    pile.record.position = CAreaPoint::From(at);
    pile.record.bounds = {CAreaPoint::From(topLeft), CAreaPoint::From(bottomRight)};
    return pile;
}
