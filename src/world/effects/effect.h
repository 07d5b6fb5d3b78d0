// One effect on a creature: a stored record, a little run-time state, and a class that carries out its opcode.
// opcodes/families.h tells how an opcode gets its behaviour.
#pragma once

#include <cstdint>
#include <memory>

#include "world/effects/effect_records.h"
#include "world/objects/object_id.h"

class ByteReader;
class CAIObjectType;
class CGameSprite;
class CSound;

// The rolls that every effect offered to a creature meets until it rolls again.
struct CSaveRolls {
    static constexpr uint8_t REPORTED = 0x80;  // a success with this roll has been shown already

    uint8_t death = 0;
    uint8_t wands = 0;
    uint8_t polymorph = 0;
    uint8_t breath = 0;
    uint8_t spell = 0;
    uint8_t magicResistance = 0;
    uint8_t probability = 0;
};

class CGameEffect : public CGameEffectBase {
public:
    // A plain CGameEffect has no behaviour, whatever its opcode: it serves as a template or as a note of another
    // effect. Assignment leaves the sound behind. Live effects come from the factory or from Copy.
    CGameEffect();
    CGameEffect(const CGameEffect& other);
    CGameEffect& operator=(const CGameEffect& other);
    virtual ~CGameEffect();

    // ---- The factory. An unknown opcode gives an effect that reports itself.

    // Turns a -1 in the record's dice size into 0, in the caller's record too.
    static std::unique_ptr<CGameEffect> DecodeEffect(Item_effect_st* record, CPoint source, int32_t sourceId,
                                                     CPoint target, int32_t sourceTargetId);
    static std::unique_ptr<CGameEffect> DecodeEffect(Item_effect_st record, CPoint source = NO_POINT,
                                                     int32_t sourceId = NO_OBJECT, CPoint target = NO_POINT,
                                                     int32_t sourceTargetId = NO_OBJECT);
    static std::unique_ptr<CGameEffect> DecodeRecord(const CGameEffectBase& record);
    // The next record of either form; null if it is cut short.
    static std::unique_ptr<CGameEffect> ReadItemEffect(ByteReader& reader);
    static std::unique_ptr<CGameEffect> ReadRecord(ByteReader& reader);
    // For an effect that the engine makes up: exactly these fields, the dice as dice, and no creation time.
    static std::unique_ptr<CGameEffect> Create(const Item_effect_st& fields, CPoint source = NO_POINT,
                                               int32_t sourceId = NO_OBJECT);
    static void ClearItemEffect(Item_effect_st* record, uint16_t opcode) { *record = {.opcode = opcode}; }

    // ---- Records, copies and comparison

    // Keeps the record and the source id, but no target id, done flag or sound. Some opcodes keep only what the short
    // record holds: see the opcode table.
    std::unique_ptr<CGameEffect> Copy() const;
    Item_effect_st GetItemEffect() const;
    CGameEffectBase GetRecord() const;
    void CopyFromBase(const CGameEffectBase& record);
    // If not, the short record's pair of words is a window of levels, which admission tests.
    bool UsesDice() const;

    // Neither looks at resources or dice: unequipping and used-up contingencies find their effects this way.
    bool operator==(const CGameEffect& other) const;
    bool Compare(const CGameEffect& other, bool strict) const;
    // Whether a creature of this type passes the class filter in m_param1.
    bool EqualClass(const CAIObjectType& type) const;

    // ---- Timing

    enum class TimingStep {
        Wait,   // its delay is running
        Begin,  // its delay has just ended: announce it, then apply it
        Apply,
        End,  // its time is over, and m_done is set
    };
    // Starts whatever has not started, and says what is due at game tick `now`.
    TimingStep AdvanceTiming(uint32_t now);
    // Called at every rebuild of the creature's statistics. False stops the rest of the list for this pass.
    bool ResolveEffect(CGameSprite* creature);
    // Whether a running delay or duration is over. Starts a duration, but not a delay.
    bool CheckExpiration();
    bool CheckExpiration(uint32_t now);

    // ---- What an opcode replaces

    // Runs at every rebuild while the effect is live, and ends it by setting m_done. The result is ResolveEffect's.
    virtual bool ApplyEffect(CGameSprite*) { return true; }
    // Once, when the effect lands.
    virtual void OnAddSpecific(CGameSprite*) {}
    // When it is read from a creature file with short records.
    virtual void OnLoad(CGameSprite*) {}
    // Once, when its list has unlinked it and is about to free it.
    virtual void OnRemove(CGameSprite*) {}
    // True if neither magic resistance nor a saving throw stops it.
    virtual bool CheckSave(CGameSprite* creature, CSaveRolls& rolls);
    virtual void DisplayString(CGameSprite* creature);

    // ---- Admission, and services for the opcodes

    bool CheckAdd(CGameSprite* creature, CSaveRolls& rolls, bool skipSave);
    // Ends by calling OnAddSpecific.
    virtual void OnAdd(CGameSprite* creature);
    void FireSpell(const CResRef& spell, CGameSprite* creature, uint32_t damage, uint32_t level, int32_t originId);
    void PlaySound(const CResRef& sound, CGameSprite* creature);

    // ---- Run-time state

    int32_t m_sourceId = NO_OBJECT;
    int32_t m_sourceTargetId = NO_OBJECT;  // what the source aimed at
    int32_t m_baseDuration = 0;            // seconds, as first given: how long it lasts after a delay
    CResRef m_parentSpell;
    bool m_done = false;         // its list removes it
    bool m_forceRepass = false;  // it changed stored values, so the statistics are rebuilt once more

    // How a template in a CImmunitiesEffect matches: by opcode alone, or by opcode and one more field.
    bool m_matchOpcode = false;
    bool m_matchParam1 = false;
    bool m_matchParam2 = false;
    bool m_matchResource = false;

protected:
    // For a class whose own members are to survive Copy.
    virtual void CopyStateTo(CGameEffect&) const {}

private:
    // A blank effect of the record's class, filled from the record.
    static std::unique_ptr<CGameEffect> FromItemEffect(const Item_effect_st& record, bool asDice, CPoint source,
                                                       int32_t sourceId, CPoint target);
    bool StartDuration(uint32_t now);
    void SetDeadline(Timing timing, uint32_t tick);
    bool IsDue(uint32_t now) const { return now >= static_cast<uint32_t>(m_duration); }

    // Made when first played: most effects are silent, and many live for one rebuild.
    std::unique_ptr<CSound> m_sound;
};

// An effect, or none, as a member of something that is copied by value.
class COwnedEffect : public std::unique_ptr<CGameEffect> {
public:
    COwnedEffect() = default;
    COwnedEffect(std::unique_ptr<CGameEffect> effect) : unique_ptr(std::move(effect)) {}
    COwnedEffect(const COwnedEffect& other) : unique_ptr(other.Copy()) {}
    COwnedEffect(COwnedEffect&&) = default;
    COwnedEffect& operator=(COwnedEffect other) noexcept {
        swap(other);
        return *this;
    }

    std::unique_ptr<CGameEffect> Copy() const { return *this ? get()->Copy() : nullptr; }
};
