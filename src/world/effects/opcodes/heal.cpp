// Healing and resurrection.
#include "world/effects/opcodes/heal.h"

#include <algorithm>
#include <array>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "net/messages/effect_messages.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/damage.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/visuals/float_message.h"

int32_t CGameEffectHeal::CalculateHPHealed(int32_t hitPointBase) const {
    const auto kind = static_cast<uint32_t>(m_param2);
    // One that raises the dead without curing is not counted on to heal the living.
    if (kind >= RAISE_DEAD && kind < CURE) return 0;
    // The dice count at their average, rounded up.
    const int64_t amount = int64_t{m_param1} + int64_t{m_diceCount} * (m_diceSize / 2 + 1);
    int64_t healed = 0;
    switch (static_cast<uint16_t>(kind & 0xFFFF)) {
        case HEAL_ADD:
        case HEAL_SET: healed = amount; break;
        case HEAL_PERCENTAGE: healed = int64_t{hitPointBase} * amount / 100; break;
        default: break;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(healed, INT32_MIN, INT32_MAX));
}

// ---- Healing

namespace {

using enum SpriteSequences::Sequence;
using Persistent = CPersistantEffect;

constexpr uint32_t STRREF_HEALED = 28895;
constexpr uint32_t STRREF_PUNISHED = 0xF003DE;
constexpr uint32_t HEALED_COLOR = 64000;
constexpr uint32_t FEEDBACK_COLOR = 0xBED7D7;
constexpr uint32_t FLOAT_FLAGS = CFloatMessage::FADE_IN | CFloatMessage::FADE_OUT | CFloatMessage::RISE;
constexpr int32_t FLOAT_TICKS = 52;
constexpr uint32_t PORTRAIT_REFRESH = 1;
constexpr uint32_t DEATH_STATES = 0xFC0;       // frozen, stone, the further kinds of death, and dead
constexpr int32_t FAR_FROM_PROTAGONIST = 196;  // squared cells
constexpr const char* CURSE_ABILITY = "SPIN822";

CTlkTable& Strings() { return g_pTavoshMivrel->GetTlkTable(); }

int16_t Saturated16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

// The record of a resurrection that the engine makes up.
Item_effect_st ResurrectionRecord() { return {.opcode = OPCODE_RESURRECT, .probability1 = 100, .probability2 = 0}; }

void DestroyMadeWeapons(CGameSprite& creature) {
    creature.UnequipAll(true);
    const CRuleTables& rules = Rules();
    for (int32_t index = 0; index < rules.GetInventorySlotTotalCountFromType(SLOT_MAGIC_WEAPON); ++index) {
        const auto slot = static_cast<int16_t>(rules.GetInventorySlotEquipmentOffsetFromType(SLOT_MAGIC_WEAPON, index));
        if (creature.m_equipment.GetItem(slot)) creature.DestroyItemInSlot(slot, false);
    }
    creature.EquipAll(true);
}

void Cure(CGameSprite& creature) {
    creature.m_timedEffectList.RemoveAllEffectsIgnoreMoreThenPermanent(&creature, {});
    for (Persistent::Type type : {Persistent::TYPE_POISON, Persistent::TYPE_DISEASE}) {
        creature.m_standingPersistantEffects.RemoveAllOfType(type);
        creature.m_derivedStats.m_persistantEffects.RemoveAllOfType(type);
    }
    for (uint32_t* state : {&creature.m_baseStats.m_generalState, &creature.m_derivedStats.m_generalState})
        *state &= ~(STATE_POISONED | STATE_STONE);
    creature.SetSequence(SEQ_READY);
    DestroyMadeWeapons(creature);
    if (Game().GetProtagonist() == creature.GetId() && Game().m_campaign.expansionContent) {
        creature.RemoveSpecialAbility(CResRef(CURSE_ABILITY));
        creature.AddSpecialAbility(CResRef(CURSE_ABILITY), false);
    }
}

void ShowHealing(CGameSprite& creature, int32_t gain) {
    const CString text = FormatString("%s %d", Strings().FetchText(STRREF_HEALED).c_str(), gain);
    if (CGameArea* area = Game().GetVisibleArea()) {
        auto message = std::make_unique<CFloatMessage>(text, CPoint{-1, -1}, creature.GetId(), HEALED_COLOR,
                                                       FLOAT_FLAGS, FloatType::Plain);
        message->SetDuration(FLOAT_TICKS);
        area->AddToFloaterList(std::move(message), true, false);
    }
    WorldScreen().AddMessageToCombatLog(FormatString("%s: %s", creature.GetName().c_str(), text.c_str()));
}

}  // namespace

