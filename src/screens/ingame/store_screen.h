// The store screen: a merchant's stock, or what a bag holds, beside the party's own goods.
#pragma once

#include "app/tavosh_engine.h"

class CStore;

class CScreenStore : public CTavoshEngine {
public:
    // What the screen shows, or null: the store that is open, and a bag opened from the party's side.
    CStore* GetCurrentStore() const;
    CStore* GetOpenBag() const;

    // Each shows anew the list or the prices after the store or bag changed underneath.
    void UpdateStoreItems();
    void UpdateStoreCost();
    void UpdateGroupItems();
    void UpdateGroupCost();
};
