#include "world/effects/opcodes/petrification.h"

#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "net/messages/script_messages.h"
#include "res/2da.h"
#include "screens/world/world_screen.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/animation/sequences.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/death.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

namespace {

using enum SpriteSequences::Sequence;

constexpr const char* FORMER_MEMBER_DIALOG = "MULTIJ";
constexpr const char* KICKED_OUT = "KickedOut";
constexpr int32_t DEATH_ORDINARY = 4;
constexpr uint32_t REMOVAL_DELAY = 20;  // ticks that a body of FLAG_REMOVE_CORPSE stays
constexpr uint32_t PORTRAIT_REFRESH = 1;
constexpr uint8_t COLOR_RANGES = CCreatureFileHeader::COLOR_COUNT;

// The protagonist of an ordinary game ends it; in the bonus campaign it stays in play as any other character.
bool EndsTheGame(const CGameSprite& creature) {
    const CZorGame& game = Game();
    return game.GetProtagonist() == creature.GetId() && !game.m_campaign.m_bonusCampaign;
}

void TurnGrey(CGameSprite& creature) {
    CGameAnimationType* animation = creature.m_animation.Get();
    if (!animation || !animation->IsFalseColor()) return;
    creature.m_rebuild.m_bReloadColorRanges = true;
    for (uint8_t range = 0; range < COLOR_RANGES; ++range) {
        creature.m_derivedStats.m_colorRanges.push_back({range, CVidPalette::STONE});
        animation->SetColorRange(range, CVidPalette::STONE);
    }
}

void TakeStoredColours(CGameSprite& creature) {
    creature.m_rebuild.m_bClearColorEffects = true;
    CGameAnimationType* animation = creature.m_animation.Get();
    if (!animation) return;
    for (uint8_t range = 0; range < COLOR_RANGES; ++range)
        animation->SetColorRange(range, creature.m_baseStats.m_colors[range]);
}

// A party member turned to stone takes its talk for after the party, and leaves it.
void LeaveAsStone(CGameSprite& creature) {
    const CRuleTables& rules = Rules();
    const CString post = rules.GetPostDialogFile(ToUpper(creature.m_szScriptName.View()).View());
    const bool missing = post == rules.Table(CRuleTables::POST_DIALOG).GetDefault();
    creature.m_talk.m_dialog = CResRef(missing ? FORMER_MEMBER_DIALOG : post.View());
    if (IsCampaignMode()) return;
    if (!creature.IsControlledHere()) {
        PostMessage(CMessageAddAction(CAIAction(CAIAction::LEAVEPARTY), creature.GetId(), creature.GetId()));
    } else {
        creature.LeaveParty();
    }
}

}  // namespace

// ---- Petrification (134)

bool CGameEffectPetrification::ApplyEffect(CGameSprite* creature) {
    CZorGame& game = Game();
    CCreatureFileHeader& file = creature->m_baseStats;
    const int32_t id = creature->GetId();
    const bool member = game.IsPartyMember(id);
    const bool controlled = creature->IsControlledHere();

    if (member) WorldScreen().StartDeathReaction(CString(creature->m_szScriptName.View()));
    if (game.GetProtagonist() == id) {
        if (InSession() ? IsSessionHost() : !game.m_campaign.m_bonusCampaign) game.ReadyCharacterTerminationSequence();
        if (InSession() && controlled) PostMessage(CMessageSpritePetrify(CMessageSpritePetrify::PETRIFY, id, id));
    }
    // Counted before the stone is set, so that a creature already counted dead is not counted twice.
    if (!IsCampaignMode()) CGameEffectDeath::DeathNotice(creature, m_sourceId, false);

    file.m_generalState |= STATE_STONE;
    creature->m_derivedStats.m_generalState |= STATE_STONE;
    file.m_hitPoints = 0;
    creature->m_pose.m_applyGravity = false;

    if (controlled) {
        if (!IsCampaignMode() && member && (file.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER)) {
            creature->m_talk.m_dialog = CResRef(FORMER_MEMBER_DIALOG);
            PostMessage(CMessageSetDialogResRef(creature->m_talk.m_dialog, id, id));
        }
        TurnGrey(*creature);
    }

    CAIObjectType frozen = creature->GetAIType();
    frozen.m_nGeneral = CAIObjectType::G_FROZEN;
    creature->SetAIType(frozen, false, false);
    creature->m_startTypeAI.m_nGeneral = CAIObjectType::G_FROZEN;

    if (!EndsTheGame(*creature)) {
        auto empty = std::make_unique<CAIScript>();
        empty->Read(CResRef(), false);
        creature->SetScript(CGameAIBase::SCRIPT_LEVEL_DEFAULT, std::move(empty));
        PostMessage(CMessageSetVariable("LOCALS", KICKED_OUT, 1, CMessageSetVariable::SET, id, id));
        if (member) LeaveAsStone(*creature);
    }

    if (!member && (file.m_flags & CCreatureFileHeader::FLAG_REMOVE_CORPSE))
        creature->m_placement.m_removalTime = game.m_worldTime.m_gameTime + REMOVAL_DELAY;
    if (controlled && creature->GetArea() && creature->GetArea()->GetVisibility().IsCharacterIdOnMap(id))
        PostMessage(CMessageVisibilityMapMove(false, id, id));

    creature->ClearAI(false);
    creature->SetCurrAction(CAIAction::NULL_ACTION);
    creature->DropPath();
    // The portraits are drawn afresh from the creature every frame, so the refresh is all a portrait asks for.
    game.UpdatePortrait(game.GetCharacterPortraitNum(id), PORTRAIT_REFRESH);

    m_done = true;
    return false;
}

// ---- Stone to flesh (43)

bool CGameEffectStoneToFlesh::ApplyEffect(CGameSprite* creature) {
    m_done = true;
    // An arena game has no restoring: the stone is broken instead, unless nothing may kill the creature.
    if (Game().m_campaign.m_hostRuleFlag) {
        CGameEffectDeath::DealFrom(*this, creature, DEATH_ORDINARY);
        return true;
    }
    CCreatureFileHeader& file = creature->m_baseStats;
    // On a machine that only shows the creature, flesh lets it fall whatever it finds.
    if (!creature->IsControlledHere()) creature->m_pose.m_applyGravity = true;
    if (!((creature->m_derivedStats.m_generalState | file.m_generalState) & STATE_STONE)) return true;

    const int32_t id = creature->GetId();
    if (InSession() && creature->IsControlledHere()) PostMessage(CMessageSpritePetrify(0, id, id));
    TakeStoredColours(*creature);

    file.m_generalState &= ~STATE_STONE;
    creature->m_derivedStats.m_generalState &= ~STATE_STONE;
    // Until the next rebuild the last one's statistics speak for the creature, and would keep its pose of stone.
    creature->m_tempStats.m_generalState &= ~STATE_STONE;
    creature->ResetAITypeLive();
    file.m_hitPoints = 1;
    // Here too: nothing else lets a body fall again, so one restored in the air would hang there for good.
    creature->m_pose.m_applyGravity = true;

    creature->SetSequence(SEQ_READY);
    creature->DropPath();
    // The campaign does not book a petrification, so it has nothing to take back.
    if (!IsCampaignMode()) CGameEffectDeath::DeathNotice(creature, m_sourceId, true);
    return true;
}
