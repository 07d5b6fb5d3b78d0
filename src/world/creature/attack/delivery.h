// Where an effect of a blow, an item or a spell goes, by the target kind in its record: the user, the target, the
// missile that flies, the party, or some or all of the area. Written once; the callers differ only in the options.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/geometry.h"
#include "world/objects/object_id.h"

class CGameEffect;
class CGameObject;
class CGameAIBase;
class CProjectile;

struct EffectDelivery {
    CGameAIBase& user;
    // What it is aimed at: a creature or another object, or null at a point, where effects of the target's own kind
    // reach no one.
    CGameObject* target = nullptr;
    CPoint targetPoint = {-1, -1};
    // What carries the effects for the target, when they fly: an item's or a spell's. Those of a blow go to the user
    // or the target at once by message, unmarked.
    bool flies = false;
    CProjectile* projectile = nullptr;  // may be null even when they fly; its effects are then lost
    // A spell's effects meant for the user pass its magic resistance even when nothing flies.
    bool spell = false;
    // A surge may put the user's own effects onto the projectile.
    bool selfOnProjectile = false;
    // Where no world ticks, on the character screens, what the user casts at itself lands at once.
    bool atOnce = false;
    // The campaign's spells leave the flags alone, copy to the party's slots without asking who controls them, and
    // reach no one by the kinds from the user's side on.
    bool campaign = false;

    // Source point and id from the user, target point and id from the target or the point.
    void Stamp(CGameEffect& effect) const;
    // Stamps the effect and sends it on; an effect of no known kind is dropped.
    void Deliver(std::unique_ptr<CGameEffect> effect) const;

private:
    void DeliverCampaign(std::unique_ptr<CGameEffect> effect) const;
};
