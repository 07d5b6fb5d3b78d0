// Reading a dialogue resource into states and replies, and jumping into another one in mid-conversation.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/movement_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/palette.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/dialog/dialog_text.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/script/script_file.h"

namespace {

struct DialogHeader {
    uint32_t signature = 0;
    uint32_t version = 0;
    uint32_t stateCount = 0;
    uint32_t stateOffset = 0;
    uint32_t replyCount = 0;
    uint32_t replyOffset = 0;
    // The three text tables give their offset first.
    uint32_t startOffset = 0;
    uint32_t startCount = 0;
    uint32_t conditionOffset = 0;
    uint32_t conditionCount = 0;
    uint32_t actionOffset = 0;
    uint32_t actionCount = 0;

    static void Fields(auto& io, auto& self) {
        io(self.signature, self.version, self.stateCount, self.stateOffset, self.replyCount, self.replyOffset,
           self.startOffset, self.startCount, self.conditionOffset, self.conditionCount, self.actionOffset,
           self.actionCount);
    }
};

// The flags word stands after the header's twelve words, and is there only when the states do not begin earlier.
constexpr uint32_t FLAGS_OFFSET = 48;

struct CDialogFile_Dialog {
    uint32_t textRef = 0;
    uint32_t firstReply = 0;
    uint32_t replyCount = 0;
    uint32_t condition = CGameDialogEntry::NO_CONDITION;

    static void Fields(auto& io, auto& self) { io(self.textRef, self.firstReply, self.replyCount, self.condition); }
};

struct CDialogFile_Reply {
    uint32_t flags = 0;
    uint32_t textRef = 0;
    uint32_t journalRef = 0;
    uint32_t condition = UINT32_MAX;
    uint32_t action = UINT32_MAX;
    CResRef nextFile;
    uint32_t nextState = 0;

    static void Fields(auto& io, auto& self) {
        io(self.flags, self.textRef, self.journalRef, self.condition, self.action, self.nextFile, self.nextState);
    }
};

// The same for starting conditions, reply conditions and actions.
struct CDialogFile_ScriptText {
    uint32_t offset = 0;
    uint32_t length = 0;

    static void Fields(auto& io, auto& self) { io(self.offset, self.length); }
};
using CDialogFile_StartingConditional = CDialogFile_ScriptText;
using CDialogFile_ReplyConditional = CDialogFile_ScriptText;
using CDialogFile_ActionScript = CDialogFile_ScriptText;

constexpr std::string_view NEVER = "False()";

uint32_t FlagsOf(ByteSpan data) {
    ByteReader reader(data);
    DialogHeader header;
    if (!reader(header) || header.stateOffset < CGameDialogSprite::HEADER_SIZE) return 0;
    return reader.Read<uint32_t>();
}

// Where a table lies. The offset of an empty one is not looked at.
ByteReader TableAt(const ByteReader& file, uint32_t offset, uint32_t count) {
    return count == 0 ? file : file.At(offset);
}

// The texts of one table, checked against the file as a whole; nothing when one lies outside.
template <typename Entry>
std::optional<std::vector<std::string_view>> ReadTexts(const ByteReader& file, uint32_t offset, uint32_t count) {
    ByteReader table = TableAt(file, offset, count);
    const std::vector<Entry> entries = table.ReadRecords<Entry>(count);
    if (!table.Ok()) return std::nullopt;
    std::vector<std::string_view> texts;
    texts.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (!file.Holds(entry.offset, entry.length)) return std::nullopt;
        ByteReader text = file.At(entry.offset);
        texts.push_back(text.ReadText(entry.length));
    }
    return texts;
}

// The text of an entry, or `missing` for an index without an entry. Nothing for an index that points past the table.
std::optional<CString> ScriptText(const std::vector<std::string_view>& texts, uint32_t index,
                                  std::string_view missing) {
    if (index == UINT32_MAX) return CString(missing);
    if (index >= texts.size()) return std::nullopt;
    return CString(texts[index]) + "\n";
}

CString StartConditionText(const std::vector<std::string_view>& texts, uint32_t index, bool& valid) {
    valid = true;
    if (index == CGameDialogEntry::NO_CONDITION) return CString(NEVER) + "\n";
    if (index >= texts.size()) return valid = false, CString();
    std::string_view text = texts[index];
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
    return CString(text.empty() ? NEVER : text) + "\n";
}

}  // namespace

bool CResDLG::Parse(std::span<uint8_t> data) {
    ByteReader reader(data);
    const uint32_t signature = reader.Read<uint32_t>();
    const uint32_t version = reader.Read<uint32_t>();
    return reader.Ok() && signature == SIGNATURE && version == VERSION;
}

// ---- Compiling

