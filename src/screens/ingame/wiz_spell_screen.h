// The mage's spell book: the arcane spells of the selected character, memorised into free slots, let go and erased
// from the book; and the book that a contingency or a sequencer opens, to choose the spells that it will hold.
#pragma once

#include <cstdint>
#include <list>
#include <optional>

#include "res/res_ref.h"
#include "screens/ingame/screen_frame.h"

class CGameSprite;

// A ready spell that a contingency may hold, and how many ready copies stand behind it.
struct CContingencySpell {
    CResRef m_spell;
    CResRef m_parent;  // the memorised spell it comes from; another when that spell stands for several
    int16_t m_count = 0;
};

class CScreenWizSpell : public CScreenFrame {
public:
    static constexpr int32_t NUM_LEVELS = 9;
    static constexpr uint8_t MAX_CONTINGENCY_SPELLS = 3;
    // The kinds of contingency that OnContingency opens the book for.
    static constexpr int16_t CONTINGENCY_ANY_TARGET = 0;
    static constexpr int16_t CONTINGENCY_SELF = 1;
    static constexpr int16_t SEQUENCER = 2;
    static constexpr const char* TEMPLATE_SPARKLE = "TEMPLATE_mageMemorizationSparkle";

    CScreenWizSpell();

    // Whether the creature counts as a mage, a sorcerer or a bard.
    static bool CanCastMageSpells(const CGameSprite* creature);
    // The creature at the selected portrait, or the puppet that it controls.
    CGameSprite* GetSelectedCharacterObject() const;

    // ---- The book (wiz_spell_screen.cpp)

    bool MemorizeSpell(int32_t level, int32_t index);
    bool UnmemorizeSpell(int32_t level, int32_t index);
    // At the shown level.
    void EraseKnownSpell(CResRef spell);
    static void EraseKnownSpell(CGameSprite* creature, CResRef spell, int32_t level);
    void SetSpellLevel(int32_t level);
    // As SetSpellLevel, with the turn of a page.
    void SetCurrentLevel(int32_t level);
    int32_t GetSpellLevel() const { return m_nCurrentLevel; }
    void UpdateMainPanel();
    void CheckMultiPlayerViewable();

    // ---- Contingencies and sequencers (wiz_spell_contingency.cpp)

    // Opens the book, unless it is open already, for the player to choose up to `count` spells of at most `maxLevel`
    // for a contingency or a sequencer of that kind; the book then adds the effect that holds them.
    void OnContingency(uint8_t maxLevel, uint8_t count, int16_t kind, const CString& sourceSpell);
    // False when the exception table lists the spell in that column.
    static bool SpellAllowedForContingency(int32_t level, CString spell);
    bool SequenceSpell(CResRef spell);
    bool UnSequenceSpell(CResRef spell);
    void CancelSequencingSpells();
    void DoneSequencingSpells();
    // Takes away the character's stored contingency or sequencer at that place, counted from 1.
    void OnDispellButtonClick(uint32_t entry);
    // Flag 0 spends a ready copy of the spell, 1 readies a spent one.
    void OnContingencyMemorize(const CString& spell, uint8_t flag);
    // The ready spells of one book and level that a contingency may hold.
    void UpdateSpellList(uint8_t kind, int16_t level);
    void UpdateSpellList() { UpdateSpellList(m_nListKind, m_nListLevel); }
    const CContingencySpell* FindSpell(const CString& spell) const;
    // Whether the spell's first ability aims at a point.
    static bool IsAreaAffectingSpell(const CResRef& spell);

    bool InBookMode() const { return m_bBookMode; }
    int16_t GetContingencyKind() const { return m_nContingencyKind; }
    const std::list<CContingencySpell>& GetContingencySpells() const { return m_contingencySpells; }

    // ---- The engine

    void EngineActivated() override;
    void EngineDeactivated() override;
    void EngineGameInit() override;
    void TimerAsynchronousUpdate() override;
    void OnPortraitLClick(uint32_t portrait) override;
    int32_t UpdateCharacterStatus(int32_t objectId) override;

private:
    // The selected character, when this player may change its book.
    CGameSprite* OwnedCharacter() const;
    void ChangeMemorizedFlag(CGameSprite& creature, const CResRef& spell, uint8_t flag);

    int32_t m_nCurrentLevel = 0;
    bool m_bViewable = true;
    bool m_bMemorizeAllowed = true;
    uint8_t m_nContingencyMaxLevel = NUM_LEVELS;
    uint8_t m_nContingencyMaxSpells = MAX_CONTINGENCY_SPELLS;
    int16_t m_nContingencyKind = CONTINGENCY_ANY_TARGET;
    // Where a contingency found the player; kept, though nothing returns there.
    CTavoshEngine* m_pPreviousEngine = nullptr;
    uint8_t m_nListKind = 0;  // 0 the mage's book, else the priest's
    int16_t m_nListLevel = 0;
    std::list<CContingencySpell> m_contingencySpells;
    CResRef m_contingencySpell;  // the spell that began the contingency
    bool m_bBookMode = false;
};
