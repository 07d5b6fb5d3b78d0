// One item: a file, with the charges, wear and flags of this very piece.
//
// An item whose file is missing has the empty name. It answers 0, -1 or an empty name to everything, and so does one
// whose file is damaged.
#pragma once

#include <memory>
#include <vector>

#include "res/res_helper.h"
#include "sound/sound.h"
#include "world/rules/item_file.h"
#include "world/rules/item_record.h"

class CGameEffect;
class CGameObject;
class CGameSprite;
struct CWeaponIdentification;

// The item's effects of OPCODE_USABILITY, each of which may bar a creature from it.
using CGameEffectUsabilityList = std::vector<std::unique_ptr<CGameEffect>>;

class CItem : public CResHelper<CResItem> {
public:
    enum AnimationKind {
        ANIMATIONTYPE_OTHER,
        ANIMATIONTYPE_ARMOR,
        ANIMATIONTYPE_HELMET,
        ANIMATIONTYPE_SHIELD,
        ANIMATIONTYPE_WEAPON
    };
    struct Look {
        AnimationKind kind = ANIMATIONTYPE_OTHER;
        CString code;
    };

    static constexpr int16_t THAC0_BONUS_AUTOHIT = 0x7FFF;
    static constexpr uint32_t FLAG_IDENTIFIED = 0x1;
    // A pick-pocket leaves it alone.
    static constexpr uint32_t FLAG_UNSTEALABLE = 0x2;
    // The abilities after these share the count of the first.
    static constexpr int USAGE_COUNTS = 3;
    static constexpr uint16_t MOST_USES = INT16_MAX;
    // The level at which every item casts.
    static constexpr int32_t CASTER_LEVEL = 10;

    CItem();
    // The name may be that of a random item.
    explicit CItem(const CResRef& name, uint16_t count1 = 0, uint16_t count2 = 0, uint16_t count3 = 0,
                   uint16_t wear = 0, uint32_t flags = 0);
    explicit CItem(const CCreatureFileItem& record);
    CItem(const CItem& other);
    CItem(CItem&&) noexcept;
    CItem& operator=(CItem&&) noexcept;
    ~CItem();

    bool HasName() const { return GetResRef().IsValid(); }
    bool Demand() const { return CResHelper::Demand() != nullptr; }
    CCreatureFileItem GetItemFile() const;

    // Binds what the tables of random items make of the name, and takes the count that they give.
    void ResolveRandomItem(const CResRef& name);
    // SetResRef leaves the list as it is. Gives the number of equipping effects.
    int LoadUsability();
    void DeleteUsability();

    // ---- What the file says

    uint16_t GetItemType() const { return Header().type; }
    uint32_t GetFlagsFile() const { return Header().flags; }
    uint32_t GetNotUsableBy() const { return Header().notUsableBy; }
    uint32_t GetNotUsableBy2() const { return Header().notUsableByKits.Mask(); }
    uint8_t GetMinLevelRequired() const { return Header().minLevel; }
    uint8_t GetMinSTRRequired() const { return Header().minStrength; }
    uint8_t GetMinSTRBonusRequired() const { return Header().minStrengthBonus; }
    uint8_t GetMinINTRequired() const { return Header().minIntelligence; }
    uint8_t GetMinDEXRequired() const { return Header().minDexterity; }
    uint8_t GetMinWISRequired() const { return Header().minWisdom; }
    uint8_t GetMinCONRequired() const { return Header().minConstitution; }
    uint8_t GetMinCHRRequired() const { return Header().minCharisma; }
    uint8_t GetProficiencyType() const { return Header().proficiency; }
    uint32_t GetBaseValue() const { return Header().price; }
    uint16_t GetMaxStackable() const { return Header().maxStack; }
    bool IsStackable() const { return GetMaxStackable() > 1; }
    uint16_t GetLoreValue() const { return Header().lore; }
    CResRef GetItemIcon() const { return Header().icon; }
    CResRef GetDescriptionPicture() const { return Header().picture; }
    CResRef GetUsedUpItemId() const { return Header().usedUpItem; }
    CResRef GetGroundIcon() const;
    // Leaves the weapon alone when there is no file.
    void LoadWeaponIdentification(CWeaponIdentification& weapon) const;

    // Two characters, the first in the high byte. Setting them changes every piece of the item.
    uint16_t GetAnimationType() const;
    void SetAnimationType(char first, char second);

    // ---- This piece

    bool IsIdentified() const { return (m_dwFlags & FLAG_IDENTIFIED) != 0; }
    uint32_t GetGenericName() const;
    uint32_t GetDescription() const;
    // Of the whole stack.
    uint32_t GetWeight() const;

    // Up to 255 is a number of days from now, which is stored as the hour when they are over.
    void SetWear(uint16_t wear);
    // Whether a stored wear names an hour that has come.
    static bool HasExpired(uint16_t wear);

    // ---- Abilities. The count of ability 0 is also the size of a stack.

    int GetAbilityCount() const { return File().GetAbilityNo(); }
    // Null also for a record that is not in use.
    const Item_ability_st* GetAbility(int index) const;
    // Null past the last effect. The user may be null.
    std::unique_ptr<CGameEffect> GetAbilityEffect(int ability, int index, CGameObject* user) const;
    std::span<const Item_effect_st> GetEquipedEffects() const { return File().GetEquipedEffects(); }

    uint16_t GetUsageCount(int ability) const;
    uint16_t GetMaxUsageCount(int ability) const;
    // A count that has gone below 0 is stored as 0.
    void SetUsageCount(int ability, uint16_t count);

    // ---- On a creature

    // 0, or 1 when the item has no name or the creature has no hand free for it.
    int Equip(CGameSprite* creature, int32_t slot, bool lookOnly);
    void Unequip(CGameSprite* creature, int32_t slot, bool processNow, bool lookOnly);
    // The creature may be null.
    Look TranslateAnimationType(const CGameSprite* creature) const;
    // The equipment offset of the first slot that takes the item, or NO_SLOT.
    int32_t GetInventorySlotType() const;
    void DecodeUseSound();

    // ---- For the menus

    // Who may use the item or who may not, whichever is said sooner.
    CString GetUsabilityText() const;
    // Leaves a new table on the Lua stack.
    void PushToLua() const;

    uint16_t m_nUsageCount1 = 1;
    uint16_t m_nUsageCount2 = 1;
    uint16_t m_nUsageCount3 = 1;
    uint16_t m_nWear = 0;
    uint32_t m_dwFlags = 0;
    // Set by DecodeUseSound, which says how many of the two it has set.
    CSound m_useSound1;
    CSound m_useSound2;
    int16_t m_nUseSounds = 0;
    CGameEffectUsabilityList m_lUsability;

private:
    const CResItem& File() const { return DemandResOrBlank(); }
    const ItemHeader& Header() const { return File().GetHeader(); }

    void Initialize(const CCreatureFileItem& record);
    bool HasUsageCount(int ability) const;
    void ShowOn(CGameSprite& creature, int32_t slot) const;
    void HideOn(CGameSprite& creature, int32_t slot) const;
    std::unique_ptr<CGameEffect> DecodeEquipedEffect(const Item_effect_st& record, const CGameSprite& wearer) const;
};
