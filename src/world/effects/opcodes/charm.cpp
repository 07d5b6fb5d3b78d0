#include "world/effects/opcodes/charm.h"

#include <iterator>

#include "net/messages/message.h"
#include "net/messages/text_messages.h"
#include "video/palette.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/object_id.h"
#include "world/rules/game_options.h"
#include "world/script/object_type.h"

namespace {

using Type = CAIObjectType;

constexpr uint32_t FEEDBACK_STATES = 0x08;
constexpr uint32_t FEEDBACK_COLOR = 0xBED7D7;
constexpr uint32_t PORTRAIT_REFRESH = 1;
constexpr int32_t NO_ICON = -1;
constexpr int32_t ICON_CHARMED = 0;
constexpr int32_t ICON_CONTROLLED = 1;
constexpr int32_t ICON_CONTROLLED_QUIET = 43;

struct CharmMode {
    bool controlled;      // the decided side, or the controlled allegiance; else the charmed one
    bool turnsOnCharmer;  // a creature outside the party is hostile to its charmer when the charm ends
    int32_t icon;
    uint32_t text;
};

// By the mode, m_param2 less QUIET.
constexpr CharmMode MODES[] = {
    {false, false, ICON_CHARMED, 0xF0001F},   {false, true, ICON_CHARMED, 0xF0001F},
    {true, false, ICON_CONTROLLED, 0xF00020}, {true, true, ICON_CONTROLLED, 0xF00020},
    {true, true, NO_ICON, 0xF00025},          {false, false, ICON_CHARMED, 0xF0001F},
};
constexpr uint32_t MODE_ENEMY = 5;

uint32_t ModeOf(int32_t param2) {
    return static_cast<uint32_t>(param2 >= CGameEffectCharm::QUIET ? param2 - CGameEffectCharm::QUIET : param2);
}

bool IsMember(const CGameSprite& creature) { return Game().IsPartyMember(creature.GetId()); }

uint8_t AllegianceOf(uint32_t mode, uint8_t decided) {
    if (mode == MODE_ENEMY) return Type::EA_ENEMY;
    if (MODES[mode].controlled) return decided == 0 ? Type::EA_CONTROLED : decided;
    const uint8_t charmed = decided == 0 ? Type::EA_CHARMED : decided;
    // A party member charmed by an enemy.
    return charmed == Type::EA_ENEMY ? Type::EA_CHARMEDPC : charmed;
}

}  // namespace

void CGameEffectCharm::OnAddSpecific(CGameSprite*) {
    m_diceCount = UNDECIDED;
    m_diceSize = UNDECIDED;
}

bool CGameEffectCharm::ApplyEffect(CGameSprite* creature) {
    Type current = creature->GetAIType();
    Type live = creature->m_liveTypeAI;
    Type start = creature->m_startTypeAI;
    if (m_param1 != 0 && m_param1 != current.m_nGeneral) return true;
    if (m_firstCall) {
        m_firstCall = 0;
        creature->ClearActions(true);
    }

    // The side is decided once, from the charmer, and then kept in the record.
    Type enemy;
    enemy.m_nEA = 0;
    uint8_t decided = 0;
    bool bothMembers = false;
    if (m_diceCount != UNDECIDED) {
        decided = static_cast<uint8_t>(m_diceCount);
        bothMembers = m_diceSize == 1;
        Type side;
        side.m_nEA = decided;
        enemy = side.GetEnemyOf();
    } else if (auto* source = FindObject(m_sourceId); m_sourceId != NO_OBJECT && source) {
        const Type& charmer = source->GetAIType();
        decided = charmer.m_nEA > Type::EA_GOODCUTOFF ? Type::EA_ENEMY : 0;
        enemy = charmer.GetEnemyOf();
        bothMembers = IsMember(*creature) && Game().IsPartyMember(m_sourceId);
    }
    m_diceCount = decided;
    m_diceSize = bothMembers ? 1 : 0;

    const uint32_t mode = ModeOf(m_param2);
    const bool permanent = m_timing == EFFECTTYPE_PERMANENT;
    if (mode < std::size(MODES)) {
        const uint8_t side = AllegianceOf(mode, decided);
        if (mode == MODE_ENEMY) creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_THRULLCHARM, 1);
        if (permanent) {
            start.m_nEA = side;
            creature->m_startTypeAI = start;
            m_done = true;
        } else {
            m_done = false;
            if (MODES[mode].turnsOnCharmer && !bothMembers && !IsMember(*creature)) {
                start.m_nEA = enemy.m_nEA;
                creature->m_startTypeAI = start;
            }
        }
        current.m_nEA = side;
        creature->SetAIType(current, false, false);
        live.m_nEA = side;
        creature->m_liveTypeAI = live;
    }

    creature->m_derivedStats.m_generalState |= STATE_CHARMED;
    if (permanent) creature->m_baseStats.m_generalState |= STATE_CHARMED;

    if (mode < std::size(MODES) && MODES[mode].icon != NO_ICON) {
        const bool quietControl = m_param2 >= QUIET && MODES[mode].controlled;
        creature->AddPortraitIcon(quietControl && MODES[mode].icon == ICON_CONTROLLED ? ICON_CONTROLLED_QUIET
                                                                                      : MODES[mode].icon);
        Game().UpdatePortrait(Game().GetCharacterPortraitNum(creature->GetId()), PORTRAIT_REFRESH);
    }
    return true;
}

void CGameEffectCharm::DisplayString(CGameSprite* creature) {
    const uint32_t mode = ModeOf(m_param2);
    if (m_param1 != 0 && m_param1 != creature->GetAIType().m_nGeneral) return;
    if (m_param2 >= QUIET || mode >= std::size(MODES)) return;
    if (!(Options().m_nEffectTextLevel & FEEDBACK_STATES)) return;
    const LineStyle style{
        .nameColor = CVidPalette::RANGE_COLORS[creature->m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]],
        .textColor = FEEDBACK_COLOR};
    PostMessage(
        CMessageDisplayTextRef(creature->GetNameRef(), MODES[mode].text, style, creature->GetId(), creature->GetId()));
}
