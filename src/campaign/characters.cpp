// The campaign's party members.
#include <algorithm>
#include <span>

#include "campaign/ostravelle.h"
#include "foundation/string.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr const char* SCRIPT_NAMES[COstravelle::CHARACTER_COUNT] = {"ZORUREZI", "ROVOV", "VUZAR", "ZEZAR",
                                                                    "DEDEZA",   "VEVOV", "ZODEZ", "VEZERI"};

// The first living creature among `ids` that falls under the selector.
bool AnyLivingOfType(std::span<const int32_t> ids, const CAIObjectType& selector) {
    for (const int32_t id : ids) {
        const auto* creature = FindObject<CGameSprite>(id);
        if (creature && !creature->IsDead() && creature->GetAIType().OfType(selector)) return true;
    }
    return false;
}

}  // namespace

COstravelle::CharacterId COstravelle::OVGetCharacterIDFromScriptName(std::string_view scriptName) {
    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        if (EqualsNoCase(scriptName, SCRIPT_NAMES[id])) return CharacterId(id);
    }
    return CHARACTER_NONE;
}

// Those who wait for room in a full party count as members.
bool COstravelle::IsCharacterInParty(const CAIObjectType& selector) {
    const PartyState& party = Game().m_party;
    const int32_t id = selector.m_nInstance;
    if (id != CAIObjectType::INSTANCE_NONE) {
        if (Game().IsPartyMember(id)) {
            const auto* member = FindObject<CGameSprite>(id);
            return member && !member->IsDead();
        }
        // Only that one: the type alone would take anybody who waits for it.
        const bool waits = std::ranges::find(party.overflow, id) != party.overflow.end();
        return waits && AnyLivingOfType(std::span(&id, 1), selector);
    }
    return AnyLivingOfType(party.members, selector) || AnyLivingOfType(party.overflow, selector);
}
