// Banter: now and then a party member insults, compliments or addresses another, and the other answers. The choice
// is made on the interaction table's word for the pair; the two lines travel as game messages.
#include <array>

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "foundation/util.h"
#include "net/messages/action_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sound_messages.h"
#include "res/2da.h"
#include "screens/world/banter_kinds.h"
#include "screens/world/world_screen.h"
#include "world/animation/sequences.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/creature/voice/voice.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"
#include "world/script/action.h"
#include "world/script/object_ids.h"

namespace {

constexpr int32_t ENGINE_MODE_WITHOUT_BANTER = 2;

using Keys = CRuleTables;

CZorGame& G() { return Game(); }

const C2DArray& InteractionTable() { return Rules().Table(CRuleTables::PLAYER_INTERACTION); }

CString ScriptName(const CGameSprite& creature) { return ToUpper(creature.m_szScriptName.View()); }

// The battle music has run out and its quiet after it too. The other combat counter stops at zero, so it cannot
// tell a calm that has lasted.
bool Calm(const CGameArea& area) {
    return area.m_music.m_nBattleSongCounter <= AreaMusic::BATTLE_SONG_COUNTER_POST_SONG_DEAD_ZONE;
}

// Percent, from one draw.
int32_t Percent() { return static_cast<int32_t>((int64_t{Rand()} * 100) >> 15); }

}  // namespace

std::optional<BanterChoice> ChooseCampaignBanter(std::string_view cell, const std::function<int32_t()>& percent) {
    struct Offer {
        const char* letter;
        bool present = false;
        int32_t variant = -1;
    };
    std::array<Offer, 3> offers = {
        {{Keys::PLAYERINTERACTION_INSULT}, {Keys::PLAYERINTERACTION_COMPLIMENT}, {Keys::PLAYERINTERACTION_SPECIAL}}};
    for (Offer& offer : offers) {
        const size_t at = cell.find(offer.letter);
        if (at == std::string_view::npos) continue;
        offer.present = true;
        // The letter itself stands for its number when it ends the cell, which makes the number 0.
        const char digit = at + 1 < cell.size() ? cell[at + 1] : cell[at];
        offer.variant = (digit >= '0' && digit <= '9' ? digit - '0' : 0) - 1;
    }
    auto& [insult, compliment, special] = offers;
    const bool external = cell.find(Keys::PLAYERINTERACTION_EXTERNALFILE) != std::string_view::npos;
    const int kinds = insult.present + compliment.present + special.present + external;

    const auto of = [](const Offer& offer) { return BanterChoice{offer.letter, offer.variant}; };
    if (kinds > 1) {
        const int32_t q = percent();
        if (q < 5 && external) return BanterChoice{Keys::PLAYERINTERACTION_EXTERNALFILE};
        if (q < 10 && special.present) return of(special);
        if (q < 56 && compliment.present) return of(compliment);
        if (insult.present) return of(insult);
        return std::nullopt;
    }
    if (kinds == 1) {
        if (insult.present) return of(insult);
        if (compliment.present) return of(compliment);
        if (external) return BanterChoice{Keys::PLAYERINTERACTION_EXTERNALFILE};
        return of(special);
    }
    return BanterChoice{CString(cell)};
}

