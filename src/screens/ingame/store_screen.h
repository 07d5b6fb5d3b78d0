// The store screen: a merchant's stock, or what a bag holds, beside the party's own goods.
#pragma once

#include "app/tavosh_engine.h"

class CAIObjectType;
class CResRef;
class CStore;

class CScreenStore : public CTavoshEngine {
public:
    // What the screen shows, or null: the store that is open, and a bag opened from the party's side.
    CStore* GetCurrentStore() const;
    CStore* GetOpenBag() const;

    // Loads the store, which the keeper sells to the customer, for the screen to show when it is selected.
    void StartStore(const CAIObjectType& owner, const CAIObjectType& customer, const CResRef& store);
    // Writes the store back, or lets it go, and tells the other players that the customer has left.
    void StopStore();
    int32_t GetDefaultMainPanel() const;
    void SetStartingPanel(int32_t panel);

    // Each shows anew the list or the prices after the store or bag changed underneath.
    void UpdateStoreItems();
    void UpdateStoreCost();
    void UpdateGroupItems();
    void UpdateGroupCost();
};
