// Effects that move a creature: within its area, to another area, or by the orders they give it.
#include "world/effects/opcodes/movement.h"

#include <algorithm>
#include <array>

#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/scene_messages.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_save.h"
#include "world/script/action.h"

namespace {

using Effect = CGameEffect;

// The source as a creature that is not this one; null for none, for itself, and for a door, trap or container.
CGameSprite* OtherCreature(int32_t sourceId, const CGameSprite& creature) {
    if (sourceId == NO_OBJECT || sourceId == creature.GetId()) return nullptr;
    return FindObject<CGameSprite>(sourceId);
}

void Jump(CGameSprite& creature, CPoint point) { creature.JumpToPoint(point, true, false, false); }

// A draw of 15 bits spread over [-radius, radius - 1].
int32_t Spread(int32_t radius) { return static_cast<int32_t>(int64_t{Rand() & 0x7FFF} * 2 * radius / 32768) - radius; }

}  // namespace

bool CGameEffectJumpToArea::ApplyEffect(CGameSprite* creature) {
    // m_param1 is a delay and m_param2 a facing, handed on as they are.
    creature->JumpToArea(m_resource, m_sourcePoint, static_cast<int16_t>(m_param2), static_cast<int16_t>(m_param1),
                         false, m_targetPoint);
    const CGameArea* area = creature->GetArea();
    m_done = area && area->m_resRef == m_resource;
    return true;
}

// ---- Teleport (124)

bool CGameEffectTeleport::ApplyEffect(CGameSprite* creature) {
    enum Mode : int32_t { TO_START = 2, SWAP = 3, FETCH_SOURCE = 1 };
    m_done = true;
    switch (m_param2) {
        case TO_START: Jump(*creature, creature->m_placement.m_startPoint); break;
        case SWAP:
            if (CGameSprite* source = OtherCreature(m_sourceId, *creature)) {
                const CPoint was = creature->GetPos();
                Jump(*creature, m_sourcePoint);
                Jump(*source, was);
            }
            break;
        case FETCH_SOURCE:
            if (CGameSprite* source = OtherCreature(m_sourceId, *creature)) Jump(*source, creature->GetPos());
            break;
        default: Jump(*creature, m_targetPoint); break;
    }
    return true;
}

// ---- Random teleport (222)

bool CGameEffectRandomTeleport::ApplyEffect(CGameSprite* creature) {
    constexpr int DRAWS_FOR_THE_PARTY = 5;
    m_done = true;
    const auto draw = [&] {
        const int32_t x = m_targetPoint.x + Spread(m_param1);
        const int32_t y = m_targetPoint.y + Spread(m_param1);
        return CPoint{x, y};
    };
    if (Game().GetCharacterPortraitNum(creature->GetId()) < 0) {
        Jump(*creature, draw());
        return true;
    }
    CGameArea* area = creature->GetArea();
    // Out of every area there is no ground to test the draws against.
    if (!area) return true;
    for (int i = 0; i < DRAWS_FOR_THE_PARTY; ++i) {
        const CPoint candidate = draw();
        if (area->CheckWalkable(creature->GetPos(), candidate, creature->GetVisibleTerrainTable(),
                                creature->GetPersonalSpace(), false)) {
            Jump(*creature, candidate);
            break;
        }
    }
    return true;
}

// ---- Random phase (274)

bool CGameEffectRandomPhase::ApplyEffect(CGameSprite* creature) {
    CGameArea* area = creature->GetArea();
    m_done = true;
    if (!area || (creature->m_baseStats.m_generalState & STATE_DEAD)) return true;

    const CAIObjectType enemies = creature->GetAIType().GetEnemyOf();
    const ObjectQuery query{.type = enemies,
                            .range = creature->GetVisualRange(),
                            .terrain = creature->GetVisibleTerrainTable(),
                            .checkSight = true};
    const std::vector<int32_t> seen = area->GetAllInRange(*creature, creature->GetPos(), query);
    if (seen.empty()) return true;
    // The first in the list, the nearest, is never the one.
    const size_t n = seen.size();
    const size_t chosen =
        n == 1 ? 0 : 1 + static_cast<size_t>((n - 1) * static_cast<uint64_t>(Rand() & 0x7FFF) / 32768);
    const CGameObject* target = FindObject(seen[chosen]);
    if (!target) {
        m_done = false;
        return true;
    }

    Jump(*creature, target->GetPos());
    auto flash = Effect::Create({.opcode = OPCODE_SINGLE_COLOR_PULSE_ALL,
                                 .param1 = static_cast<int32_t>(0xFFFFFF00),
                                 .param2 = 0x00050000,
                                 .probability1 = 100,
                                 .probability2 = 0});
    flash->m_sourcePoint = creature->GetPos();
    flash->m_sourceId = creature->GetId();
    flash->m_targetPoint = m_targetPoint;
    flash->m_sourceTargetId = NO_OBJECT;
    creature->AddEffect(std::move(flash), CGameAIBase::EFFECT_LIST_TIMED, false, true);
    return true;
}

// ---- Push or pull (235)