bool CGameEffectHeal::ApplyEffect(CGameSprite* creature) {
    m_done = true;
    CCreatureFileHeader& file = creature->m_baseStats;
    const int16_t before = file.m_hitPoints;
    const int32_t luck = creature->m_tempStats.GetAtOffset(CDerivedStats::OFFSET_LUCK);
    int64_t rolled = 0;
    for (int32_t die = 0; die < std::clamp(m_diceCount, 0, 255); ++die)
        rolled += CUtil::UtilRandInt(m_diceSize, luck) + 1;
    m_param1 = static_cast<int32_t>(std::clamp<int64_t>(m_param1 + rolled, INT32_MIN, INT32_MAX));

    const auto kind = static_cast<uint32_t>(m_param2);
    if (file.m_hitPoints < 1) {
        if (!(kind & RAISE_DEAD)) return true;
        std::unique_ptr<CGameEffect> raise = CGameEffect::DecodeEffect(ResurrectionRecord());
        raise->ApplyEffect(creature);
    }
    if (kind & CURE) Cure(*creature);

    const int32_t maximum = creature->m_tempStats.GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS);
    const int32_t current = file.m_hitPoints;
    switch (static_cast<uint16_t>(kind & 0xFFFF)) {
        case HEAL_SET: file.m_hitPoints = Saturated16(std::min(m_param1, maximum)); break;
        case HEAL_PERCENTAGE: file.m_hitPoints = Saturated16(current + int64_t{maximum} * m_param1 / 100); break;
        case HEAL_TO_MAXIMUM: file.m_hitPoints = Saturated16(maximum); break;
        case HEAL_ADD: {
            const int16_t sum = Saturated16(int64_t{current} + m_param1);
            // Only a sum that ran off the bottom escapes the cap.
            file.m_hitPoints = sum == INT16_MIN ? sum : Saturated16(std::min<int32_t>(sum, maximum));
            break;
        }
        default: break;
    }

    CZorGame& game = Game();
    game.UpdatePortrait(game.GetCharacterPortraitNum(creature->GetId()), PORTRAIT_REFRESH);
    if (file.m_hitPoints > before && g_pTavoshMivrel->IsActive(Screen::World) &&
        creature->GetAIType().m_nEA == CAIObjectType::EA_PC)
        ShowHealing(*creature, file.m_hitPoints - before);
    return true;
}

// ---- Resurrection

namespace {

constexpr std::array<const char*, COstravelle::CHARACTER_COUNT> CAMPAIGN_DEATH_VARIABLES = {
    nullptr,
    "Rovov_Dead_Kaputz",
    "Vuzar_Dead_Kaputz",
    "Zezar_Dead_Kaputz",
    "Dedeza_Dead_Kaputz",
    "Vevov_Dead_Kaputz",
    "Zodez_Dead_Kaputz",
    "Vezeri_Dead_Kaputz",
};

uint8_t PersonalSpaceOf(const CGameSprite& creature) {
    const CGameAnimation& animation = creature.m_animation;
    if (animation.m_overrides & CGameAnimation::OVERRIDE_PERSONAL_SPACE) return animation.m_personalSpace;
    return animation ? animation->GetPersonalSpace() : creature.GetPersonalSpace();
}

// A party member comes back at the protagonist's side. False when there is no protagonist to come back to.
bool BringToProtagonist(CGameSprite& creature) {
    CGameSprite* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (!protagonist || !protagonist->GetArea()) return false;
    CGameArea& area = *protagonist->GetArea();
    const CSearchBitmap& map = area.GetSearchMap();
    const uint8_t space = PersonalSpaceOf(creature);
    const CPoint own = SearchGrid::CellOf(creature.GetPos());
    const CPoint theirs = SearchGrid::CellOf(protagonist->GetPos());
    const int64_t dx = own.x - theirs.x;
    const int64_t dy = own.y - theirs.y;
    CPoint cell;
    if (dx * dx + dy * dy > FAR_FROM_PROTAGONIST) {
        const CPoint start = theirs + CPoint{2 * space, 2 * space};
        cell = map.GetNearestOpenSquare(map.GetNearestOpenSquare(start, creature.GetTerrainTable(), space),
                                        creature.GetTerrainTable(), space);
    } else {
        cell = map.GetNearestOpenSquare(own, creature.GetTerrainTable(), space);
    }

    bool& changing = Game().m_travel.changingArea;
    changing = true;
    if (creature.GetArea()) {
        creature.m_presence.m_bDeleteOnRemove = false;
        creature.RemoveFromArea();
        creature.m_presence.m_bDeleteOnRemove = true;
    }
    creature.AddToArea(&area, SearchGrid::CornerOf(cell), 0, CGameObject::LIST_FRONT);
    changing = false;

    if (!IsCampaignMode()) creature.SetSequence(SEQ_READY);
    creature.SetFacing(creature.GetDirection(protagonist->GetPos()));
    creature.m_network.m_bSendSpriteUpdate = false;
    creature.MoveToFront();
    Game().UpdatePortrait(Game().GetCharacterPortraitNum(creature.GetId()), PORTRAIT_REFRESH);
    return true;
}

// A raised party member with no protagonist to come back to stands up where it lies. It is alive by now, and left on
// the list of the fallen in its death pose it would live on as a corpse that no search finds, its portrait still
// showing it dead; nor would the effect's later try mend that, since it finds the member alive and ends.
void StandWhereItLies(CGameSprite& creature) {
    if (!IsCampaignMode()) creature.SetSequence(SEQ_READY);
    creature.MoveToFront();
    Game().UpdatePortrait(Game().GetCharacterPortraitNum(creature.GetId()), PORTRAIT_REFRESH);
}

}  // namespace

