// The actions on the party as a whole: reputation, experience, rest, where its members stood, familiars, and the
// moods and timings of banter and morale; and the one by which a container empties itself.
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/creature_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/store_messages.h"
#include "sound/sound.h"
#include "world/actions/action_table.h"
#include "world/actions/tell.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/item_file.h"

namespace {

using A = CAIAction;
using B = CGameAIBase;

constexpr const char* CAMPAIGN_EXPERIENCE_SOUND = "sptr_02";
constexpr int CAMPAIGN_EXPERIENCE_CHANNEL = 17;
constexpr uint8_t ANY_DREAM = 255;

const CAIAction& Action(const B& actor) { return actor.m_curAction; }
uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(value); }

int16_t AddExperienceParty(B& actor) {
    Game().AddPartyXP(Action(actor).m_nParam1);
    if (IsCampaignMode()) {
        CSound sound(CAMPAIGN_EXPERIENCE_SOUND, 0);
        const CGameArea* area = actor.GetArea();
        sound.SetChannel(CAMPAIGN_EXPERIENCE_CHANNEL, area ? area->GetSoundAreaId() : SOUND_AREA_NONE);
        if (!sound.GetLooping()) {
            sound.SetFireForget(true);
            sound.Play();
        }
    }
    return B::ACTION_DONE;
}

// Reputation is kept in tenths of a point, and both take the script's number in 16 bits, as the game does.
int16_t ReputationSet(B& actor) {
    constexpr int32_t M = CZorGame::REPUTATION_MULTIPLIER;
    const int32_t points = static_cast<int16_t>(Action(actor).m_nParam1);
    Game().ReputationAdjustment(static_cast<int16_t>((points - Game().m_party.reputation / M) * M), false);
    return B::ACTION_DONE;
}

int16_t ReputationIncrement(B& actor) {
    const int32_t points = static_cast<int16_t>(Action(actor).m_nParam1);
    Game().ReputationAdjustment(static_cast<int16_t>(points * CZorGame::REPUTATION_MULTIPLIER), false);
    return B::ACTION_DONE;
}

int16_t RestParty(B& actor) {
    const CAIAction& action = Action(actor);
    CZorGame& game = Game();
    game.m_scene.restingByScript = true;
    // The one point more wraps as 32 bits do.
    const auto hitPoints = static_cast<int32_t>(static_cast<uint32_t>(action.m_nParam2) + (IsCampaignMode() ? 0 : 1));
    game.RestParty(ANY_DREAM, hitPoints, action.m_nParam1 != 0, action.m_nParam3 == 0, action.m_nParam1);
    game.m_scene.restingByScript = false;
    return B::ACTION_DONE;
}

// In three stages, which the second integer counts: the moves, the other players' catching up, and a pause of
// fourteen ticks for the party to settle.
int16_t RestorePartyLocations(B& actor) {
    constexpr int32_t LAST_SETTLING_STAGE = 15;
    CAIAction& action = actor.m_curAction;
    int32_t& stage = action.m_nParam2;
    if (stage == 0) {
        const int32_t list = action.OfType(A::RESTOREPARTYLOCATIONSALTERNATE) ? 1 : 0;
        const int16_t moved = Game().RestorePartyToLocations(ObjectAs<CGameSprite>(&actor), list);
        if (moved != B::ACTION_DONE) return moved;
        stage = 1;
        return B::ACTION_NORMAL;
    }
    if (stage == 1) {
        if (actor.MultiPlayerSynch() == B::ACTION_DONE) return B::ACTION_DONE;
        stage = 2;
        return B::ACTION_NORMAL;
    }
    if (stage > LAST_SETTLING_STAGE) return B::ACTION_DONE;
    ++stage;
    return B::ACTION_NORMAL;
}