bool CGameEffectPushPull::ApplyEffect(CGameSprite* creature) {
    int32_t speed = m_param1;
    if (m_sourceRes.View().starts_with("SP")) {
        // Resistance is whole: any from 1 to 199 leaves nothing, and the push stays held off; below -99 it doubles.
        const int32_t resistance = creature->m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_RESISTMAGIC);
        const int32_t scale = (100 - resistance) / 100;
        speed *= scale;
        // A speed that grows is not stored back: stored, it would double again at every rebuild until it wrapped.
        if (scale <= 1) m_param1 = speed;
        // Held off, it answers that the pass goes on: an answer of 0 would stop the list there, and with its speed of 0
        // stored the creature would lose every effect after the push on every rebuild for as long as the push lasts.
        if (speed == 0) return true;
    }
    using Move = CPersistantEffectMove;
    struct Form {
        Move::Mode mode;
        CPoint point;
        int32_t followed;
    };
    const Form form = m_param2 == 2   ? Form{Move::MODE_PUSH, m_sourcePoint, m_sourceId}
                      : m_param2 == 3 ? Form{Move::MODE_PULL, m_targetPoint, NO_OBJECT}
                      : m_param2 == 4 ? Form{Move::MODE_PULL, m_sourcePoint, m_sourceId}
                                      : Form{Move::MODE_PUSH, m_targetPoint, NO_OBJECT};
    auto move = std::make_unique<Move>(form.mode, speed, form.point, form.followed);
    move->m_sourceId = m_sourceId;
    creature->m_derivedStats.m_persistantEffects.push_back(std::move(move));
    return true;
}

bool CGameEffectPushPull::CheckSave(CGameSprite* creature, CSaveRolls& rolls) {
    // Figures too large or too fixed to the ground to be moved, unless they are the party's.
    constexpr std::array<std::pair<uint16_t, uint16_t>, 11> UNMOVED = {{
        {0x1100, 0x1100},
        {0x1200, 0x1208},
        {0x1300, 0x1300},
        {0x7300, 0x7300},
        {0x7302, 0x7302},
        {0x7310, 0x7310},
        {0x7312, 0x7312},
        {0x7314, 0x7314},
        {0x7320, 0x7320},
        {0x7F2E, 0x7F2E},
        {0x7F32, 0x7F32},
    }};
    constexpr std::array<std::pair<uint16_t, uint16_t>, 2> UNMOVED_TOO = {{{0x7F3B, 0x7F3F}, {0xE0F0, 0xE0F0}}};
    // A creature without a figure yet has no animation to read: it is moved as any other.
    const uint16_t id = creature->m_animation ? creature->m_animation->GetAnimationId() : 0;
    const auto among = [id](const auto& ranges) {
        return std::ranges::any_of(ranges, [id](const auto& range) { return id >= range.first && id <= range.second; });
    };
    if ((among(UNMOVED) || among(UNMOVED_TOO)) && Game().GetCharacterPortraitNum(creature->GetId()) < 0) return false;
    return Effect::CheckSave(creature, rolls);
}

// ---- Jump to the pocket plane (298)

bool CGameEffectJumpToPocketPlane::ApplyEffect(CGameSprite* creature) {
    constexpr int32_t ALL_PARTY_PLACES = 1;
    m_done = true;
    CZorGame& game = Game();
    if (game.m_gameSave.InCutScene()) return true;

    game.StorePartyLocations(ALL_PARTY_PLACES);
    PostMessage(CMessageCutSceneModeStatus(true, creature->GetId(), creature->GetId()));
    CAIAction scene(CAIAction::STARTCUTSCENE, {-1, -1}, 0, 0);
    scene.m_sString1 = "cut250a";
    scene.m_nFlags |= 1;
    const int32_t protagonist = game.GetProtagonist();
    PostMessage(CMessageAddAction(scene, protagonist, protagonist));
    return true;
}

// ---- Incite a running attack (358)

bool CGameEffectInciteRunningAttack::ApplyEffect(CGameSprite* creature) {
    if (!m_firstCall) return true;
    auto attack = std::make_unique<CPersistantEffectSetAIScript>(
        m_sourceId, static_cast<int32_t>(static_cast<uint32_t>(m_duration) - GameTime()));
    creature->EquipMostDamagingMelee();
    creature->SetCurrAction(CAIAction(CAIAction::ENEMY, {-1, -1}, 0, 0));
    if (creature->m_animation) creature->m_animation->SetRunning(true, true);
    creature->m_standingPersistantEffects.push_back(std::move(attack));
    m_firstCall = 0;
    return true;
}

// ---- Retreat (110)

bool CGameEffectRetreatFrom::ApplyEffect(CGameSprite* creature) {
    constexpr int16_t RUNNING_RANDOM_WALK = 399;
    constexpr int32_t FOR_EVER = 0x7FFFFFFF;
    constexpr int32_t GRACE_TICKS = 30;
    m_done = true;

    CAIObjectType spared = CAIObjectType::NOONE;
    const auto value = static_cast<uint8_t>(m_param1);
    switch (m_param2) {
        case 0: spared.m_nEA = value; break;
        case 1: spared.m_nGeneral = value; break;
        case 2: spared.m_nRace = value; break;
        case 3: spared.m_nClass = value; break;
        case 4: spared.m_nSpecific = value; break;
        case 5: spared.m_nGender = value; break;
        case 6: spared.m_nAlignment = value; break;
        default: break;
    }
    const CGameObject* source = FindObject(m_sourceId);
    if (creature->GetAIType().OfType(spared, false, true, false) || !source) return true;

    const int32_t ticks = static_cast<int32_t>(static_cast<uint32_t>(m_duration) - GameTime()) + GRACE_TICKS;
    CAIAction order;
    switch (m_special) {
        case 8: order = CAIAction(CAIAction::RANDOMWALK, {-1, -1}, FOR_EVER, 0); break;
        case 7: order = CAIAction(RUNNING_RANDOM_WALK, {-1, -1}, FOR_EVER, 0); break;
        case 9:
            order = CAIAction(CAIAction::RUNAWAYFROMNOINTERRUPT, {-1, -1}, ticks, 0);
            order.m_target = source->GetAIType();
            break;
        default:
            order = CAIAction(CAIAction::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA, {-1, -1}, ticks, 0);
            order.m_target = source->GetAIType();
            break;
    }
    PostMessage(CMessageAddAction(order, m_sourceId, creature->GetId()));
    return true;
}
