// Control and a key, while the debug keys are on: the developer's shortcuts for looking into the world and giving it a
// push. The object under the pointer is the target; the leader is the selected group's.
#include <SDL.h>

#include <functional>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/front/chapter_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/spells/wild_surge.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/timer_world.h"
#include "world/script/action.h"
#include "world/script/group.h"
#include "world/visuals/visual_effect.h"

namespace {

// The sequences that 'a' steps through, and the names that 's' shows for its own count.
constexpr int16_t TRIED_SEQUENCES[] = {6, 7, 11, 12, 13, 8, 4, 5, 16, 1, 3, 2};
constexpr const char* SEQUENCE_NAMES[] = {
    "Sequence Pause",        "Sequence Ready",          "Sequence Attack - Slash", "Sequence Attack - Backslash",
    "Sequence Attack - Jab", "Sequence Attack - Shoot", "Sequence Damage",         "Sequence Die",
    "Sequence Sleep",        "Sequence Awake",          "Sequence Conjure",        "Sequence Cast"};
constexpr uint8_t SPEED_STEPS = 23;
constexpr uint8_t DIRECTION_STEPS = 16;
constexpr int32_t SURGE_LIMIT = 201;
constexpr int32_t SURGE_STEP = 2;
constexpr int32_t WATCHED_KEY_HIGHLIGHT = 85;
constexpr int16_t CAMPAIGN_HEALED_SEQUENCE = 35;
// The text screen that shows what the chapter screen makes of a table.
constexpr const char* TEST_TEXT_SCREEN = "CHPTXT1";

CGameSprite* Leader() {
    const CAIGroup& group = Game().GetGroup();
    return group.GetGroupList().empty() ? nullptr : FindObject<CGameSprite>(group.GetGroupLeader());
}

void SendEffect(int32_t targetId, uint16_t opcode, int32_t param1, int32_t param2) {
    CGameEffectBase record;
    record.m_opcode = opcode;
    record.m_param1 = param1;
    record.m_param2 = param2;
    PostMessage(CMessageAddEffect(CGameEffect::DecodeRecord(record), targetId, targetId));
}

void SendAction(int32_t targetId, int16_t action) {
    PostMessage(CMessageAddAction(CAIAction(action), targetId, targetId));
}

// The animation's current pictures and where it stands in them.
void DescribeAnimation(const CGameSprite& creature, const std::function<void(const CString&)>& say) {
    const CGameAnimationType* animation = creature.m_animation.Get();
    if (!animation) return;
    CString body;
    CString weapon;
    CString shield;
    CString helmet;
    if (animation->GetCurrentResRef(body, weapon, shield, helmet)) {
        CString line = FormatString("Base Res Ref: %s", body.c_str());
        if (!weapon.IsEmpty()) line += FormatString(", Weapon: %s", weapon.c_str());
        if (!shield.IsEmpty()) line += FormatString(", Shield: %s", shield.c_str());
        if (!helmet.IsEmpty()) line += FormatString(", Helmet: %s", helmet.c_str());
        say(line);
    }
    int16_t sequence = 0;
    int16_t frame = 0;
    if (animation->GetCurrentSequenceAndFrame(sequence, frame))
        say(FormatString("Sequence: %d, Frame: %d", sequence, frame));
}

CPoint PointerInWorld(const CGameArea& area) { return area.GetView().ScreenToWorld(g_pTavoshMivrel->m_ptPointer); }

}  // namespace

