// The effects that a creature's protections have caught since its last update, waiting to be sent back or absorbed.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

class CGameEffect;
class CGameSprite;
class CProjectile;

// What happens to a caught effect.
struct CBounceOutcome {
    int32_t m_level = -1;             // taken off the protection, if positive
    uint16_t m_protectionOpcode = 0;  // of the effects to wear down
    bool m_absorbed = false;          // if not, it flies back to its caster
    int32_t m_text = -1;              // string reference
    bool m_textOnly = false;
    bool m_restoreSpell = false;  // the creature regains a spell of the level
};

struct CBounceEntry : CBounceOutcome {
    // Spares this header the projectile's.
    struct FreeProjectile {
        void operator()(CProjectile* projectile) const;
    };

    std::unique_ptr<CProjectile, FreeProjectile> m_projectile;  // carries the caught effects; may be null
};

class CBounceList {
public:
    void Add(std::unique_ptr<CGameEffect> effect, CGameSprite* creature, const CBounceOutcome& outcome);
    // Works the list off and leaves it empty.
    void Process(CGameSprite* creature);
    void ClearAll() { m_entries.clear(); }

private:
    static void ShowTurning(CGameSprite* creature, int32_t casterId);

    std::list<CBounceEntry> m_entries;
};