namespace {

// The member of the party who speaks first: any but the last to have done so.
int32_t PickInitiator(int32_t lastInitiator) {
    const std::vector<int32_t>& party = G().m_party.members;
    const int32_t k = CUtil::UtilRandInt(static_cast<int32_t>(party.size()));
    int32_t counted = 0;
    for (const int32_t id : party) {
        if (id == lastInitiator) continue;
        if (++counted > k) return id;
    }
    return NO_OBJECT;
}

bool Walking(const CGameSprite& creature) { return creature.m_pose.m_nSequence == CGameSprite::SEQ_WALK; }

int32_t PickTarget(const CGameSprite& initiator) {
    CGameArea& area = *initiator.GetArea();
    const CAIObjectType party(CAIObjectIds::EA_PC, 0, 0, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE);
    const int32_t sight = initiator.GetVisualRange();
    if (!IsCampaignMode()) {
        return area.GetNearest(initiator.GetId(), {.type = party,
                                                   .range = sight / 2,
                                                   .terrain = initiator.GetVisibleTerrainTable(),
                                                   .checkSight = true,
                                                   .seeInvisible = initiator.GetCanSeeInvisible()});
    }
    std::vector<int32_t> near = area.GetAllInRange(
        initiator.GetPos(), {.type = party, .range = sight, .terrain = initiator.GetVisibleTerrainTable()});
    // Nobody banters with himself.
    std::erase(near, initiator.GetId());
    if (near.empty()) return NO_OBJECT;
    const int32_t id = near[CUtil::UtilRandInt(static_cast<int32_t>(near.size()))];
    const auto* target = FindObject<CGameSprite>(id);
    return target && !Walking(*target) ? id : NO_OBJECT;
}

bool EnemyInSight(const CGameSprite& initiator) {
    const CAIObjectType enemy = initiator.GetAIType().GetEnemyOf();
    return initiator.GetArea()->GetNearest(initiator.GetId(), {.type = enemy,
                                                               .range = initiator.GetVisualRange(),
                                                               .terrain = initiator.GetVisibleTerrainTable(),
                                                               .seeInvisible = true}) != NO_OBJECT;
}

void Face(const CGameSprite& creature, const CGameSprite& other) {
    if (creature.m_pose.m_nDirection == creature.GetDirection(other.GetPos())) return;
    PostMessage(CMessageSetDirection(other.GetPos(), creature.GetId(), creature.GetId()));
}

// What the choosing step leaves for the rest of the tick.
enum class Chosen { NOTHING_MORE, ADVANCE };

Chosen ChooseInteraction(WorldBanter& banter, std::optional<BanterChoice>& chosen) {
    CZorGame& game = G();
    banter.m_nInteractionInitiatorId = banter.m_nInteractionTargetId = NO_OBJECT;
    const int32_t initiatorId = PickInitiator(banter.m_nLastInteractionInitiatorId);
    if (initiatorId == NO_OBJECT) return Chosen::ADVANCE;
    banter.m_nLastInteractionInitiatorId = initiatorId;

    auto* initiator = FindObject<CGameSprite>(initiatorId);
    if (!initiator || initiator->GetVertListType() != CGameObject::LIST_FRONT || !initiator->GetArea() ||
        !initiator->Orderable(false) || (IsCampaignMode() && Walking(*initiator))) {
        return Chosen::NOTHING_MORE;
    }
    const int32_t targetId = PickTarget(*initiator);
    const auto* target = FindObject<CGameSprite>(targetId);
    if (!target) return Chosen::NOTHING_MORE;

    const C2DArray& table = InteractionTable();
    CString cell = table.GetAt(ScriptName(*target).View(), ScriptName(*initiator).View());
    if (IsCampaignMode() && CUtil::UtilRandInt(100) < CScreenWorld::INTERACTION_SPECIALPROBABILITY &&
        (!InSession() || !game.GetOptions().m_bDisableBanters)) {
        cell = banter.m_nAmbianceTimer < 1 ? table.GetDefault() : CString(Keys::PLAYERINTERACTION_EXTERNALFILE);
    }
    if (cell == table.GetDefault() || EnemyInSight(*initiator)) return Chosen::NOTHING_MORE;

    BanterChoice choice{cell};
    if (IsCampaignMode()) {
        const std::optional<BanterChoice> campaign =
            ChooseCampaignBanter(cell.View(), [] { return CUtil::UtilRandInt(100); });
        if (!campaign) return Chosen::NOTHING_MORE;
        choice = *campaign;
        if (choice.kind == Keys::PLAYERINTERACTION_EXTERNALFILE) initiator->m_interactingWith = target->GetAIType();
    }
    banter.m_nInteractionInitiatorId = initiatorId;
    banter.m_nInteractionTargetId = targetId;
    banter.m_sInteractionKind = choice.kind;
    banter.m_nInteractionStep = 0;
    banter.m_bInteractionForced = false;
    banter.m_nAmbianceTimer = 0;
    banter.m_bAmbianceArmed = false;
    chosen = choice;
    return Chosen::ADVANCE;
}

void EndInteraction(WorldBanter& banter, int32_t step) {
    banter.m_nInteractionInitiatorId = banter.m_nInteractionTargetId = NO_OBJECT;
    banter.m_nInteractionStep = step;
}

constexpr int32_t FINISHED = -1;

// The first line. A pair that can no longer talk ends the banter, which would otherwise hold back every other.
void StartFirstLine(WorldBanter& banter, const std::optional<BanterChoice>& chosen) {
    const CString& kind = banter.m_sInteractionKind;
    if (chosen && chosen->kind == Keys::PLAYERINTERACTION_EXTERNALFILE) {
        CAIAction interact(CAIAction::INTERACT);
        interact.m_target2 = CAIObjectType::WithInstance(banter.m_nInteractionTargetId);
        const int32_t initiator = banter.m_nInteractionInitiatorId;
        PostMessage(CMessageAddAction(interact, initiator, initiator));
        EndInteraction(banter, FINISHED);
        return;
    }
    if (kind == InteractionTable().GetDefault()) return;

    auto* initiator = FindObject<CGameSprite>(banter.m_nInteractionInitiatorId);
    if (!initiator) return EndInteraction(banter, 0);
    const uint8_t group = kind == Keys::PLAYERINTERACTION_INSULT       ? SpriteVoiceGroups::SOUND_INSULT
                          : kind == Keys::PLAYERINTERACTION_COMPLIMENT ? SpriteVoiceGroups::SOUND_COMPLIMENT
                                                                       : SpriteVoiceGroups::SOUND_SPECIAL;
    int sound = 0;
    if (IsCampaignMode()) {
        int first = 0;
        initiator->GetNumSounds(group, first);
        sound = first + (chosen ? chosen->variant : -1);
    } else {
        sound = initiator->GetSound(group);
    }
    banter.m_nInteractionReplyDelay = initiator->GetLength(sound);
    const int32_t initiatorId = initiator->GetId();
    PostMessage(CMessageVerbalConstant(sound, false, CResRef(), initiatorId, initiatorId));

    if (kind != Keys::PLAYERINTERACTION_INSULT && kind != Keys::PLAYERINTERACTION_COMPLIMENT)
        return EndInteraction(banter, FINISHED);
    const auto* target = FindObject<CGameSprite>(banter.m_nInteractionTargetId);
    // Nobody is left to answer, or nothing would ever come to be answered.
    if (!target || banter.m_nInteractionReplyDelay < 1) return EndInteraction(banter, 0);
    Face(*initiator, *target);
    Face(*target, *initiator);
    banter.m_nInteractionStep = 1;
}

void AnswerWhenDue(WorldBanter& banter) {
    if (banter.m_nInteractionStep != banter.m_nInteractionReplyDelay) {
        ++banter.m_nInteractionStep;
        return;
    }
    const CString& kind = banter.m_sInteractionKind;
    if (kind == InteractionTable().GetDefault()) return;
    const int32_t target = banter.m_nInteractionTargetId;
    if (kind == Keys::PLAYERINTERACTION_INSULT) {
        PostMessage(CMessagePlaySound(SpriteVoiceGroups::SOUND_RESPONSE_TO_INSULT, true, true, true, target, target));
    } else if (kind == Keys::PLAYERINTERACTION_COMPLIMENT) {
        PostMessage(
            CMessagePlaySound(SpriteVoiceGroups::SOUND_RESPONSE_TO_COMPLIMENT, true, true, true, target, target));
    }
    EndInteraction(banter, 0);
}

}  // namespace

