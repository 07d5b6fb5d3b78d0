// The conversation over a loaded dialogue: the opening state, showing a state and its replies, the player's pick, and
// letting the participants go at the end.
#include <lua.hpp>

#include <algorithm>

#include "app/tavosh_engine.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/sound_messages.h"
#include "res/2da.h"
#include "res/tlk_override.h"
#include "res/tlk_table.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "video/palette.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/dialog/dialog_text.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/journal.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int DIALOG_SOUND_CHANNEL = 7;
constexpr uint32_t SPEAKER_TEXT_COLOR = 0xBED7D7;
constexpr int CAMPAIGN_SPEAKER_NAME_RANGE = 10;
constexpr uint32_t LOCAL_REPLY_COLOR = 0x212EFF;
constexpr uint32_t CAMPAIGN_NUMBER_COLOR = 0xCEC471;
constexpr uint32_t CONTINUE_TEXT = 0xF00015;
constexpr uint32_t END_TEXT = 0xF00016;
constexpr uint32_t VIEW_JUMP_TEXT = 0xF00000;
constexpr uint32_t VIEW_JUMP_MS = 1000;
constexpr int64_t NEAR_VIEW_SQUARED = 490000;  // 700 pixels
constexpr int16_t SMOOTH_SCROLL = -4;
constexpr int16_t EVENT_DIALOG_ENDED = 0x0101;
// The column of the item dialogue table with the name that an item speaks under.
constexpr std::string_view ITEM_DIALOG_NAME = "NAME";

// Plays on the dialogue's channel of the speaker's area, and lets go of the sound unless it loops.
void PlayLine(const CResRef& sound, const CGameSprite& speaker) {
    if (!sound.IsValid()) return;
    CSound line(sound, 0, DIALOG_SOUND_CHANNEL);
    CGameArea* area = speaker.GetArea();
    line.SetChannel(DIALOG_SOUND_CHANNEL, area ? area->GetSoundAreaId() : SOUND_AREA_NONE);
    line.SetFireForget(!line.GetLooping());
    line.Play(speaker.GetPos().x, speaker.GetPos().y, 0);
}

// The state's own line. A speaker still heard saying something is cut off by it, rather than heard over it.
void PlayStateLine(const CResRef& sound, CGameSprite& speaker) {
    CSound& voice = speaker.m_voice.m_voiceSound;
    if (!sound.IsValid() || !voice.IsSoundPlaying()) return PlayLine(sound, speaker);
    if (voice.GetResRef() == sound) return;
    CGameArea* area = speaker.GetArea();
    voice.Stop();
    voice.SetResRef(sound);
    voice.SetChannel(DIALOG_SOUND_CHANNEL, area ? area->GetSoundAreaId() : SOUND_AREA_NONE);
    voice.SetFireForget(!voice.GetLooping());
    voice.Play(speaker.GetPos().x, speaker.GetPos().y, 0);
}

STR_RES FetchLine(uint32_t strref) {
    STR_RES line;
    TalkTable().Fetch(strref, line);
    return line;
}

bool InPartyView(const CGameSprite& creature) { return Game().GetCharacterPortraitNum(creature.GetId()) >= 0; }

// Both "Confirm Dialog" off and a continue button: the player's step goes straight on.
void SetButtonText(uint32_t strref) { LuaSetGlobal("dialogButtonText", FetchLine(strref).text.View()); }

