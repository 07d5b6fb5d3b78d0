// The one way a creature loses hit points: spells, traps and missiles bring it as an effect, and every weapon hit is
// built as one too.
#pragma once

#include "world/effects/effect.h"

class CGameEffectDamage final : public CGameEffect {
public:
    // The low half of m_param2.
    enum Mode : uint16_t { DAMAGE_NORMAL, DAMAGE_SET, DAMAGE_KEEP_PERCENT, DAMAGE_LOSE_PERCENT_OF_MAXIMUM };
    // Its high half, the kind of harm.
    static constexpr uint32_t TYPE_CRUSHING = 0x0000000;
    static constexpr uint32_t TYPE_ACID = 0x0010000;
    static constexpr uint32_t TYPE_COLD = 0x0020000;
    static constexpr uint32_t TYPE_ELECTRICITY = 0x0040000;
    static constexpr uint32_t TYPE_FIRE = 0x0080000;
    static constexpr uint32_t TYPE_PIERCING = 0x0100000;
    static constexpr uint32_t TYPE_POISON = 0x0200000;
    static constexpr uint32_t TYPE_MAGIC = 0x0400000;
    static constexpr uint32_t TYPE_MISSILE = 0x0800000;
    static constexpr uint32_t TYPE_SLASHING = 0x1000000;
    static constexpr uint32_t TYPE_MAGIC_FIRE = 0x2000000;
    static constexpr uint32_t TYPE_MAGIC_COLD = 0x4000000;
    static constexpr uint32_t TYPE_STUNNING = 0x8000000;

    // Of m_special.
    static constexpr int32_t SPECIAL_NO_TEXT = 0x20;
    static constexpr int32_t SPECIAL_HALF_ON_SAVE = 0x100;
    static constexpr int32_t SPECIAL_SAVED = 0x200;
    static constexpr int32_t SPECIAL_NO_WAKE = 0x400;
    // Of m_saveType.
    static constexpr int32_t SAVE_IGNORES_DIFFICULTY = 0x2000000;
    static constexpr int32_t SAVE_IGNORES_STONESKINS = 0x4000000;

    bool ApplyEffect(CGameSprite* creature) override;
    void OnAddSpecific(CGameSprite* creature) override;
    bool CheckSave(CGameSprite* creature, CSaveRolls& rolls) override;
    void DisplayString(CGameSprite* creature) override;
    // The detailed text of a blow; `resisted` is what bonuses, resistances and wards took off.
    virtual void DisplayDamageAmount(CGameSprite* creature, int32_t resisted);

    // A spell of the campaign grows stronger where its caster stands; everything that builds a damage effect asks.
    // The new power, or 0.
    int32_t CheckForIncreasedSpellLevel();
    // Engine mode 3: the blood or sparks of a blow from that direction. False for a blow that glanced off.
    bool DisplayCriticalBam(CGameSprite* creature, int16_t direction, int16_t hitPointsBefore);

    uint32_t DamageType() const { return static_cast<uint32_t>(m_param2) & 0xFFFF0000u; }
};
