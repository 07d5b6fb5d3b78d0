// The record screen's way into a level-up: whether the button is live, stopping the character, handing it to the
// creation screen, and going back to spells that a level-up left to choose.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "screens/character/character_screen.h"
#include "screens/character/class_change.h"
#include "screens/character/create_char_screen.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

// Engine mode 3 counts no level beyond this.
constexpr uint16_t CAMPAIGN_LAST_LEVEL = 127;

bool HasPendingSpellChoices(const CGameSprite& creature) {
    return std::ranges::any_of(creature.m_levelUp.pendingSpellChoices, [](uint8_t count) { return count != 0; });
}

// As the order to stop does it, at once here and then for every player.
void StopAtOnce(CGameSprite& character) {
    character.DropPath();
    character.DropSearchRequest();
    character.ClearActions(false);
    character.SetCurrAction(CAIAction::NULL_ACTION);
    character.SetSequence(CGameSprite::SEQ_READY);
    PostMessage(CMessageStopActions(character.GetId(), character.GetId()));
}

}  // namespace

bool CScreenCharacter::IsLevelUpButtonClickable(const CGameSprite& character) const {
    // Spells still owed make the button live, but not past these: another player's character, or one that the record
    // may not change, would be changed without the right to, and the stop before the spells would stand a dead body
    // up.
    if (!m_bModifiable) return false;
    if (InSession() && character.GetRemoteId().playerId != LocalPlayerId()) return false;
    if (character.IsDead()) return false;
    if (HasPendingSpellChoices(character)) return true;

    const CRuleTables& rules = Rules();
    const CAIObjectType& type = character.GetAIType();
    const CDerivedStats& stats = character.GetActiveStats();
    CDerivedStats next = stats;
    rules.GetNextLevel(type, next);
    const bool levelsChange =
        std::ranges::any_of(std::initializer_list<int16_t>{CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2,
                                                           CDerivedStats::OFFSET_LEVEL3},
                            [&](int16_t id) { return next.GetAtOffset(id) != stats.GetAtOffset(id); });
    if (!levelsChange || character.m_timedEffectList.IsTypeOnList(OPCODE_LEVEL_DRAIN)) return false;
    if (IsCampaignMode()) {
        for (const uint8_t part : CRuleTables::GetSubClasses(type.m_nClass)) {
            if (stats.GetLevel(type.m_nClass, part) >= CAMPAIGN_LAST_LEVEL) return false;
        }
    }
    return true;
}

bool CScreenCharacter::IsLevelUpButtonClickable() {
    const CGameSprite* character = SelectedCreature();
    return character && IsLevelUpButtonClickable(*character);
}

void CScreenCharacter::OnLevelUpButtonClick() {
    CGameSprite* character = SelectedCreature();
    if (!character || !IsLevelUpButtonClickable(*character)) return;
    m_bLeavingForLevelUp = true;
    if (HasPendingSpellChoices(*character)) {
        ResumeSpellPicking();
        return;
    }
    StopAtOnce(*character);
    if (CScreenCreateChar* creation = g_pTavoshMivrel->GetEngineCreateChar())
        creation->StartEditing(character->GetId(), STEP_LEVEL_UP_PROFICIENCIES);
}

void CScreenCharacter::ResumeSpellPicking() {
    // The record's question on opening comes here too, with the button's tests: without them another player's
    // character, or a dead one, would be changed.
    CGameSprite* character = SelectedCreature();
    if (!character || !IsLevelUpButtonClickable(*character)) return;
    auto& pending = character->m_levelUp.pendingSpellChoices;
    const auto first = std::ranges::find_if(pending, [](uint8_t count) { return count != 0; });
    if (first == pending.end()) {
        pending.fill(0);
        return;
    }
    CScreenCreateChar* creation = g_pTavoshMivrel->GetEngineCreateChar();
    if (!creation) return;
    // The choice opens at the lowest level still owed, with its count; the later levels keep theirs for the next
    // time.
    const auto last = std::find_if(pending.rbegin(), pending.rend(), [](uint8_t count) { return count != 0; });
    creation->m_nSpellLevel = static_cast<uint8_t>(first - pending.begin() + 1);
    creation->m_nLastSpellLevel = static_cast<uint8_t>(pending.rend() - last);
    creation->m_nStoredSpellCount = *first;
    creation->m_nSpellsLeft = *first;
    *first = 0;
    // The level-up was committed: no spell level owes more than what is left of it.
    const CAIObjectType& type = character->GetAIType();
    const CDerivedStats& stats = character->m_derivedStats;
    creation->m_nSpellStartLevel = type.m_nClass == CAIObjectType::C_SHAMAN ? stats.GetPriestLevel(type.m_nClass)
                                                                            : stats.GetWizardLevel(type.m_nClass);
    StopAtOnce(*character);
    creation->StartEditing(character->GetId(), STEP_CHOOSE_MAGE_SPELLS);
}

// Nothing hands a level-up to this copy: the creation screen commits them all.
void CScreenCharacter::LevelUp(CGameSprite* sprite) {
    if (!sprite || !m_pSavedStats) return;
    sprite->AddNewSpecialAbilities(*m_pSavedStats, true);
    sprite->AddNewSpellsPriest();
    sprite->FilterSpecialAbilities();
    m_pSavedStats.reset();
    classchange::DropEquipment(*sprite, classchange::RECORD_SLOT_TYPES,
                               {.floatingText = true, .unequipStuck = IsCampaignMode()});
    classchange::Rebuild(*sprite);
    PointerState& pointer = Game().m_pointer;
    pointer.targetsLeft = -1;
    pointer.pickedObjects.clear();
    pointer.pickedPoints.clear();
}