// The speaker's area becomes the visible one, and the view moves to the speaker, or to where the item lies.
void BringIntoView(const CGameSprite& speaker, CPoint target) {
    CZorGame& game = Game();
    CGameArea* area = speaker.GetArea();
    if (!area) return;
    bool changed = false;
    if (area != game.GetVisibleArea()) {
        if (CGameArea* visible = game.GetVisibleArea()) visible->OnDeactivation();
        game.SetVisibleArea(area->m_id);
        area->OnActivation();
        changed = true;
    }
    CZorbelin& view = area->GetView();
    const CPoint destination{target.x - view.m_rectView.Width() / 2, target.y - view.m_rectView.Height() / 2};
    const CRect seen = CRect::FromSize(view.m_ptViewPos, view.m_rectView.Size());
    const int64_t dx = view.m_ptViewPos.x - destination.x;
    const int64_t dy = view.m_ptViewPos.y - destination.y;
    const bool smooth = seen.PtInRect(speaker.GetPos()) || dx * dx + dy * dy <= NEAR_VIEW_SQUARED;
    WorldScreen().StartScroll(destination, smooth ? SMOOTH_SCROLL : 0);
    if (InSession() && (changed || !smooth)) view.SetMessageScreen(VIEW_JUMP_TEXT, VIEW_JUMP_MS);
}

// The name of the speaker, or of the item that speaks through a party member.
CString SpeakerName(CGameSprite& speaker, bool noSpeakerName, const CResRef& item, const CString& nameOverride) {
    if (!nameOverride.IsEmpty()) return nameOverride;
    if (noSpeakerName) return CString();
    if (!item.IsValid() || !InPartyView(speaker)) return speaker.GetName(false);
    const C2DArray& table = Rules().Table(CRuleTables::ITEM_DIALOG);
    const CString& cell = table.GetAt(ITEM_DIALOG_NAME, item.View());
    if (cell != table.GetDefault())
        return TalkTable().FetchText(static_cast<uint32_t>(table.GetAtLong(ITEM_DIALOG_NAME, item.View())));
    return TalkTable().FetchText(CItem(item).GetGenericName());
}

// Developer mode plays a conversation through by the numbers in `debugResponseTable`, one for each state.
int32_t NextDebugPick(size_t replyCount) {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "debugResponseTable");
    if (!lua_istable(g_lua, -1)) return -1;
    const int32_t index = LuaGetGlobal<int32_t>("debugResponseIndex");
    lua_rawgeti(g_lua, -1, index);
    if (lua_isnil(g_lua, -1)) {
        LuaSetGlobal("debugResponseTable", nullptr);
        return -1;
    }
    const int32_t value = LuaToInt(g_lua, -1);
    LuaSetGlobal("debugResponseIndex", index + 1);
    return std::cmp_less_equal(value, replyCount) ? value - 1 : -1;
}

}  // namespace

// ---- Conditions

bool CGameDialogEntry::Hold(CGameSprite* speaker) { return m_startCondition.Hold({}, speaker); }

bool CGameDialogReply::Hold(CGameSprite* speaker) {
    if (!HasFlag(FLAG_CONDITION)) return true;
    if (m_bConditionPending) {
        m_condition = CompileDialogCondition(m_conditionSource.View(), "Reply Condition Errors:");
        m_bConditionPending = false;
    }
    return m_condition.Hold({}, speaker);
}

// ---- Starting and entering

bool CGameDialogSprite::StartDialog(CGameSprite* speaker) {
    m_bSoundPlayed = false;
    if (!speaker) return false;
    const bool localOnly = WorldScreen().m_conversation.m_bDialogPausing;
    for (CGameDialogEntry* state : m_startOrder) {
        if (!state->Hold(speaker)) continue;
        if (FetchLine(state->m_textRef).sound.IsValid()) m_bSoundPlayed = true;
        PostMessage(CMessageEnterDialog(state->m_stateIndex, true, m_bItemDialog, m_bNoSpeakerName, speaker->GetId(),
                                        speaker->GetId()),
                    localOnly);
        return true;
    }
    if (FetchLine(speaker->m_baseStats.m_soundSet[CGameSprite::SOUND_DEFAULT_DIALOG]).sound.IsValid()) {
        PostMessage(
            CMessagePlaySound(CGameSprite::SOUND_DEFAULT_DIALOG, true, true, false, speaker->GetId(), speaker->GetId()),
            localOnly);
        m_bSoundPlayed = true;
    }
    m_participants.clear();
    return false;
}

