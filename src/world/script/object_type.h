// Object selectors: how a script names an object, and how every object describes itself.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/string.h"
#include "world/script/object_ids.h"

class CFile;
class CGameAIBase;
class CGameObject;

class CAIObjectType : public CAIObjectIds {
public:
    // Object-function codes, innermost first; a 0 ends the list.
    using SpecialCase = std::array<uint8_t, 5>;
    // Allegiance, general, race, class, specific, gender, alignment: the order of every text and wire form.
    using Identifiers = std::array<uint8_t, 7>;

    struct ClassPair {
        uint8_t active = 0;
        uint8_t inactive = 0;
    };

    static constexpr int32_t INSTANCE_NONE = -1;
    static constexpr int32_t INSTANCE_NOT_SPRITE = INT32_MIN;
    static constexpr SpecialCase SPECIALCASE_MYSELF = {MYSELF};

    static const CAIObjectType ANYONE;
    static const CAIObjectType ANYTHING;
    static const CAIObjectType NOONE;
    static const CAIObjectType NOT_SPRITE;
    static const CAIObjectType OBJECT_MYSELF;
    static const CAIObjectType EVIL_DOER;

    CAIObjectType() = default;
    CAIObjectType(uint8_t ea, uint8_t general, uint8_t race, uint8_t classId, uint8_t specific, uint8_t gender,
                  uint8_t alignment, int32_t instance, const SpecialCase& specialCase = {}, CString name = {});

    // ANYONE narrowed to one object id, or to one script name.
    static CAIObjectType WithInstance(int32_t instance);
    static CAIObjectType WithName(CString name);

    void Set(const CAIObjectType& other) { *this = other; }
    void SetSpecialCase(const SpecialCase& codes) { m_nSpecialCase = codes; }
    Identifiers GetIdentifiers() const;
    void SetIdentifiers(const Identifiers& identifiers);

    // Compares every field. The game's rules want IsSameObject or OfType instead.
    bool operator==(const CAIObjectType&) const = default;

    // Identity goes by the identifiers and the instance; names and object functions take no part.
    bool IsSameObject(const CAIObjectType& other) const;
    bool IsNoone() const { return IsSameObject(NOONE); }
    bool IsAnyone() const { return IsSameObject(ANYONE); }
    bool IsNotSprite() const { return GetIdentifiers() == NOT_SPRITE.GetIdentifiers(); }

    // Called on an object's own selector: does the object fall under the script's pattern?
    bool OfType(const CAIObjectType& pattern, bool allowNonCreatures = false, bool excludeNonCreatures = false,
                bool arenaRule = false) const;

    // Allegiance. Without the arena's rule, an object answers to a pattern only if its allegiance matches the
    // pattern's.
    static bool AllegianceMatches(uint8_t allegiance, uint8_t pattern);
    bool IsGood() const { return m_nEA <= EA_GOODCUTOFF; }
    bool IsEvil() const { return m_nEA >= EA_EVILCUTOFF; }
    bool IsEnemyOf(const CAIObjectType& other) const;
    bool IsAllyOf(const CAIObjectType& other) const;
    CAIObjectType GetEnemyOf() const;

    // Classes. With an instance, these look at the creature to see whether it is dual-classed.
    uint8_t GetClass() const { return m_nClass; }
    void GetActiveInactiveClasses(uint8_t& active, uint8_t& inactive) const;
    bool IsDualClass() const;
    bool IsUsableSubClass(uint8_t baseClass) const;
    // The new and the old class of a creature with these creature-file flags; both `classId` unless it is dual-classed.
    static ClassPair SplitDualClass(uint8_t classId, uint32_t fileFlags);

    // Resolution against the world, as `owner` sees it.
    void Decode(CGameAIBase* owner);
    CGameObject* GetShare(CGameAIBase* owner, bool fallBack = false, bool ignoreRange = false) const;
    CGameObject* GetDeny(CGameAIBase* owner) const;
    CGameObject* GetShareType(CGameAIBase* owner, uint8_t objectType, bool fallBack = false) const;

    // Compiled text. Read takes what stands between the markers.
    void Flush(CFile& file) const;
    void FlushToString(CString& text) const;
    void Read(std::string_view text);

    CString m_sName;
    uint8_t m_nEA = 0;
    uint8_t m_nGeneral = 0;
    uint8_t m_nRace = 0;
    uint8_t m_nClass = 0;
    int32_t m_nInstance = INSTANCE_NONE;
    SpecialCase m_nSpecialCase = {};
    uint8_t m_nSpecific = 0;
    uint8_t m_nGender = 0;
    uint8_t m_nAlignment = 0;
};

// Inline, so that they are built before the statics of any file that includes this header.
inline const CAIObjectType CAIObjectType::ANYONE;
inline const CAIObjectType CAIObjectType::ANYTHING{EA_ANYTHING, 0, 0, 0, 0, 0, 0, INSTANCE_NONE};
inline const CAIObjectType CAIObjectType::NOONE{255, 255, 255, 255, 255, 255, 255, INSTANCE_NONE};
inline const CAIObjectType CAIObjectType::NOT_SPRITE{EA_INANIMATE, 255, 255, 255, 255, 255, 255, INSTANCE_NOT_SPRITE};
inline const CAIObjectType CAIObjectType::OBJECT_MYSELF{0, 0, 0, 0, 0, 0, 0, INSTANCE_NONE, SPECIALCASE_MYSELF};
inline const CAIObjectType CAIObjectType::EVIL_DOER{EA_ENEMY, 0, 0, 0, 0, 0, 0, INSTANCE_NONE};
