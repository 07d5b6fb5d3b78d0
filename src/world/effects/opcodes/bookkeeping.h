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

// A global of the game, or one of the creature's own variables, named by the three resource names in a row: m_param1
// is added with m_param2 1, and set otherwise. A name that is new is made with the value.
class CGameEffectSetGlobal final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
class CGameEffectSetLocalExternal final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// A creature's own gold, or the party's for a party member, added, set or scaled.
class CGameEffectGold final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// A creature's reputation added, set or scaled (modes 0 to 2), or the party's in whole points (modes 3 to 5).
class CGameEffectReputation final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// A note of the talk table put on the map of the creature's area, or taken off it. Each waits while the creature is
// in no area.
class CGameAddMapNote final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
class CGameRemoveMapNote final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