CAICondition CompileDialogCondition(std::string_view text, const CString& errorTitle) {
    // Installations need not name a trigger that never holds: this one is the engine's own.
    std::string_view trimmed = text;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.remove_suffix(1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
    if (trimmed == NEVER) {
        CAICondition never;
        CAITrigger notTrue(CAITrigger::AITRUE, 0);
        notTrue.m_nFlags = CAITrigger::FLAG_NEGATED;
        never.Add(notTrue);
        return never;
    }
    CAIScriptFile compiler;
    compiler.ParseConditionalString(text);
    ShowDialogErrors(errorTitle, compiler.m_sErrors);
    CAICondition condition;
    if (compiler.m_pCondition) condition.Set(*compiler.m_pCondition);
    return condition;
}

CAIResponse CompileDialogResponse(std::string_view text, const CString& errorTitle) {
    CAIScriptFile compiler;
    compiler.ParseResponseString(text);
    ShowDialogErrors(errorTitle, compiler.m_sErrors);
    CAIResponse response;
    if (compiler.m_pResponse) response.Set(*compiler.m_pResponse);
    return response;
}

void ShowDialogErrors(const CString& title, const CString& errors) {
    if (errors.IsEmpty() || !Options().m_bDebugMode || !HasGameObject()) return;
    WorldScreen().DisplayColoredText(title, errors, DIALOG_ECHO_COLOR, DIALOG_ECHO_COLOR);
}

// ---- Loading

void CGameDialogSprite::Load(const CResRef& name, int32_t answererId, int32_t speakerId, bool itemDialog) {
    if (!name.IsValid()) return ClearMarshal();
    AddParticipant(answererId);
    AddParticipant(speakerId);
    m_bItemDialog = itemDialog;
    if (name == m_file) {
        m_answererId = answererId;
        m_speakerId = speakerId;
        return;
    }
    const CDialogFile file(name);
    const ByteSpan bytes = file.GetBytes();
    // Only a model that was built holds the name, so that a later Load tries again.
    if (bytes.empty() || !Unmarshal(bytes, answererId, speakerId, name, true)) {
        m_dialogFlags = 0;
        ClearMarshal();
    }
}

bool CGameDialogSprite::Unmarshal(ByteSpan data, int32_t answererId, int32_t speakerId, const CResRef& name,
                                  bool keepSource) {
    if (data.empty()) return false;
    ClearMarshal();
    const auto empty = [&] { return m_file = name, true; };
    if (data.size() == HEADER_SIZE) return empty();

    const ByteReader file(data);
    ByteReader reader(data);
    DialogHeader header;
    reader(header);
    m_dialogFlags = FlagsOf(data);
    ByteReader stateTable = TableAt(file, header.stateOffset, header.stateCount);
    const std::vector<CDialogFile_Dialog> states = stateTable.ReadRecords<CDialogFile_Dialog>(header.stateCount);
    ByteReader replyTable = TableAt(file, header.replyOffset, header.replyCount);
    const std::vector<CDialogFile_Reply> replies = replyTable.ReadRecords<CDialogFile_Reply>(header.replyCount);
    const auto starts = ReadTexts<CDialogFile_StartingConditional>(file, header.startOffset, header.startCount);
    const auto conditions =
        ReadTexts<CDialogFile_ReplyConditional>(file, header.conditionOffset, header.conditionCount);
    const auto actions = ReadTexts<CDialogFile_ActionScript>(file, header.actionOffset, header.actionCount);
    const auto refuse = [&](const char* what) {
        Log("Dialog %s: %s lies outside the file", name.GetResRefStr().c_str(), what);
        ClearMarshal();
        return false;
    };
    if (!reader.Ok() || !stateTable.Ok() || !replyTable.Ok()) return refuse("a table");
    if (!starts || !conditions || !actions) return refuse("a script text");

    m_answererId = answererId;
    m_speakerId = speakerId;
    AddParticipant(answererId);
    AddParticipant(speakerId);
    CGameObject* answerer = FindObject(answererId);
    if (!answerer) return false;
    if (auto* creature = ObjectAs<CGameSprite>(answerer)) {
        m_answererColor = CVidPalette::RANGE_COLORS[creature->m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]];
        m_answererName = creature->GetName(false);
    }

    const CString prefix(name.GetResRefStr());
    for (uint32_t index = 0; index < states.size(); ++index) {
        const CDialogFile_Dialog& record = states[index];
        if (record.replyCount > replies.size() || record.firstReply > replies.size() - record.replyCount)
            return refuse("a state's replies");
        auto state = std::make_unique<CGameDialogEntry>();
        state->m_textRef = record.textRef;
        for (uint32_t k = 0; k < record.replyCount; ++k) {
            const CDialogFile_Reply& in = replies[record.firstReply + k];
            auto reply = std::make_unique<CGameDialogReply>();
            reply->m_flags = in.flags;
            if (IsCampaignMode() && !reply->HasFlag(CGameDialogReply::FLAG_END))
                reply->m_flags |= CGameDialogReply::FLAG_INSTANT;
            reply->m_textRef = reply->HasFlag(CGameDialogReply::FLAG_TEXT) ? in.textRef : UINT32_MAX;
            reply->m_journalRef = reply->HasFlag(CGameDialogReply::FLAG_JOURNAL) ? in.journalRef : UINT32_MAX;
            if (reply->HasFlag(CGameDialogReply::FLAG_CONDITION)) {
                const auto text = ScriptText(*conditions, in.condition, "False()\n");
                if (!text) return refuse("a reply condition");
                reply->m_conditionSource = *text;
            }
            if (reply->HasFlag(CGameDialogReply::FLAG_ACTIONS)) {
                const auto text = ScriptText(*actions, in.action, "\n");
                if (!text) return refuse("a reply action");
                reply->m_actionSource = *text;
            }
            if (!keepSource) {
                if (reply->HasFlag(CGameDialogReply::FLAG_CONDITION))
                    reply->m_condition =
                        CompileDialogCondition(reply->m_conditionSource.View(), prefix + "Reply Condition Errors:");
                if (reply->HasFlag(CGameDialogReply::FLAG_ACTIONS))
                    reply->m_response = CompileDialogResponse(reply->m_actionSource.View(), prefix + "Action Errors:");
                reply->m_bConditionPending = reply->m_bActionPending = false;
            }
            reply->m_nextFile = in.nextFile;
            reply->m_nextFile.MakeUpper();
            reply->m_nextState = in.nextState;
            state->m_replies.push_back(std::move(reply));
        }
        bool valid = true;
        const CString start = StartConditionText(*starts, record.condition, valid);
        if (!valid) return refuse("a starting condition");
        state->m_startCondition = CompileDialogCondition(start.View(), prefix + "Starting Conditions Errors:");
        state->m_stateIndex = index;
        state->m_triggerIndex = record.condition;
        CGameDialogEntry* placed = state.get();
        m_states.push_back(std::move(state));
        const auto later = std::ranges::find_if(m_startOrder, [&](const CGameDialogEntry* other) {
            return other->m_triggerIndex > placed->m_triggerIndex;
        });
        m_startOrder.insert(later, placed);
    }
    return empty();
}