bool CGameEffectResurrect::ApplyEffect(CGameSprite* creature) {
    m_done = true;
    CCreatureFileHeader& file = creature->m_baseStats;
    if (!(file.m_generalState & STATE_DEAD)) return true;

    if (IsCampaignMode()) {
        const auto id = COstravelle::PSGetCharacterIDFromScriptName(creature->m_szScriptName.View());
        if (id > COstravelle::CHARACTER_ZORUREZI && id < COstravelle::CHARACTER_COUNT)
            Game().GetVariables().SetKeyValue(CAMPAIGN_DEATH_VARIABLES[id], 0);
    }
    file.m_generalState &= ~DEATH_STATES;
    creature->m_derivedStats.m_generalState &= ~DEATH_STATES;
    creature->m_timedEffectList.RemoveAllEffectsIgnoreMoreThenPermanent(creature, {});

    creature->m_presence.m_bRenderable = true;
    creature->SetActiveAI(true);
    creature->m_presence.m_bActive = true;
    creature->ResetAITypeLive();
    file.m_hitPoints = 1;

    if (!Game().IsPartyMember(creature->GetId())) {
        if (Game().m_gameSave.InCutScene()) {
            file.m_hitPoints = file.m_maxHitPoints;
            creature->MoveToFront();
        } else {
            creature->MoveToFront();
            creature->SetSequence(SEQ_READY);
        }
        return true;
    }
    if (BringToProtagonist(*creature)) return true;
    StandWhereItLies(*creature);
    m_done = false;
    return false;
}

bool CGameEffectResurrectParty::ApplyEffect(CGameSprite* creature) {
    m_done = true;
    CZorGame& game = Game();
    for (int16_t slot = 0; slot < game.GetNumCharacters(); ++slot) {
        auto raise = CGameEffect::DecodeEffect(ResurrectionRecord(), NO_POINT, NO_OBJECT, NO_POINT, NO_OBJECT);
        PostMessage(CMessageAddEffect(std::move(raise), false, creature->GetId(), game.GetCharacterSlot(slot)));
    }
    return true;
}

bool CGameEffectSwapHitpoints::ApplyEffect(CGameSprite* creature) {
    m_done = true;
    if (m_sourceId == NO_OBJECT || m_sourceId == creature->GetId()) return true;
    CGameSprite* source = FindObject<CGameSprite>(m_sourceId);
    if (!source) return true;
    int16_t& mine = creature->m_baseStats.m_hitPoints;
    int16_t& theirs = source->m_baseStats.m_hitPoints;
    if (mine > 0 && theirs > 0 && (m_param2 == 1 || mine < theirs)) std::swap(mine, theirs);
    return true;
}

bool CGameEffectHitPointsOnDeath::ApplyEffect(CGameSprite* creature) {
    if (creature->Animate()) {
        m_done = false;
        return true;
    }
    m_done = true;
    CGameSprite* member = FindObject<CGameSprite>(Game().GetCharacterSlot(m_param3));
    if (!member) return true;
    const int32_t bearer = creature->GetId();
    const LineStyle style{.nameColor = FEEDBACK_COLOR, .textColor = FEEDBACK_COLOR};
    PostMessage(CMessageDisplayTextRef(member->GetNameRef(), STRREF_PUNISHED, style, bearer, member->GetId()));

    const auto post = [&](uint16_t opcode, int32_t param1) {
        Item_effect_st record{.opcode = opcode, .param1 = param1, .timing = static_cast<uint16_t>(m_timing)};
        auto effect = CGameEffect::DecodeEffect(record, creature->GetPos(), bearer, NO_POINT, NO_OBJECT);
        PostMessage(CMessageAddEffect(std::move(effect), false, bearer, member->GetId()));
    };
    post(OPCODE_CON, -1);
    post(OPCODE_HIT_POINTS, m_param1);

    Item_effect_st damage{.opcode = OPCODE_DAMAGE,
                          .param1 = creature->m_baseStats.m_maxHitPoints,
                          .param2 = static_cast<int32_t>(CGameEffectDamage::TYPE_MAGIC),
                          .timing = EFFECTTYPE_DELAYPERMANENT,
                          .duration = 1};
    auto blow = CGameEffect::Create(damage, NO_POINT, bearer);
    blow->m_sourceTargetId = member->GetId();
    member->AddEffect(std::move(blow), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    return true;
}
