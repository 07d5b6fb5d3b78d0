// Turns an event that no menu has taken into calls of an engine's key and mouse handlers.
#pragma once

#include "foundation/geometry.h"

class CWarp;
union SDL_Event;

// `pointer` is where the event happened, in screen pixels.
void SendToHandlers(CWarp& engine, const SDL_Event& event, CPoint pointer);
