// Opcodes of their own kind: the wish that casts a spell fit for the wisher's wisdom, effects that work only while
// an item or a kind of item is carried, the attempt to turn the undead, and an instant rest.
#include <algorithm>

#include "foundation/log.h"
#include "foundation/random.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_services.h"
#include "world/effects/opcodes/applied_effects.h"
#include "world/effects/opcodes/families.h"
#include "world/objects/object_id.h"
#include "world/rules/slot_layout.h"

namespace {

using Stats = CDerivedStats;

// ---- Wish (311)

struct WishRow {
    const char* spell;
    int32_t lowestWisdom;
    int32_t highestWisdom;
};

constexpr WishRow WISHES[] = {
    {"SPWISH01", 10, 25}, {"SPWISH02", 10, 25}, {"SPWISH03", 10, 25}, {"SPWISH04", 10, 25}, {"SPWISH05", 0, 25},
    {"SPWISH06", 10, 25}, {"SPWISH07", 0, 25},  {"SPWISH08", 15, 25}, {"SPWISH09", 0, 25},  {"SPWISH10", 0, 25},
    {"SPWISH11", 0, 25},  {"SPWISH12", 0, 25},  {"SPWISH13", 0, 25},  {"SPWISH14", 0, 25},  {"SPWISH15", 15, 25},
    {"SPWISH16", 0, 25},  {"SPWISH17", 0, 25},  {"SPWISH18", 0, 17},  {"SPWISH19", 0, 9},   {"SPWISH20", 0, 17},
    {"SPWISH21", 0, 17},  {"SPWISH22", 0, 9},   {"SPWISH23", 0, 9},   {"SPWISH24", 0, 9},   {"SPWISH25", 0, 25},
};
constexpr int32_t WISH_COUNT = std::size(WISHES);
// Every wisdom in this range fits some row; the draw is made as if the wisher's lay inside it, since one outside fits
// none and the draw would never end.
constexpr int32_t LOWEST_WISH_WISDOM = 0;
constexpr int32_t HIGHEST_WISH_WISDOM = 25;

class CGameEffectWish final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        const int32_t wisdom = std::clamp(creature->GetActiveStats().GetAtOffset(Stats::OFFSET_WIS), LOWEST_WISH_WISDOM,
                                          HIGHEST_WISH_WISDOM);
        const WishRow* wish = nullptr;
        while (!wish || wisdom < wish->lowestWisdom || wisdom > wish->highestWisdom)
            wish = &WISHES[(Rand() * WISH_COUNT) >> 15];
        creature->FireSpell(CResRef(wish->spell), creature, false, UINT32_MAX, nullptr, true, false);
        m_done = true;
        return true;
    }
};

// ---- An effect file's effect while an item, or a kind of item, is carried (182, 183)

class ItemBoundEffect : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        std::unique_ptr<CGameEffect> bound = LoadEffectFile(EffectFile());
        if (!bound || !Holds(*creature)) return true;
        // The file's effect may apply this very file again.
        const CEffectFileNesting nesting;
        if (!nesting) {
            Log("The effect file %s leads back to itself, and its item-bound effect ends",
                EffectFile().GetResRefStr().c_str());
            m_done = true;
            return true;
        }
        bound->m_sourcePoint = m_sourcePoint;
        bound->m_targetPoint = m_targetPoint;
        bound->m_sourceId = m_sourceId;
        bound->m_sourceTargetId = m_sourceTargetId;
        bound->m_duration = m_duration;
        bound->m_timing = m_timing & 0xFFFF;
        bound->m_firstCall = m_firstCall;
        bound->ApplyEffect(creature);
        if (bound->m_done) m_done = true;
        m_firstCall = bound->m_firstCall;
        return true;
    }

private:
    virtual const CResRef& EffectFile() const = 0;
    virtual bool Holds(const CGameSprite& creature) const = 0;
};

class CGameEffectApplyEffectEquipItem final : public ItemBoundEffect {
    const CResRef& EffectFile() const override { return m_resource2; }
    bool Holds(const CGameSprite& creature) const override {
        return creature.FindItemPersonal(m_resource, 0, true, true) != NO_SLOT;
    }
};

class CGameEffectApplyEffectEquipItemType final : public ItemBoundEffect {
    const CResRef& EffectFile() const override { return m_resource; }
    bool Holds(const CGameSprite& creature) const override {
        return creature.HasItemTypeEquiped(static_cast<uint16_t>(m_param2 & 0xFFFF), true);
    }
};

// ---- Turning the undead (334)

constexpr char TURNED_SOUND[] = "ACT_06";

class CGameEffectTurnUndead final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        auto* turner = FindObject<CGameSprite>(m_sourceId);
        if (turner && turner->GetArea() == creature->GetArea() && turner->TryToTurn(*creature))
            PlaySound(CResRef(TURNED_SOUND), turner);
        m_done = true;
        return true;
    }
};

// ---- Rest (316)

class CGameEffectRest final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        creature->Rest(true, false);
        m_done = true;
        return true;
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeWishTurningRestEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_WISH: return std::make_unique<CGameEffectWish>();
        case OPCODE_APPLY_EFFECT_EQUIP_ITEM: return std::make_unique<CGameEffectApplyEffectEquipItem>();
        case OPCODE_APPLY_EFFECT_EQUIP_ITEM_TYPE: return std::make_unique<CGameEffectApplyEffectEquipItemType>();
        case OPCODE_TURN_UNDEAD: return std::make_unique<CGameEffectTurnUndead>();
        case OPCODE_REST: return std::make_unique<CGameEffectRest>();
        default: return nullptr;
    }
}
