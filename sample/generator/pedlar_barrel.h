// The barrel by the inn's east wall, where a travelling conjurer left the wares that he could not sell.
#pragma once

struct AreaContents;

// Open to anyone: the wands, scrolls and draughts of what ails the mind and the senses (generator/afflictions.cpp)
// and of likenesses (generator/likenesses.cpp).
void AddPedlarBarrel(AreaContents& village);
