// An item's say in who may use it: each such effect names one property of a creature, and either lets in only the
// creatures that have it or shuts them out.
#pragma once

#include "world/effects/effect.h"

class CGameEffectUsability final : public CGameEffect {
public:
    // m_param2: what is compared with m_param1.
    enum Property : int32_t {
        PROPERTY_ALLEGIANCE = 2,
        PROPERTY_GENERAL,
        PROPERTY_RACE,
        PROPERTY_CLASS,
        PROPERTY_SPECIFIC,
        PROPERTY_GENDER,
        PROPERTY_ALIGNMENT,
        PROPERTY_KIT,
        PROPERTY_NAME,         // the name's text reference
        PROPERTY_SCRIPT_NAME,  // m_resource, in any case
        PROPERTY_FACTION,
    };
    // m_power: the matching creatures alone may use the item. Any other power shuts them out.
    static constexpr int32_t POWER_ONLY_THESE = 1;

    // It only ever answers CheckUsability.
    bool ApplyEffect(CGameSprite*) override {
        m_done = true;
        return true;
    }
    bool CheckUsability(const CGameSprite& creature) const;
};