bool CGameDialogSprite::EnterDialog(uint32_t state, CGameSprite* speaker, bool firstEntry, bool noSpeakerName,
                                    bool itemDialog) {
    LuaTable::NewGlobal("worldPlayerDialogChoices");
    if (IsCampaignMode()) LuaCall("clearDialogResponses");
    if (state >= m_states.size() || !speaker) {
        m_currentState = 0;
        return false;
    }
    m_currentState = state;
    m_bInDialog = true;
    m_responseMarker = -1;
    m_bItemDialog = itemDialog;

    CResRef item;
    CPoint point{-1, -1};
    CString nameOverride = m_nameOverride;
    if (m_bItemDialog) {
        const bool itemLoads = m_itemRes.IsValid() && dimmResourceExists(m_itemRes, RES_ITM);
        item = itemLoads ? m_itemRes : m_file;
        point = m_itemPosition;
        if (itemLoads) nameOverride = CString();
    }
    m_states[state]->Handle(speaker, m_answererColor, firstEntry, noSpeakerName, item, point, nameOverride);
    return true;
}

CGameDialogEntry* CGameDialogSprite::GetCurrentState() const {
    return m_currentState < m_states.size() ? m_states[m_currentState].get() : nullptr;
}

// ---- Showing a state

void CGameDialogEntry::Handle(CGameSprite* speaker, uint32_t answererColor, bool firstEntry, bool noSpeakerName,
                              const CResRef& item, CPoint itemPosition, const CString& nameOverride) {
    if (!item.IsValid()) itemPosition = {-1, -1};
    Display(speaker, answererColor, firstEntry, noSpeakerName, item, itemPosition, nameOverride);
}

