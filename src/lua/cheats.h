// The cheats: fixed shortcuts for testing, reached through an object that a script makes with CLUACheats:new(). They
// spawn creatures at the centre of the view, give the party items and gold, reveal the area and make the selected
// party jump. A cheat object holds nothing, so any number of them behave as one.
#pragma once

class CLUACheats {
public:
    void RangerAttacks();
    void RangerDefends();
    // 500 gold.
    void Midas();
    void CowKill();
    void CriticalItems();
    void FirstAid();
    // The selected party jumps to the pointer.
    void Pleck();
    void ExploreArea();
    // Ten chickens.
    void TheGreatQuibbo();
};
