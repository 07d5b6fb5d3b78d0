// The character record: a party member's statistics, level-up, and the choices of voice, script and export.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"

class CGameSprite;

class CScreenCharacter : public CTavoshEngine {
public:
    // The token of the texts that name a character's favourite weapon.
    static constexpr const char* TOKEN_WEAPONNAME = "WEAPONNAME";

    void OnLevelUpButtonClick();
    bool IsLevelUpButtonClickable(const CGameSprite& character) const;
    // Each takes a row of its list; -1 refreshes the export panel.
    void OnSoundItemSelect(int32_t index);
    void OnScriptItemSelect(int32_t index);
    void OnCharacterItemSelect(int32_t index);
    // The selected character takes off what its class no longer lets it wear.
    void CheckDropEquipment();
};