void CGameDialogEntry::Display(CGameSprite* speaker, uint32_t answererColor, bool, bool noSpeakerName,
                               const CResRef& item, CPoint itemPosition, const CString& nameOverride) {
    CScreenWorld& world = WorldScreen();
    const CGameOptions& options = Options();
    const bool campaign = IsCampaignMode();
    m_bButtonShown = false;
    for (auto& reply : m_replies) reply->m_replyNumber = CGameDialogReply::NOT_OFFERED, reply->m_bButtonReply = false;

    // The state's own line is started once, not again after its text is shown: started twice, the speaker would be
    // heard saying it over itself, a moment apart.
    const STR_RES line = FetchLine(m_textRef);
    PlayStateLine(line.sound, *speaker);
    const bool atItem = item.IsValid() && itemPosition != CPoint{-1, -1};
    BringIntoView(*speaker, atItem ? itemPosition : speaker->GetPos());

    const uint32_t speakerColor =
        CVidPalette::RANGE_COLORS[campaign ? CAMPAIGN_SPEAKER_NAME_RANGE
                                           : speaker->m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]];
    const uint32_t textColor = campaign ? CTavoshEngine::COLOR_DIALOG_OVK : SPEAKER_TEXT_COLOR;
    const uint32_t replyColor = world.GetInControlOfDialog() ? LOCAL_REPLY_COLOR : SPEAKER_TEXT_COLOR;
    if (!options.m_bConfirmDialog) world.m_conversation.m_bDialogResponseConfirm = true;
    const auto show = [&](const CString& name, const CString& text, uint32_t nameColor, uint32_t color, int32_t marker,
                          bool dialogFlag = false) {
        world.DisplayText(name, text, nameColor, color, marker, dialogFlag, 0, true, 0, NO_OBJECT, false, 0);
    };
    if (!line.text.IsEmpty()) {
        const CString name = SpeakerName(*speaker, noSpeakerName, item, nameOverride);
        show(CString(), CString(), speakerColor, textColor, -1, true);
        show(name, line.text, speakerColor, textColor, -1);
        show(CString(), CString(), speakerColor, textColor, -1);
    }

    const auto number = [](int count) { return FormatString("%d", count); };
    const auto offerText = [&](CGameDialogReply& reply, size_t index, int count, uint32_t numberColor) {
        const STR_RES text = FetchLine(reply.m_textRef);
        reply.m_replyNumber = static_cast<uint8_t>(std::min(count, 0xFE));
        reply.m_bButtonReply = false;
        PlayLine(text.sound, *speaker);
        show(number(count), text.text, numberColor, replyColor, static_cast<int32_t>(index));
    };
    const auto offerButton = [&](CGameDialogReply& reply, size_t index) {
        m_bButtonShown = true;
        reply.m_bButtonReply = true;
        world.m_conversation.m_nDialogResponse = static_cast<int16_t>(index);
    };

    // Replies of the first pass are numbered apart, and listed before all others. One without a text takes up its
    // number too.
    int firstPass = 0;
    for (size_t i = 0; i < m_replies.size(); ++i) {
        CGameDialogReply& reply = *m_replies[i];
        if (!reply.HasFlag(CGameDialogReply::FLAG_FIRST_PASS) || !reply.Hold(speaker)) continue;
        ++firstPass;
        if (reply.HasFlag(CGameDialogReply::FLAG_TEXT)) {
            offerText(reply, i, firstPass, answererColor);
        } else {
            show(CString(), CString(), answererColor, replyColor, static_cast<int32_t>(i));
        }
    }

    world.m_conversation.m_nDialogResponse = -1;
    if (options.m_bConfirmDialog) SetButtonText(CONTINUE_TEXT);
    int valid = 0;
    bool continueFound = false;
    for (size_t i = 0; i < m_replies.size(); ++i) {
        CGameDialogReply& reply = *m_replies[i];
        if (reply.HasFlag(CGameDialogReply::FLAG_TEXT | CGameDialogReply::FLAG_END) || !reply.Hold(speaker)) continue;
        continueFound = true;
        ++valid;
        offerButton(reply, i);
        if (!options.m_bConfirmDialog) {
            world.m_conversation.m_bDialogResponseConfirm = false;
            SetButtonText(CONTINUE_TEXT);
        }
        show(CString(), CString(), answererColor, replyColor, static_cast<int32_t>(i));
    }

    // The list proper. What the first pass numbered is not listed again; a button it only made room for is offered.
    if (!continueFound) {
        for (size_t i = 0; i < m_replies.size(); ++i) {
            CGameDialogReply& reply = *m_replies[i];
            const bool numbered =
                reply.HasFlag(CGameDialogReply::FLAG_FIRST_PASS) && reply.HasFlag(CGameDialogReply::FLAG_TEXT);
            if (numbered || !reply.Hold(speaker)) continue;
            ++valid;
            if (reply.HasFlag(CGameDialogReply::FLAG_TEXT)) {
                offerText(reply, i, valid, campaign ? CAMPAIGN_NUMBER_COLOR : answererColor);
                continue;
            }
            offerButton(reply, i);
            const uint32_t button = reply.HasFlag(CGameDialogReply::FLAG_END) ? END_TEXT : CONTINUE_TEXT;
            SetButtonText(button);
            PlayLine(FetchLine(button).sound, *speaker);
            show(CString(), CString(), answererColor, replyColor, static_cast<int32_t>(i));
        }
    }

    if (valid == 0 && firstPass == 0) {
        m_bButtonShown = true;
        world.m_conversation.m_nDialogResponse = MARKER_NO_REPLY;
        if (!options.m_bConfirmDialog) world.m_conversation.m_bDialogResponseConfirm = false;
        show(CString(), "NO VALID REPLIES OR LINKS", 0, LOCAL_REPLY_COLOR, MARKER_NO_REPLY);
    }
    world.SetDialogPortrait(speaker->m_baseStats.m_smallPortrait);
}

// ---- The player's pick