void CScreenWorld::OnDebugKey(int32_t key) {
    CZorGame& game = Game();
    CGameArea* area = game.GetVisibleArea();
    if (!area) return;
    CGameObject* target = FindObject(area->m_input.m_idUnderPointer);
    auto* creature = dynamic_cast<CGameSprite*>(target);
    const int32_t targetId = target ? target->GetId() : NO_OBJECT;
    const std::function<void(const CString&)> say = [this](const CString& text) { DisplayTextDebug("", text); };
    // The visual effect that the counter names, counting round again past the last one.
    const auto countedEffect = [this]() -> CString {
        const CStringList effects = dimmGetAllOfType(RES_VVC);
        if (effects.empty()) return {};
        if (m_input.m_nDebugCounter >= effects.size()) m_input.m_nDebugCounter = 0;
        return *std::next(effects.begin(), m_input.m_nDebugCounter);
    };

    switch (key) {
        case SDLK_TAB: {
            const CPoint pointer = area->m_input.m_ptLastMouse;
            if (!target && area->GetView().m_rectView.PtInRect(pointer)) {
                SetHighlightEnabled(true);
            } else {
                area->m_input.m_nTooltipWait = Options().m_toolTips;
            }
            return;
        }
        case SDLK_RETURN:
        case SDLK_SPACE:
            if (uiIsHidden()) return;
            m_input.m_bConsoleToggle = !m_input.m_bConsoleToggle;
            if (m_input.m_bConsoleToggle) {
                StartCommand();
            } else if (m_panels.m_bCheatConsoleShown) {
                StopCommand();
            }
            return;
        case '1':
        case '6':
        case '7': return game.StepAnimation(static_cast<uint8_t>(key));
        case '2':
        case '3': {
            const CAIAction fade(key == '2' ? CAIAction::FADETOCOLOR : CAIAction::FADEFROMCOLOR);
            game.GetGroup().GroupAction(CAIAction(CAIAction::NO_ACTION, {-1, -1}, 0, 0), true, &fade);
            return;
        }
        case '4': game.m_presentation.showAllRegions = !game.m_presentation.showAllRegions; return;
        case '5':
            if (creature) DescribeAnimation(*creature, say);
            return;
        case '8': g_pTavoshMivrel->m_debugWords[0] = ~g_pTavoshMivrel->m_debugWords[0]; return;
        case 'a':
            if (CGameSprite* leader = Leader()) {
                const int16_t sequence = TRIED_SEQUENCES[m_input.m_nDebugSequence % std::size(TRIED_SEQUENCES)];
                leader->SetSequence(sequence);
                say(SEQUENCE_NAMES[m_input.m_nDebugSequence % std::size(SEQUENCE_NAMES)]);
            }
            return;
        case 'b':
            m_input.m_nDebugCounter = static_cast<uint8_t>((m_input.m_nDebugCounter + 1) % SPEED_STEPS);
            say(FormatString("Speed %d", m_input.m_nDebugCounter));
            if (target) {
                SendEffect(targetId, OPCODE_RESTORE_MOVEMENT_RATE, 0, 1);
                SendEffect(targetId, OPCODE_MOVEMENT_RATE, m_input.m_nDebugCounter, 0);
            }
            return;
        case 'c':
            if (IsCampaignMode()) return;
            if (CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter()) {
                chapter->StartTextScreen(TEST_TEXT_SCREEN);
                if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine()) active->SelectEngine(chapter);
            }
            return;
        case 'd': g_pTavoshMivrel->m_bFontRectOutline = !g_pTavoshMivrel->m_bFontRectOutline; return;
        case 'e':
            if (CGameSprite* leader = Leader()) {
                const int32_t range = leader->GetVisualRange();
                leader->SetVisualRange(range / 32 < 2 ? 24 : range / 32 - 1);
            }
            return;
        case 'f':
            if (CGameSprite* leader = Leader()) {
                m_input.m_nDebugCounter = static_cast<uint8_t>((m_input.m_nDebugCounter + 1) % DIRECTION_STEPS);
                PostMessage(CMessageChangeDirection(m_input.m_nDebugCounter, leader->GetId(), leader->GetId()));
            }
            return;
        case 'g':
            say("The Following Areas are Loaded");
            for (const CGameArea* loaded : game.GetLoadedAreas()) say(loaded->m_resRef.GetResRefStr());
            return;
        case 'h': {
            if (!Options().m_bWildSurgeKeys) return;
            const int32_t surge = CWildSurge::m_curSurgeNum + SURGE_STEP;
            CWildSurge::m_curSurgeNum = static_cast<uint8_t>(surge > SURGE_LIMIT ? 0 : surge);
            say(FormatString("Surge Number %d", CWildSurge::m_curSurgeNum / 2));
            return;
        }
        case 'i':
            ++m_input.m_nDebugCounter;
            m_banter.m_bInteractionForced = true;
            say(countedEffect());
            return;
        case 'j':
            for (int32_t id : game.GetGroup().GetGroupList())
                SendEffect(id, OPCODE_SINGLE_COLOR_PULSE_ALL, static_cast<int32_t>(0xFFFFFF00), 0x1E0000);
            game.GetGroup().GroupAction(CAIAction(CAIAction::JUMPTOPOINT, PointerInWorld(*area), 0, 0), true);
            game.GetGroup().GroupAction(CAIAction(CAIAction::SMALLWAIT, {-1, -1}, 3, 0), false);
            return;
        case 'k':
            if (creature && (!InSession() || creature->m_nOwnerPlayerId == LocalPlayerId()))
                SendAction(targetId, CAIAction::LEAVEPARTY);
            return;
        case 'l': {
            if (IsCampaignMode()) return;
            const CString effect = countedEffect();
            say(effect);
            if (!effect.IsEmpty())
                CVisualEffect::Load(effect, area, PointerInWorld(*area), NO_OBJECT, {-1, -1}, 0, false, -1);
            return;
        }
        case 'm':
            if (target) {
                target->DebugDump("", true);
            } else {
                area->DebugDump("", true);
            }
            return;
        case 'n': area->SetScreenFlash(90, 30, 128); return;
        case 'p': m_camera.m_nScrollLockId = targetId; return;
        case 'q':
            if (!creature) return;
            if (creature->m_curAction.OfType(CAIAction::ESCAPEAREA) && !creature->m_curAction.m_sString1.IsEmpty())
                creature->m_nActionResult = CGameAIBase::ACTION_DONE;
            SendAction(targetId, CAIAction::JOINPARTY);
            return;
        case 'r':
            if (!target) return;
            SendEffect(targetId, OPCODE_HEAL, 200, 0x30000);
            if (IsCampaignMode() && creature) creature->SetSequence(CAMPAIGN_HEALED_SEQUENCE);
            return;
        case 's':
            m_input.m_nDebugSequence = static_cast<int16_t>((m_input.m_nDebugSequence + 1) % std::size(SEQUENCE_NAMES));
            say(SEQUENCE_NAMES[m_input.m_nDebugSequence]);
            return;
        case 't':
            game.m_worldTime.AddCurrentTime(CTimerWorld::TIMESCALE_MSEC_PER_HOUR);
            game.m_worldTime.CheckForTriggerEventPast();
            return;
        case 'u': m_camera.m_nHighlightTicks = m_pVirtualKeys[WATCHED_KEY_HIGHLIGHT].m_repeatDelay + 1; return;
        case 'x': {
            const CPoint point = PointerInWorld(*area);
            say(FormatString("Mouse Position:%d,%d  Tile Position:%d,%d  Search Square:%d,%d", point.x, point.y,
                             point.x / 64, point.y / 64, point.x / 16, point.y / 12) +
                " Area: " + area->m_resRef.GetResRefStr());
            return;
        }
        case 'y': {
            if (!target) return;
            const int32_t amount = m_input.m_bShiftKey ? 8 : 1149;
            for (int32_t kind : {0x400000, 0x80000, 0x20000}) SendEffect(targetId, OPCODE_DAMAGE, amount, kind);
            SendEffect(targetId, OPCODE_DEATH, 49, 8);
            return;
        }
        case 'z':
            if (!g_OVK) return;
            if (m_input.m_bShiftKey) {
                g_OVK->Cheat_GiveAllSpells();
            } else {
                g_OVK->Cheat_SpawnAndJoinAllPartyMembers();
            }
            return;
        default: return;
    }
}