// What the container holds goes out of play: all of it, or with 280 only what has every bit of the first integer
// among its file flags and is not marked to be kept.
int16_t DestroyOwnItems(B& actor) {
    auto* container = ObjectAs<CGameContainer>(&actor);
    if (!container) return B::ACTION_ERROR;
    const bool byFlags = Action(actor).OfType(A::DESTROYOWNITEMSWITHFLAGS);
    const auto wanted = static_cast<uint32_t>(Action(actor).m_nParam1);
    const auto slots = static_cast<int16_t>(container->GetSlots().size());
    for (int16_t slot = 0; slot < slots; ++slot) {
        const CItem* item = container->GetSlots()[slot].get();
        if (!item) continue;
        const uint32_t flags = item->GetFlagsFile();
        if (byFlags && ((flags & ItemHeader::FLAG_CRITICAL) != 0 || (flags & wanted) != wanted)) continue;
        container->SetItem(slot, nullptr);
    }
    container->CompressContainer();
    return B::ACTION_DONE;
}

constexpr ActionRow ROWS[] = {
    {A::ADDEXPERIENCEPARTY, AddExperienceParty},
    {A::REPUTATIONSET, ReputationSet},
    {A::REPUTATIONINC, ReputationIncrement},
    {A::FAMILIARADD, [](B& actor) { return Tell<CMessageFamiliarAdd>(actor, true); }},
    {A::FAMILIARREMOVE, [](B& actor) { return Tell<CMessageFamiliarAdd>(actor, false); }},
    {A::RESTPARTY, RestParty},
    {A::STOREPARTYLOCATIONS,
     [](B&) {
         Game().StorePartyLocations(0);
         return B::ACTION_DONE;
     }},
    {A::RESTOREPARTYLOCATIONS, RestorePartyLocations},
    {A::RESTOREPARTYLOCATIONSALTERNATE, RestorePartyLocations},
    {A::UPDATEPARTYTOEXPANSION,
     [](B&) {
         Game().UpdatePartyToExpansionPack(false, false, -1);
         return B::ACTION_DONE;
     }},
    {A::SETZORUREZIDISGUISE,
     [](B& actor) {
         Game().SetZorureziDisguise(Action(actor).m_nParam1, Action(actor).m_nParam2 == 0);
         return B::ACTION_DONE;
     }},
    // Whatever the gold that was there, the queue moves on.
    {A::DISCARDPARTYGOLD,
     [](B& actor) {
         actor.TakePartyGold(true);
         return B::ACTION_ERROR;
     }},

    {A::SETBANTERBLOCKTIME, [](B& actor) { return Tell<CMessageSetBanterBlockTime>(actor, Action(actor).m_nParam1); }},
    {A::SETBANTERBLOCKFLAG,
     [](B& actor) { return Tell<CMessageSetBanterBlockFlag>(actor, LowByte(Action(actor).m_nParam1) != 0); }},
    {A::SETSTATEOVERRIDETIME,
     [](B& actor) { return Tell<CMessageSetStateOverrideTime>(actor, Action(actor).m_nParam1); }},
    {A::SETSTATEOVERRIDEFLAG,
     [](B& actor) { return Tell<CMessageSetStateOverrideFlag>(actor, LowByte(Action(actor).m_nParam1) != 0); }},
    {A::RESETMORALE,
     [](B& actor) { return Tell<CMessageResetMorale>(actor, Action(actor).m_nParam1, Action(actor).m_nParam2); }},
    {A::CHANGESTOREMARKUP,
     [](B& actor) {
         const CAIAction& action = Action(actor);
         return Tell<CMessageChangeStoreMarkup>(actor, CResRef(action.m_sString1.View()),
                                                int32_t{static_cast<uint16_t>(action.m_nParam1)},
                                                int32_t{static_cast<uint16_t>(action.m_nParam2)});
     }},
    {A::DESTROYOWNITEMS, DestroyOwnItems},
    {A::DESTROYOWNITEMSWITHFLAGS, DestroyOwnItems},
};

}  // namespace

ActionRows PartyActions() { return ROWS; }