uint32_t CGameDialogSprite::GetFlagsFromFile(const CResRef& name) {
    const CDialogFile file(name);
    return FlagsOf(file.GetBytes());
}

void CGameDialogSprite::ClearMarshal() {
    m_freezeCounter = DIALOG_FREEZE_PAUSE;
    m_waitCounter = 0;
    m_file = CResRef();
    m_bInDialog = false;
    m_currentState = 0;
    m_responseMarker = -1;
    m_startOrder.clear();
    m_states.clear();
    m_itemPosition = {-1, -1};
    m_bNoSpeakerName = false;
    m_itemRes = CResRef();
    m_nameOverride = CString();
}

// ---- Jumping into another dialogue

namespace {

int32_t FindNewSpeaker(const CResRef& name, CGameSprite& speaker) {
    if (name == speaker.m_talk.m_dialog || name == speaker.m_talk.m_interactionDialog) return speaker.GetId();
    CGameArea* area = speaker.GetArea();
    if (!area) return NO_OBJECT;
    int32_t range = -1;
    if (IsCampaignMode()) {
        const CZorbelin& view = area->GetView();
        range = std::min({view.m_nAreaWidth, view.m_nAreaHeight, CGameDialogSprite::DIALOG_JUMP_CUT_OFF});
    }
    const int32_t holder = area->GetNearestDialogMatch(speaker.GetId(), name, range);
    return holder != NO_OBJECT ? holder : area->GetNearestDialogItemHost(speaker.GetId(), name, -1);
}

}  // namespace

bool CGameDialogSprite::Reload(const CResRef& name, CGameSprite* speaker) {
    if (name == m_file) return true;
    if (!speaker) return false;
    int32_t newSpeaker = FindNewSpeaker(name, *speaker);
    if (newSpeaker == NO_OBJECT) return false;
    CScreenWorld& world = WorldScreen();
    if (newSpeaker != m_speakerId) {
        const int32_t holderId = newSpeaker;
        if (CGameObject* holder = FindObject(holderId)) {
            if (ObjectAs<CGameSprite>(holder)) {
                PostMessage(CMessageForcePosition(holder->GetPos(), holderId, holderId));
            } else {
                // A door, container or region speaks through the first member.
                newSpeaker = Game().GetCharacterId(0);
                m_bItemDialog = true;
                m_itemPosition = holder->GetPos();
            }
        }
        PostMessage(CMessageSetInDialog(true, CGameSprite::DIALOG_STATE_SPEAKER, newSpeaker, newSpeaker));
        world.AddTalker(m_speakerId);
    }
    m_speakerId = newSpeaker;
    PostMessage(CMessageLoadDialog(CString(name.GetResRefStr()), m_speakerId, 0, m_answererId, m_answererId),
                world.m_conversation.m_bDialogPausing);
    return true;
}