int32_t CGameDialogSprite::GetReplyNumbered(int number) const {
    const CGameDialogEntry* state = GetCurrentState();
    if (!state || number <= 0 || number >= CGameDialogReply::NOT_OFFERED) return -1;
    for (size_t i = 0; i < state->m_replies.size(); ++i) {
        const CGameDialogReply& reply = *state->m_replies[i];
        if (!reply.m_bButtonReply && reply.m_replyNumber == number) return static_cast<int32_t>(i);
    }
    return -1;
}

// Only a reply on offer in the state on show can be picked, and -2 only where none is.
void CGameDialogSprite::SetResponseMarker(int32_t reply) {
    const CGameDialogEntry* state = GetCurrentState();
    if (!state || !m_bInDialog) return;
    const auto offered = [](const std::unique_ptr<CGameDialogReply>& r) {
        return r->m_bButtonReply || r->m_replyNumber != CGameDialogReply::NOT_OFFERED;
    };
    if (reply == CGameDialogEntry::MARKER_NO_REPLY) {
        if (std::ranges::none_of(state->m_replies, offered)) m_responseMarker = reply;
        return;
    }
    if (reply >= 0 && std::cmp_less(reply, state->m_replies.size()) && offered(state->m_replies[size_t(reply)]))
        m_responseMarker = reply;
}

// ---- The frame's step

void CGameDialogSprite::AsynchronousUpdate() {
    CScreenWorld& world = WorldScreen();
    if (!m_bInDialog) {
        if (Game().m_gameSave.m_mode != CGameSave::MODE_DIALOG_ANSWERING || world.m_panels.m_bDialogHistoryShown)
            return;
        if (InSession() && m_waitCounter++ < 10) return;
        m_waitCounter = 0;
        if (m_freezeCounter-- <= 0) {
            m_freezeCounter = DIALOG_FREEZE_PAUSE;
            world.EndDialog(false, true);
        }
        return;
    }

    CGameDialogEntry* state = GetCurrentState();
    m_freezeCounter = DIALOG_FREEZE_PAUSE;
    CGameSprite* speaker = FindObject<CGameSprite>(m_speakerId);
    if (!speaker || !state) return world.EndDialog(false, true);

    if (Options().m_bDeveloperMode) {
        if (const int32_t pick = NextDebugPick(state->m_replies.size()); pick != -1) SetResponseMarker(pick);
    }

    // A pick is carried out once, whatever follows.
    const int32_t marker = std::exchange(m_responseMarker, -1);
    std::optional<CGameDialogReply::Next> next;
    if (!state->AsynchronousUpdate(speaker, marker, next)) return;

    CGameSprite* answerer = FindObject<CGameSprite>(m_answererId);
    if (!answerer) return world.EndDialog(false, true);
    m_answererColor = CVidPalette::RANGE_COLORS[answerer->m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]];
    m_answererName = answerer->GetName(false);
    PostMessage(CMessageRemoveReplies(m_answererName, static_cast<int32_t>(m_currentState), marker, m_answererColor,
                                      m_speakerId, m_speakerId),
                world.m_conversation.m_bDialogPausing);

    if (!next) return world.EndDialog(false, true);
    if (!Reload(next->file, speaker)) return world.EndDialog(false, true);

    m_bInDialog = false;
    m_currentState = 0;
    if (IsCampaignMode()) {
        const CGameSprite* newSpeaker = FindObject<CGameSprite>(m_speakerId);
        if (newSpeaker && !CarriesProtagonistMark(*newSpeaker)) m_bNoSpeakerName = m_bItemDialog = false;
    }
    PostMessage(CMessageEnterDialog(next->state, false, m_bItemDialog, m_bNoSpeakerName, m_speakerId, m_speakerId),
                world.m_conversation.m_bDialogPausing);
}

bool CGameDialogEntry::AsynchronousUpdate(CGameSprite* speaker, int32_t marker,
                                          std::optional<CGameDialogReply::Next>& next) {
    // Nothing picked yet, or no reply of this state.
    if (marker != MARKER_NO_REPLY && (marker < 0 || std::cmp_greater_equal(marker, m_replies.size()))) {
        m_bReplyPicked = false;
        return false;
    }
    m_bReplyPicked = true;
    if (marker == MARKER_NO_REPLY) return true;
    next = m_replies[size_t(marker)]->Pick(speaker);
    return m_bReplyPicked;
}

