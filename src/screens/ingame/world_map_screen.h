// The world map screen.
#pragma once

#include "app/tavosh_engine.h"

class CScreenWorldMap : public CTavoshEngine {
public:
    // False when the map has no areas, and nothing is drawn.
    bool DrawMap(const CRect& rect);
};
