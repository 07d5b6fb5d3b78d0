// The opcodes that change what a creature can cast: more slots a level, a ban on a kind of spells, a spell learnt, an
// innate ability given or taken, memorized spells lost and one of them got back.
#include <algorithm>
#include <array>
#include <span>

#include "app/tavosh_mivrel.h"
#include "res/dimm.h"
#include "screens/ingame/inventory_screen.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/spell.h"
#include "world/script/object_ids.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;
constexpr uint8_t WHOLE_TOOLBAR = 255;

CAbilityId SpellKey(const CResRef& spell) { return {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spell}; }

// More slots at the levels that the second parameter picks, in the statistics of this rebuild.
class CGameEffectSpellMemorization : public CGameEffect {
public:
    static constexpr int32_t DOUBLE_FIRST_LEVELS = 0;
    static constexpr int32_t DOUBLE_ONE_LEVEL = 0x200;

protected:
    void Raise(std::span<CCreatureFileMemorizedSpellLevel> levels) const {
        const int last = static_cast<int>(levels.size());
        const auto twice = [](CCreatureFileMemorizedSpellLevel& level) {
            level.m_baseCount = static_cast<uint16_t>(level.m_baseCount * 2);
            level.m_count = static_cast<uint16_t>(level.m_count * 2);
        };
        if (m_param2 == DOUBLE_FIRST_LEVELS) {
            for (int level = 1; level <= std::min(m_param1, last); ++level) twice(levels[level - 1]);
        } else if (m_param2 == DOUBLE_ONE_LEVEL) {
            if (m_param1 >= 1 && m_param1 <= last) twice(levels[m_param1 - 1]);
        } else {
            const auto amount = static_cast<uint16_t>(m_param1);
            for (int n = 0; n < last; ++n) {
                CCreatureFileMemorizedSpellLevel& level = levels[n];
                // A level at which the creature cannot cast stays so.
                if ((m_param2 & (1 << n)) == 0 || level.m_baseCount == 0) continue;
                level.m_baseCount = static_cast<uint16_t>(level.m_baseCount + amount);
                level.m_count = static_cast<uint16_t>(level.m_count + amount);
            }
        }
    }
};

class CGameEffectSpellMemorizationMage final : public CGameEffectSpellMemorization {
    bool ApplyEffect(CGameSprite* creature) override {
        Raise(creature->m_derivedStats.m_mageSpellLevels);
        return true;
    }
};

class CGameEffectSpellMemorizationCleric final : public CGameEffectSpellMemorization {
    bool ApplyEffect(CGameSprite* creature) override {
        Raise(creature->m_derivedStats.m_priestSpellLevels);
        return true;
    }
};

bool CanUseAny(const CGameSprite& creature, std::initializer_list<uint8_t> classes) {
    return std::ranges::any_of(classes, [&](uint8_t klass) { return creature.m_startTypeAI.IsUsableSubClass(klass); });
}

class CGameEffectDisableSpellType final : public CGameEffect {
    static constexpr uint32_t ARCANE_DISABLED_TEXT = 0xF000CC;
    static constexpr uint32_t DIVINE_DISABLED_TEXT = 0xF000A5;

    bool ApplyEffect(CGameSprite* creature) override {
        const auto kind = static_cast<uint32_t>(m_param2);
        if (kind < CDerivedStats::SPELL_TYPE_COUNT) creature->m_derivedStats.m_disabledSpellTypes[kind] = true;
        if (m_firstCall) {
            m_firstCall = 0;
            Announce(*creature, kind);
        }
        return true;
    }

    // Only a member who could cast that kind of spells hears of it, once.
    void Announce(const CGameSprite& creature, uint32_t kind) const {
        const bool arcane =
            kind == CDerivedStats::SPELLS_ARCANE &&
            CanUseAny(creature, {CAIObjectType::C_MAGE, CAIObjectType::C_SORCERER, CAIObjectType::C_BARD});
        const bool divine =
            kind == CDerivedStats::SPELLS_DIVINE &&
            CanUseAny(creature, {CAIObjectType::C_CLERIC, CAIObjectType::C_DRUID, CAIObjectType::C_SHAMAN,
                                 CAIObjectType::C_PALADIN, CAIObjectType::C_RANGER});
        if (!(arcane || divine) || Game().GetCharacterPortraitNum(creature.GetId()) == -1) return;
        if (m_special == 0) {
            Game().FeedBack(
                arcane ? CZorGame::FEEDBACK_WIZARD_SPELLS_DISABLED : CZorGame::FEEDBACK_PRIEST_SPELLS_DISABLED,
                creature.GetId());
        }
        if (g_pTavoshMivrel->IsActive(Screen::Inventory)) {
            g_pTavoshMivrel->GetEngineInventory()->m_nPendingMessage =
                arcane ? ARCANE_DISABLED_TEXT : DIVINE_DISABLED_TEXT;
        }
    }
};

