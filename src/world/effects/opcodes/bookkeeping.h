// Variables, experience, gold, reputation and map notes.
#pragma once

#include "world/effects/effect.h"

// Writes a whole record into the creature's own variables. Saved creatures keep their variables this way. With
// m_special set it writes only a variable that is missing, and stays to write it again should it go.
class CGameEffectSetLocalVariable final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Experience added (with the protagonist's bonus for wisdom), set, or scaled by a percentage. A permanent one changes
// the stored experience once; any other lasts in the rebuilt statistics for as long as the effect does.
class CGameEffectXP final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
