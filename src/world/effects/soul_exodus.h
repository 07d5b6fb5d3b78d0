// The souls that the soul exodus draws out of their bodies, as the areas they stand in go.
#pragma once

class CGameArea;

// Before an area goes: the soul of a party member who has left it goes after the body rather than with the area,
// which would end the body's spell at once.
void SendSoulsAfterBodies(const CGameArea& leaving);