class CGameEffectLearnSpell final : public CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        // A spell that cannot be read has level 0 and no book, and so goes to the innate abilities, which refuse it.
        const CSpell spell(m_resource);
        const int level = spell.GetLevel() - 1;
        switch (spell.GetCasterType()) {
            case SpellHeader::TYPE_WIZARD: creature->AddKnownSpellMage(m_resource, level); break;
            case SpellHeader::TYPE_PRIEST: creature->AddKnownSpellPriest(m_resource, level); break;
            default: creature->AddSpecialAbility(m_resource, false); break;
        }
        m_done = true;
        return true;
    }
};

class CGameEffectAddInnateAbility final : public CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        if (dimmResourceExists(m_resource, RES_SPL)) creature->AddSpecialAbility(m_resource, false);
        m_done = true;
        return true;
    }
};

class CGameEffectRemoveInnateAbility final : public CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        creature->RemoveSpecialAbility(m_resource);
        m_done = true;
        return true;
    }
};

bool IsSorcerer(const CGameSprite& creature) { return creature.GetAIType().GetClass() == CAIObjectType::C_SORCERER; }
bool IsShaman(const CGameSprite& creature) { return creature.GetAIType().GetClass() == CAIObjectType::C_SHAMAN; }

// The ready mage spells go from the highest level down, in list order; nothing is drawn by chance.
class CGameEffectRemoveRandomSpell final : public CGameEffect {
    bool ApplyEffect(CGameSprite* creature) override {
        int32_t lost = 0;
        for (int level = SpellBook::MAGE_LEVELS; level >= 1 && lost < m_param1; --level) {
            for (CCreatureFileMemorizedSpell& copy : creature->m_spellBook.mage[level - 1].memorized) {
                if (lost >= m_param1) break;
                if ((copy.m_flags & READY) == 0) continue;
                if (IsSorcerer(*creature)) {
                    creature->SorcererSpellDecrement(level, {}, true);
                } else {
                    copy.m_flags &= ~READY;
                    // Untold, a quick button would still offer the cast that the book no longer holds.
                    creature->CheckQuickLists(SpellKey(copy.m_spell), -1, false);
                }
                ++lost;
            }
        }
        if (lost > 0) creature->UpdateToolbar(WHOLE_TOOLBAR);
        m_done = true;
        return true;
    }
};

// One lost spell comes back: the first spent copy from the highest level searched down.
class CGameEffectRememorizeSpell final : public CGameEffect {
    static constexpr int32_t MAGE = 0;
    static constexpr int32_t PRIEST = 1;

    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        if (m_param2 != MAGE && m_param2 != PRIEST) return true;
        const bool mage = m_param2 == MAGE;
        const int highest = std::min(m_param1, mage ? SpellBook::MAGE_LEVELS : SpellBook::PRIEST_LEVELS);
        for (int level = highest; level >= 1; --level) {
            SpellBookLevel& entry =
                mage ? creature->m_spellBook.mage[level - 1] : creature->m_spellBook.priest[level - 1];
            auto spent = std::ranges::find_if(
                entry.memorized, [](const CCreatureFileMemorizedSpell& copy) { return (copy.m_flags & READY) == 0; });
            if (spent == entry.memorized.end()) continue;
            Restore(*creature, mage, level, *spent);
            break;
        }
        return true;
    }

    static void Restore(CGameSprite& creature, bool mage, int level, CCreatureFileMemorizedSpell& copy) {
        if (mage && IsSorcerer(creature)) {
            creature.SorcererSpellRememorize(level, {}, true);
            return;
        }
        if (!mage && IsShaman(creature)) {
            creature.ShamanSpellRememorize(level, {}, true);
            return;
        }
        const CDerivedStats& stats = creature.m_derivedStats;
        const uint16_t slots =
            mage ? stats.m_mageSpellLevels[level - 1].m_baseCount : stats.m_priestSpellLevels[level - 1].m_baseCount;
        // Only a copy that came back moves the buttons' count: told of one that did not, a quick button would offer a
        // cast that the book does not hold.
        if (slots == 0) return;
        copy.m_flags |= READY;
        creature.CheckQuickLists(SpellKey(copy.m_spell), +1, false);
        creature.UpdateToolbar(WHOLE_TOOLBAR);
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeSpellMemoryEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_SPELL_MEMORIZATION_MAGE: return std::make_unique<CGameEffectSpellMemorizationMage>();
        case OPCODE_SPELL_MEMORIZATION_CLERIC: return std::make_unique<CGameEffectSpellMemorizationCleric>();
        case OPCODE_DISABLE_SPELL_TYPE: return std::make_unique<CGameEffectDisableSpellType>();
        case OPCODE_LEARN_SPELL: return std::make_unique<CGameEffectLearnSpell>();
        case OPCODE_ADD_INNATE_ABILITY: return std::make_unique<CGameEffectAddInnateAbility>();
        case OPCODE_REMOVE_INNATE_ABILITY: return std::make_unique<CGameEffectRemoveInnateAbility>();
        case OPCODE_REMOVE_RANDOM_SPELL: return std::make_unique<CGameEffectRemoveRandomSpell>();
        case OPCODE_REMEMORIZE_SPELL: return std::make_unique<CGameEffectRememorizeSpell>();
        default: return nullptr;
    }
}
