// The priest's spell book: the divine spells of the character at the selected portrait, memorised into free slots and
// let go again.
#pragma once

#include <cstdint>

#include "screens/ingame/screen_frame.h"

class CGameSprite;

class CScreenPriestSpell : public CScreenFrame {
public:
    static constexpr int32_t NUM_LEVELS = 7;
    static constexpr int32_t NUM_LEVELS_CAMPAIGN = 6;
    static constexpr const char* TEMPLATE_SPARKLE = "TEMPLATE_priestMemorizationSparkle";

    CScreenPriestSpell();

    // Whether the creature counts as a cleric, a druid, a shaman, a ranger or a paladin of a kit that keeps its
    // spells, and has not fallen.
    static bool CanCastPriestSpells(const CGameSprite* creature);

    bool MemorizeSpell(int32_t level, int32_t index);
    bool UnmemorizeSpell(int32_t level, int32_t index);
    void SetSpellLevel(int32_t level);
    int32_t GetSpellLevel() const { return m_nCurrentLevel; }
    void UpdateMainPanel();
    void CheckMultiPlayerViewable();
    void EnableMainPanel(bool enable);

    // ---- The engine

    void EngineActivated() override;
    void EngineDeactivated() override;
    void EngineGameInit() override;
    int32_t GetEngineState() override { return m_nEngineState; }
    void TimerAsynchronousUpdate() override;
    void OnPortraitLClick(uint32_t portrait) override;
    int32_t UpdateCharacterStatus(int32_t objectId) override;

private:
    CGameSprite* SelectedCharacter() const;
    // The selected character, when this player may change its book.
    CGameSprite* OwnedCharacter() const;

    int32_t m_nCurrentLevel = 0;
    bool m_bViewable = true;
    // Nothing changes it; a 1 would close the book.
    int32_t m_nEngineState = 0;
};
