// One blow's to-hit and damage rolls. Each reads the two creatures, takes what else of the game bears on a blow as a
// value, and answers the number, its breakdown and what it has to say, in the order in which it is to be said. The
// dice are drawn in the order of the rules, so that a fight replays the same from the same seed.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "foundation/string.h"
#include "net/messages/message.h"
#include "world/objects/object_id.h"

class CAIObjectType;
class CGameEffect;
class CGameSprite;
class CItem;
struct Item_ability_st;

// What of the game, beside the two creatures, a blow depends on.
struct CombatState {
    bool timeStopped = false;
    int32_t timeStopperId = NO_OBJECT;
    bool deadTruce = false;        // the undead spare the party
    bool campaign = false;         // engine mode 3
    bool textRefused = false;      // a conversation holds the game in one of the modes that cannot be saved
    bool extraCombatInfo = false;  // the breakdowns go to the log
    bool criticalHitScreenShake = true;
    bool sneakAttack = false;  // the thief's sneak attack in place of the backstab

    static CombatState OfGame();
};

// A line for the player from the attacker (CGameSprite::FeedBack's arguments).
struct StrikeFeedback {
    uint32_t id = 0;
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
    uint32_t strref = UINT32_MAX;
    int32_t fourth = 0;
};

// A message, and whether it stays on this machine.
struct StrikeMessage {
    std::unique_ptr<CMessage> message;
    bool localOnly = false;
};

// What a roll has to say, in order.
struct StrikeOutputs {
    std::vector<std::variant<StrikeFeedback, StrikeMessage>> items;

    void Say(StrikeFeedback feedback) { items.emplace_back(feedback); }
    void Post(std::unique_ptr<CMessage> message, bool localOnly = false) {
        items.emplace_back(StrikeMessage{std::move(message), localOnly});
    }
    void Append(StrikeOutputs&& other);
    // Feedback lines come from the attacker; messages go to the handler.
    void Send(CGameSprite& attacker);
};

struct ToHitRoll {
    bool hit = false;
    bool critical = false;  // a critical hit that was not averted
    int16_t roll = 0;       // the natural die, 1 to 20; 0 when nothing was rolled
    int16_t total = 0;
    int16_t need = 0;
    CString breakdown;
    StrikeOutputs outputs;
};

// The weapon is the item whose ability strikes: for a shot, the ammunition or the thrown item.
ToHitRoll RollToHit(CGameSprite& attacker, const CGameSprite& target, const CItem* weapon, int abilityIndex,
                    bool offHandRequest, const CombatState& state);

struct DamageRoll {
    int16_t damage = 0;
    uint32_t damageTypeBits = 0;
    CString breakdown;
    std::unique_ptr<CGameEffect> effect;  // the damage effect; never null
    StrikeOutputs outputs;                // the backstab's effects and lines, and the breakdown
};

// `targetFacing` is where the target looks, `direction` the way from the attacker to it (both 0 to 15).
DamageRoll RollDamage(CGameSprite& attacker, const CGameSprite& target, const CItem* weapon, const CItem* launcher,
                      int abilityIndex, bool critical, const CAIObjectType& targetType, int16_t targetFacing,
                      int16_t direction, bool offHandRequest, const CombatState& state);

// ---- Shared by the two rolls

// The ability of that index, or the creature's bare blow.
const Item_ability_st& StrikingAbility(const CItem* weapon, int abilityIndex);
// A strike with the second weapon: asked for, and a weapon rather than a shield in the shield hand.
bool IsOffHandStrike(const CGameSprite& attacker, bool offHandRequest);
// The +4 of a melee blow at a target that does not stand ready to parry; `needsDice` for the damage's form.
bool AttackOfOpportunity(const CGameSprite& attacker, const CGameSprite& target, const Item_ability_st& ability,
                         bool needsDice);
// The size allowance of two creatures in a reach or range test: at least 0. Cut to a byte, the -1 to -3 of two small
// creatures would wrap to 253 and more, and they would strike each other from across the area.
int32_t SizeAllowance(uint8_t ownSpace, uint8_t otherSpace);
// The spells that the owner's critical entries of that kind fire at the target, as messages.
StrikeOutputs CriticalSpells(const CGameSprite& owner, const CGameSprite& target, bool offHand, int32_t itemType,
                             int32_t attackType, int32_t kind);
