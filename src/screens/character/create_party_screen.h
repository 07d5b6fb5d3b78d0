// Party creation: the six places of a new party, filled by hand, from saved games or from the start-party table.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CScreenCreateParty : public CTavoshEngine {
public:
    // Fills every empty place with the start party's member for it.
    void ImportFrom2DA(int32_t table);

    // ---- What its menu calls
    void OnDoneButtonClick();
    void OnBackButtonClick();
    // Each takes the party slot that its row shows, 0 to 5.
    void OnCreateDeleteButtonClick(int32_t slot);
    void OnPortraitButtonClick(int32_t slot);
};