// ---- The echo

void CGameDialogEntry::RemoveReplies(int32_t marker, uint32_t answererColor, const CString& answererName) {
    if (marker < 0 || std::cmp_greater_equal(marker, m_replies.size())) return;
    const CGameDialogReply& reply = *m_replies[size_t(marker)];
    if (reply.HasFlag(CGameDialogReply::FLAG_FIRST_PASS) || reply.m_bButtonReply) return;
    CScreenWorld& world = WorldScreen();
    const bool watching = !world.GetInControlOfDialog();
    world.DisplayText(answererName, TalkTable().FetchText(reply.m_textRef), answererColor, DIALOG_ECHO_COLOR, -1,
                      watching, 0, true, 0, NO_OBJECT, false, 0);
    if (!IsCampaignMode()) world.DisplayText(CString(), CString());
}

// ---- Participants

void CGameDialogSprite::AddParticipant(int32_t id) {
    if (id == NO_OBJECT || IsAParticipant(id)) return;
    m_participants.push_back(id);
    if (auto* creature = FindObject<CGameSprite>(id)) {
        creature->SetCurrAction(CAIAction::NULL_ACTION);
        const uint16_t family = creature->m_baseStats.m_animationId & 0xF000;
        if (family != 0xF000 && family != 0x3000) creature->SetSequence(CGameSprite::SEQ_READY);
    }
}

bool CGameDialogSprite::IsAParticipant(int32_t id) const { return std::ranges::count(m_participants, id) > 0; }

void CGameDialogSprite::NotifyParticipants() {
    for (const int32_t id : m_participants) {
        PostMessage(CMessageSetTrigger(CAITrigger(EVENT_DIALOG_ENDED, 0), id, id));
        PostMessage(CMessageSetDialogWait(0, NO_OBJECT, id, id));
    }
    m_participants.clear();
}

void CGameDialogSprite::EndDialog() {
    m_bInDialog = false;
    m_responseMarker = -1;
    NotifyParticipants();
}

void CGameDialogSprite::ResetDialogStates() {
    PostMessage(CMessageSetInDialog(false, CGameSprite::DIALOG_STATE_SPEAKER, m_speakerId, m_speakerId));
    PostMessage(CMessageSetInDialog(false, CGameSprite::DIALOG_STATE_ANSWERER, m_answererId, m_answererId));
    WorldScreen().ResetDialogStates(m_speakerId);
}

// ---- Rumours

bool CGameDialogSprite::FetchRumor(const CResRef& dialogue, CGameSprite* host, int32_t& index, STR_RES& text) {
    if (!host) return false;
    if (dialogue.IsValid()) {
        AddParticipant(host->GetId());
        m_bItemDialog = false;
        Load(dialogue, host->GetId(), host->GetId(), false);
    } else {
        ClearMarshal();
    }
    std::vector<CGameDialogEntry*> rumours;
    for (CGameDialogEntry* state : m_startOrder)
        if (state->Hold(host)) rumours.push_back(state);
    if (rumours.empty()) return false;
    const auto count = static_cast<int32_t>(rumours.size());
    if (index < 0) index = static_cast<int32_t>((int64_t{count} * (Rand() & 0x7FFF)) >> 15);
    if (index >= count) index %= count;
    const CGameDialogEntry& chosen = *rumours[size_t(index)];
    TalkTable().Fetch(chosen.m_textRef, text);
    if (!chosen.m_replies.empty() && chosen.m_replies[0]->HasFlag(CGameDialogReply::FLAG_JOURNAL)) {
        const CGameDialogReply& first = *chosen.m_replies[0];
        Game().GetJournal().AddEntry(first.m_journalRef, first.GetJournalType());
    }
    ++index;
    return true;
}
