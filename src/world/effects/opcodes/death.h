// A creature's death: the world is told, and the body is taken out of play. Every other way of taking a creature out
// of play, or of bringing back one that was counted dead, keeps the same books through DeathNotice.
#pragma once

#include "world/effects/effect.h"

class CGameEffectDeath final : public CGameEffect {
public:
    // The global variables that a death changes by the creature file's amounts.
    static constexpr const char* GOODLABEL = "GOOD";
    static constexpr const char* LAWLABEL = "LAW";
    static constexpr const char* LADYLABEL = "LADY";
    static constexpr const char* MURDERLABEL = "MURDER";

    // A death effect of no source, for a saving throw that stands alone.
    CGameEffectDeath() { m_opcode = OPCODE_DEATH; }

    // False after a kill: the rest of the list waits for the next rebuild.
    bool ApplyEffect(CGameSprite* creature) override;
    void DisplayString(CGameSprite* creature) override;

    // The kill triggers, the alignment and murder variables and the area's head count; `undo` takes the bookkeeping
    // back for a creature that returns without having died.
    static void DeathNotice(CGameSprite* creature, int32_t killerId, bool undo);
    static void ModifyVariable(CGameSprite* creature, const char* name, int32_t amount, bool undo);
    // The death that another effect deals, from its source and its place: none while the creature cannot fall below
    // its minimum hit points. False when it was held back.
    static bool DealFrom(const CGameEffect& cause, CGameSprite* creature, int32_t kind);
};