bool CScreenWorld::CanPartyInteract() const {
    return m_banter.m_nBanterBlockTicks <= 0 && !m_banter.m_bBanterBlocked && m_banter.m_nInteractionStep <= 0;
}

void CScreenWorld::HandleInteraction() {
    if (g_engineMode == ENGINE_MODE_WITHOUT_BANTER || IsSessionClient()) return;
    CZorGame& game = G();
    WorldBanter& banter = m_banter;
    std::optional<BanterChoice> chosen;

    const CGameArea* visible = game.GetVisibleArea();
    const auto frequency = static_cast<uint32_t>(std::max(INTERACTION_FREQUENCY, 1));
    const bool timeToChoose = GameTime() % frequency == 0 && visible && Calm(*visible) && CanPartyInteract();
    if (timeToChoose || banter.m_bInteractionForced) {
        if (game.m_gameSave.m_mode == CGameSave::MODE_DIALOG_ANSWERING) return;
        const bool lucky = Percent() <= INTERACTION_PROBABILITY;
        if ((lucky || banter.m_bInteractionForced) && ChooseInteraction(banter, chosen) == Chosen::NOTHING_MORE) return;
    }

    if (banter.m_nInteractionInitiatorId == NO_OBJECT || banter.m_nInteractionTargetId == NO_OBJECT) return;
    if (banter.m_nInteractionStep <= 0)
        StartFirstLine(banter, chosen);
    else
        AnswerWhenDue(banter);
}
