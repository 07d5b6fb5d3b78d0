// Spells that scripts name by number, and whether a spell may be aimed at a creature.
#include <cstdio>

#include "foundation/engine_settings.h"
#include "foundation/string.h"
#include "world/creature/sprite.h"
#include "world/objects/ai_base.h"
#include "world/rules/spell.h"

namespace {

struct NumberedBook {
    int32_t base;
    const char* prefix;
};

constexpr NumberedBook BOOKS[] = {{1000, "SPPR"}, {2000, "SPWI"}, {3000, "SPIN"}, {4000, "SPCL"}};
constexpr int32_t BOOK_SIZE = 1000;
constexpr int32_t HUNDRED = 100;
constexpr const char* UNKNOWN_BOOK = "MARW";
constexpr const char* SPELL_PREFIX = "SP";
// A spell that is cast on the dead has to reach them.
constexpr const char* SPELL_RAISE_DEAD_PRIEST = "SPPR502";
constexpr uint8_t TARGET_LIVING_CREATURE = 1;

// The number in the text as "%d" reads it, 0 when there is none.
int32_t LeadingNumber(const CString& text) {
    int number = 0;
    return std::sscanf(text.c_str(), "%d", &number) == 1 ? number : 0;
}

}  // namespace

CString CGameAIBase::DecodeSpell(int32_t number) {
    const char* prefix = UNKNOWN_BOOK;
    for (const NumberedBook& book : BOOKS) {
        if (number >= book.base && number < book.base + BOOK_SIZE) prefix = book.prefix;
    }
    char name[16];
    std::snprintf(name, sizeof name, "%s%03d", prefix, static_cast<int>(number % BOOK_SIZE));
    return name;
}

int32_t CGameAIBase::EncodeSpell(const CString& name, int32_t hundreds) {
    const CString upper = ToUpper(name.View());
    int32_t base = BOOKS[3].base;
    if (upper.View().starts_with(SPELL_PREFIX)) {
        const CString kind = upper.Mid(2, 2);
        for (const NumberedBook& book : BOOKS) {
            if (kind.View() == std::string_view(book.prefix).substr(2)) base = book.base;
        }
    }
    return base + hundreds * HUNDRED + LeadingNumber(upper.Right(2));
}

bool CGameAIBase::CheckAppropriateTarget(const CSpell& spell, const CGameObject* target, const CString& spellName) {
    const auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return true;
    const Spell_ability_st* ability = spell.GetAbility(0);
    if (!ability) return false;
    if (ability->targetType != TARGET_LIVING_CREATURE || !creature->IsDead()) return true;
    // The campaign lets its spells of raising reach the dead.
    return IsCampaignMode() && (EqualsNoCase(spellName.View(), SPELL_RAISE_DEAD_PRIEST) ||
                                EqualsNoCase(spellName.View(), CGameSprite::RESSPELL_RAISEDEAD));
}
