// CZorGame, engine mode 3: the protagonist's disguise, and the factions that the party has joined.
#include "world/animation/animation_type.h"
#include "world/animation/types/ostravelle_character.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/rules/variable_hash.h"

namespace {

struct Membership {
    const char* variable;
    int32_t value;
    uint8_t faction;
};

// Their numbers are ORed, so two of them can make a third.
constexpr Membership MEMBERSHIPS[] = {
    {"Join_Savourers", 1, 4}, {"Join_Ashmen", 1, 2},  {"Join_Anarchists", 1, 5},
    {"Join_Riotmen", 1, 8},   {"Join_Riotmen", 3, 8}, {"Join_Forgemen", 6, 3},
};

uint8_t JoinedFactions(const CVariableHash& variables) {
    uint8_t flags = 0;
    for (const Membership& membership : MEMBERSHIPS) {
        if (variables.PeekValue(membership.variable) == membership.value) flags |= membership.faction;
    }
    return flags;
}

}  // namespace

void CZorGame::SetZorureziDisguise(int32_t disguise, bool refresh) {
    using Figure = CGameAnimationTypeOstravelleCharacter;
    CGameSprite* protagonist = FindObject<CGameSprite>(GetProtagonist());
    if (protagonist && protagonist->m_animation) {
        protagonist->m_animation->SetDisguise(disguise, refresh, disguise == Figure::DISGUISE_NONE);
        return;
    }
    // Without his figure there is nothing to put on, but what he wore is over.
    if (disguise == Figure::DISGUISE_NONE) GetVariables().SetKeyValue(Figure::DISGUISE_VARIABLE, disguise);
}

uint8_t CZorGame::GetZorureziFactionFlags() const {
    return m_factionCache.used ? m_factionCache.flags : JoinedFactions(GetVariables());
}

void CZorGame::CacheZorureziFactionFlags() { m_factionCache.flags = JoinedFactions(GetVariables()); }

void CZorGame::UseCachedZorureziFactionFlags(bool use) { m_factionCache.used = use; }
