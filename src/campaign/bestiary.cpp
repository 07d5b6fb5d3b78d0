// The bestiary's entries are the game variables BESTIARY_KNOWN_<n>; the cache spares the look-ups, and is a cache
// only: the variables travel with the saved game.
#include "campaign/ostravelle.h"
#include "foundation/string.h"
#include "net/messages/script_messages.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/variable_hash.h"
#include "world/script/group.h"

namespace {

constexpr int32_t UNKNOWN = -1;
constexpr int32_t KNOWN = 1;

CString VariableOf(int32_t entry) { return FormatString("%s%d", "BESTIARY_KNOWN_", entry); }

bool InCache(int32_t entry) { return entry >= 0 && entry < COstravelle::BESTIARY_ENTRIES; }

}  // namespace

void COstravelle::ClearBestiaryCache() { m_bestiaryCache.fill(UNKNOWN); }

// The scripts may ask of any number; only the cache's are entries.
bool COstravelle::GetBestiaryKnown(int32_t entry) {
    if (!InCache(entry)) return false;
    int32_t& cached = m_bestiaryCache[size_t(entry)];
    if (cached == UNKNOWN) cached = Game().GetVariables().PeekValue(VariableOf(entry).View(), 0) == KNOWN ? KNOWN : 0;
    return cached != 0;
}

void COstravelle::SetBestiaryKnown(int32_t entry) {
    if (!InCache(entry)) return;
    int32_t& cached = m_bestiaryCache[size_t(entry)];
    if (cached == KNOWN) return;
    const int32_t leaderId = Game().GetGroup().GetGroupLeader();
    if (!FindObject<CGameSprite>(leaderId)) return;
    PostMessage(CMessageSetVariable("GLOBAL", VariableOf(entry), KNOWN, CMessageSetVariable::SET, leaderId, leaderId));
    cached = KNOWN;
}
