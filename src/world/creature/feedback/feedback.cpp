// What a creature tells the player of what it has done or suffered: one row a feedback id, saying which option bit
// lets the line through, how it is shown, who it is for, its text and its sound. The lines that are put together from
// several texts are composed below the table.
#include <algorithm>
#include <array>
#include <optional>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/sound_messages.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

using F = SpriteFeedbackIds;

constexpr uint32_t NO_TEXT = UINT32_MAX;
constexpr uint32_t TEXT_COLOR = 0xBED7D7;
constexpr uint32_t GAIN_COLOR = 0xC8FFC8;  // experience, and a wild mage's wavering level
constexpr uint8_t FEEDBACK_CHANNEL = 15;
constexpr int32_t ENGINE_MODE3_FLOAT_TICKS = 52;

// The bits of "Effect Text Level".
enum Filter : uint8_t {
    ALWAYS = 0,
    ROLLS = 0x1,
    COMBAT = 0x2,
    ACTIONS = 0x4,
    STATES = 0x10,
};

enum class Output : uint8_t {
    Reference,       // a line by reference, here and on the other machines
    Direct,          // a line by reference, here only, with its sound
    DirectOnVoice,   // the same on the creature's own sound channel
    Composed,        // a line put together from several texts, here and on the other machines
    SpecialAbility,  // a line here at once, with the interface's chime
    Nothing,
};

// When the sound-set sound of a row plays, whatever the filter says of the line.
enum class Voice : uint8_t { Never, OutsideCampaign, Always };

struct FeedbackLine {
    uint32_t id = 0;
    uint8_t filter = ALWAYS;
    Output output = Output::Nothing;
    bool partyOnly = false;
    int16_t kind = -1;        // asked of the game, or in engine mode 3 of the campaign, by script name
    uint32_t text = NO_TEXT;  // used as it stands when there is no kind
    uint8_t voiceSlot = 0;    // of the sound set
    Voice voice = Voice::Never;
    // In engine mode 3 some lines are shown otherwise, with another text.
    std::optional<Output> campaignOutput = {};
    int16_t campaignKind = -1;
    const char* actionSound = nullptr;  // played at the creature before the line, whatever the filter
};

// clang-format off
constexpr FeedbackLine FEEDBACK_LINES[] = {
    {F::FEEDBACK_BACKSTAB,                 COMBAT,  Output::Reference},
    {F::FEEDBACK_CRITICALHIT,              COMBAT,  Output::Reference, false, 22, NO_TEXT, CGameSprite::SOUND_CRITICAL_HIT, Voice::OutsideCampaign},
    {F::FEEDBACK_CRITICALMISS,             COMBAT,  Output::Reference, false, 23, NO_TEXT, CGameSprite::SOUND_CRITICAL_MISS, Voice::OutsideCampaign},
    {F::FEEDBACK_TOHIT,                    ROLLS,   Output::Composed},
    {F::FEEDBACK_SPELL,                    ACTIONS, Output::Composed},
    {F::FEEDBACK_ATTACKS,                  ACTIONS, Output::Composed},
    {F::FEEDBACK_MODAL,                    ACTIONS, Output::Composed},
    {F::FEEDBACK_LOCKPICKSUCCEEDED,        STATES,  Output::Direct,    false, 32},
    {F::FEEDBACK_LOCKPICKFAILED,           STATES,  Output::Direct,    false, 33},
    {F::FEEDBACK_TRAPDISARMED,             STATES,  Output::Direct,    false, 34, NO_TEXT, 0, Voice::Never, {}, -1, "ACT_09"},
    {F::FEEDBACK_TRAPDETECTED,             STATES,  Output::Direct,    false, 36, NO_TEXT, 0, Voice::Never, {}, -1, "ACT_09"},
    {F::FEEDBACK_ITEMCURSED,               STATES,  Output::Reference, false, -1, 0xF0003D, 0, Voice::Never, Output::DirectOnVoice, 15},
    {F::FEEDBACK_HIDEFAILED,               STATES,  Output::Direct,    true,  37},
    {F::FEEDBACK_TOOHEAVY_SLOWED,          STATES,  Output::Reference, false, 40},
    {F::FEEDBACK_TOOHEAVY_STOPPED,         STATES,  Output::Reference, false, 41},
    {F::FEEDBACK_LOSTCLASS,                ALWAYS,  Output::Reference},
    {F::FEEDBACK_HIDESUCCEEDED,            STATES,  Output::Direct,    true,  38, NO_TEXT, CGameSprite::SOUND_HIDDEN, Voice::OutsideCampaign},
    {F::FEEDBACK_MORALEFAILURE_PANIC,      STATES,  Output::Reference, false, 42},
    {F::FEEDBACK_MORALEFAILURE_RUN,        STATES,  Output::Reference, false, 43},
    {F::FEEDBACK_MORALEFAILURE_BERSERK,    STATES,  Output::Reference, false, 44},
    {F::FEEDBACK_LEVELUP,                  ALWAYS,  Output::Reference, false, 39},
    {F::FEEDBACK_SPELLFAILED_INDOORS,      ALWAYS,  Output::Reference, false, -1, 0xF000B5},
    {F::FEEDBACK_LEAVING_SHADOWS,          STATES,  Output::Direct,    true,  45},
    {F::FEEDBACK_BASHDOORSUCCEEDED,        STATES,  Output::Direct,    false, 46},
    {F::FEEDBACK_BASHDOORFAILED,           STATES,  Output::Direct,    false, 47},
    {F::FEEDBACK_BASHCHESTSUCCEEDED,       STATES,  Output::Direct,    false, -1, 0xF00062, 0, Voice::Never, Output::DirectOnVoice, 46},
    {F::FEEDBACK_BASHCHESTFAILED,          STATES,  Output::Direct,    false, -1, 0xF00061, 0, Voice::Never, Output::DirectOnVoice, 47},
    {F::FEEDBACK_BACKSTAB_UNUSABLE_WEAPON, COMBAT,  Output::Reference, false, -1, 0xF00060},
    {F::FEEDBACK_PICKPOCKETFAILED_ARMOR,   STATES,  Output::Direct,    false, -1, 0xF0009F},
    {F::FEEDBACK_PICKPOCKETFAILED_HOSTILE, STATES,  Output::Direct,    false, 49},
    {F::FEEDBACK_PICKPOCKETFAILED_SKILL,   STATES,  Output::Direct,    false, 50},
    {F::FEEDBACK_PICKPOCKETFAILED_NOITEMS, STATES,  Output::Direct,    false, 51},
    {F::FEEDBACK_PICKPOCKETFAILED_INVENTORYFULL, STATES, Output::Direct, false, 52},
    {F::FEEDBACK_PICKPOCKETSUCCEEDED,      STATES,  Output::Direct,    false, 66, NO_TEXT, CGameSprite::SOUND_PICKED_POCKET, Voice::Always},
    {F::FEEDBACK_GAINEDSPECIALABILITY,     ALWAYS,  Output::SpecialAbility},
    {F::FEEDBACK_IMMUNE_TO_WEAPON,         COMBAT,  Output::Reference, false, 55, NO_TEXT, CGameSprite::SOUND_IMMUNE_TO_WEAPON, Voice::OutsideCampaign},
    {F::FEEDBACK_CHARACTER_CONTROL_SEIZURE, ALWAYS, Output::Reference, false, -1, 0xF000B9},
    {F::FEEDBACK_TRAPDISARMEDFAILED,       STATES,  Output::Direct,    false, 35},
    {F::FEEDBACK_CRITICALHITAVOIDED,       COMBAT,  Output::Reference, false, -1, 0xF0006E},
    {F::FEEDBACK_AURA_CLEANSED,            STATES,  Output::Direct,    false, -1, 0xF00056},
    {F::FEEDBACK_ITEM_DROPPED_FULL,        STATES,  Output::Direct,    false, 54, NO_TEXT, CGameSprite::SOUND_INVENTORY_FULL, Voice::Always},
    {F::FEEDBACK_LOCK_UNPICKABLE,          STATES,  Output::Direct},
    {F::FEEDBACK_EXPERIENCE,               STATES,  Output::Composed},
    {F::FEEDBACK_TOOMANYSUMMONED,          ALWAYS,  Output::Direct},
    {F::FEEDBACK_TRAPDETECTBEGIN,          STATES,  Output::Direct,    true,  -1, 0xF000BD},
    {F::FEEDBACK_TRAPDETECTEND,            STATES,  Output::Direct,    true,  -1, 0xF000BF},
    {F::FEEDBACK_TURNUNDEADBEGIN,          STATES,  Output::Direct,    true,  -1, 0xF000C3},
    {F::FEEDBACK_TURNUNDEADEND,            STATES,  Output::Direct,    true,  -1, 0xF000C4},
    {F::FEEDBACK_TURNUNDEADTURNED,         STATES,  Output::Direct,    false, -1, 0xF000C6},
    {F::FEEDBACK_BATTLESONGBEGIN,          STATES,  Output::Direct,    true},
    {F::FEEDBACK_BATTLESONGEND,            STATES,  Output::Direct,    true},
    {F::FEEDBACK_SNAREFAILED_ENEMIES,      STATES,  Output::Direct,    true,  -1, 0xF000AB},
    {F::FEEDBACK_SNAREFAILED,              STATES,  Output::Direct,    true,  -1, 0xF000AA},
    {F::FEEDBACK_SNARESUCCEEDED,           STATES,  Output::Direct,    true,  -1, 0xF000AD, CGameSprite::SOUND_SET_TRAP, Voice::Always},
    {F::FEEDBACK_SPELLFAILED_CASTFAILURE,  ALWAYS,  Output::Reference, false, -1, 0xF000B2, CGameSprite::SOUND_SPELL_DISRUPTED, Voice::Always},
    {F::FEEDBACK_BACKSTAB_AVOIDED,         COMBAT,  Output::Reference, false, -1, 0xF0005F},
    {F::FEEDBACK_ITEM_DRAINED,             STATES,  Output::Reference, false, -1, 0xF00085},
    {F::FEEDBACK_SPELLABORTED_TARGETINVISIBLEORSANCTUARY, ALWAYS, Output::Reference, true, -1, 0xF000B1},
    {F::FEEDBACK_CANNOT_TALK_BUSY,         ALWAYS,  Output::Composed,  true},
    {F::FEEDBACK_FATIGUED,                 ALWAYS,  Output::Reference, true,  -1, 0xF00075},
    {F::FEEDBACK_WILDSURGE_AVERTED_CHAOS_SHIELD, ALWAYS, Output::Reference, false, -1, 0xF000CB},
    {F::FEEDBACK_CASTING_SPELL,            ACTIONS, Output::Composed},
    {F::FEEDBACK_ATTACKING,                ACTIONS, Output::Composed},
    {F::FEEDBACK_SPELLFAILED_COMBAT,       ALWAYS,  Output::Reference, false, -1, 0xF000B4},
    {F::FEEDBACK_NOSPELLSORITEMS,          ALWAYS,  Output::Reference, false, -1, 0xF0009B},
    {F::FEEDBACK_TURNPALADINTURNED,        STATES,  Output::Direct,    false, -1, 0xF000C2},
    {F::FEEDBACK_SPELLFAILED_CASTFAILUREDEAD, ALWAYS, Output::Reference, false, -1, 0xF000B3, CGameSprite::SOUND_SPELL_DISRUPTED, Voice::Always},
    {F::FEEDBACK_SPELLFAILED_POCKETPLANE,  ALWAYS,  Output::Reference, false, -1, 0xF000B6},
    {F::FEEDBACK_SNAREFAILED_TOOMANY,      STATES,  Output::Direct,    true,  -1, 0xF000AC},
    {F::FEEDBACK_SPELLFAILED_POCKETPLANE_WATCHERS, ALWAYS, Output::Reference, false, -1, 0xF000B7},
    {F::FEEDBACK_WILDMAGE_LEVEL,           ALWAYS,  Output::Composed},
    {F::FEEDBACK_WAITING_FOR_SYNC,         ALWAYS,  Output::Reference, false, -1, 0xF000C7},
    {F::FEEDBACK_SNEAK_UNUSABLE_WEAPON,    COMBAT,  Output::Reference, false, -1, 0xF000B0},
    {F::FEEDBACK_SNEAK_ATTACK,             COMBAT,  Output::Composed},
    {F::FEEDBACK_SNEAK_AVOIDED,            COMBAT,  Output::Reference, false, -1, 0xF000AF},
    {F::FEEDBACK_DISGUISEREMOVED,          STATES,  Output::Reference, true},
    {F::FEEDBACK_SPELLDISRUPTED,           COMBAT,  Output::Reference, true,  26},
    {F::FEEDBACK_SPELLWARPED,              COMBAT,  Output::Reference, true,  25},
    {F::FEEDBACK_WILD_SURGE_TEXT,          STATES,  Output::Composed},
};
// clang-format on

const FeedbackLine* FindLine(uint32_t id) {
    const auto* found = std::find_if(std::begin(FEEDBACK_LINES), std::end(FEEDBACK_LINES),
                                     [id](const FeedbackLine& line) { return line.id == id; });
    return found == std::end(FEEDBACK_LINES) ? nullptr : found;
}

// These are shown at once even in a conversation: they tell of it.
bool ShownDuringDialog(uint32_t id) {
    return id == F::FEEDBACK_GAINEDSPECIALABILITY || id == F::FEEDBACK_ITEM_DROPPED_FULL ||
           id == F::FEEDBACK_EXPERIENCE;
}

struct Arguments {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    uint32_t d = NO_TEXT;
    int32_t e = 0;
    CString t;
};

CTlkTable& Talk() { return g_pTavoshMivrel->GetTlkTable(); }

}  // namespace

// Everything one call of FeedBack needs, and the ways it shows a line.
class FeedbackCall {
public:
    FeedbackCall(CGameSprite& creature, const FeedbackLine& line, const Arguments& args, bool lineOnly)
        : m_creature(creature),
          m_line(line),
          m_args(args),
          m_lineOnly(lineOnly),
          m_nameColor(CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CVidPalette::RANGE_MAIN_CLOTH]]) {}

    void Run();
    // Whether it posted a line that the log keeps from view while the player answers in a conversation.
    bool HiddenByDialog() const { return m_hiddenByDialog; }

private:
    bool Passes(uint8_t filter) const { return filter == ALWAYS || (Options().m_nEffectTextLevel & filter) != 0; }
    bool IsPartyCreature() const {
        const int32_t id = m_creature.GetId();
        return Game().IsFamiliar(id) || Game().GetCharacterPortraitNum(id) != -1;
    }
    uint32_t FeedbackText(int16_t kind) const {
        return kind < 0 ? NO_TEXT : Game().GetFeedback(CString(m_creature.m_szScriptName.View()), kind);
    }
    uint32_t TextOf() const;
    bool TooHeavyLineDue();

    void ShowReference(uint32_t text);
    void ShowDirect(uint32_t text, int channel);
    void ShowComposed();
    void ShowSpecialAbility();
    void PlayVoice(uint8_t slot);

    CString FetchWithSound(uint32_t strref);
    // -2 to -7 name the party member in that slot.
    CString NameOf(uint32_t nameRef) const;
    void SendText(CString text, uint32_t color, bool floats = true, bool showInDialog = false);

    CGameSprite& m_creature;
    const FeedbackLine& m_line;
    const Arguments& m_args;
    bool m_lineOnly;  // a replay of what a conversation kept from view: its sounds have been heard
    uint32_t m_nameColor;
    bool m_hiddenByDialog = false;
};

void FeedbackCall::Run() {
    const FeedbackLine& line = m_line;
    const bool campaign = IsCampaignMode();
    if (line.partyOnly && !IsPartyCreature()) return;
    // The lines of attacks are for the other modes only.
    if (campaign && (line.id == F::FEEDBACK_ATTACKS || line.id == F::FEEDBACK_ATTACKING)) return;

    if (!m_lineOnly && line.actionSound) m_creature.PlaySound(line.actionSound, false);
    if (!m_lineOnly && line.id == F::FEEDBACK_LEAVING_SHADOWS) {
        m_creature.PlaySound("ACT_07", false);
        m_creature.m_feedback.m_nHideCooldown = F::STEALTH_GREYOUT;
    }

    bool showLine = Passes(line.filter);
    // A replayed line passed the once-a-round rule when it was first made.
    if (!m_lineOnly && (line.id == F::FEEDBACK_TOOHEAVY_SLOWED || line.id == F::FEEDBACK_TOOHEAVY_STOPPED)) {
        showLine = showLine && TooHeavyLineDue();
    }
    if (line.id == F::FEEDBACK_ITEM_DROPPED_FULL) showLine = showLine && !Game().m_gameSave.InDialog();

    if (showLine) {
        const Output output = campaign && line.campaignOutput ? *line.campaignOutput : line.output;
        switch (output) {
            case Output::Reference: ShowReference(TextOf()); break;
            case Output::Direct: ShowDirect(TextOf(), FEEDBACK_CHANNEL); break;
            case Output::DirectOnVoice: ShowDirect(TextOf(), m_creature.GetChannel()); break;
            case Output::Composed: ShowComposed(); break;
            case Output::SpecialAbility: ShowSpecialAbility(); break;
            case Output::Nothing: break;
        }
    }

    const bool voiced = line.voice == Voice::Always || (line.voice == Voice::OutsideCampaign && !campaign);
    if (!m_lineOnly && voiced) PlayVoice(line.voiceSlot);
}

uint32_t FeedbackCall::TextOf() const {
    const FeedbackLine& line = m_line;
    const Arguments& args = m_args;
    if (IsCampaignMode() && line.campaignOutput) return FeedbackText(line.campaignKind);
    switch (line.id) {
        case F::FEEDBACK_BACKSTAB: {
            const auto multiplier = static_cast<uint16_t>(
                m_creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_BACKSTABDAMAGEMULTIPLIER));
            if (multiplier >= 2 && multiplier <= 6) return FeedbackText(static_cast<int16_t>(27 + multiplier - 2));
            if (multiplier >= 7 && multiplier <= 9) return 0xF0005C + (multiplier - 7);
            return NO_TEXT;
        }
        case F::FEEDBACK_LOSTCLASS: return args.d;
        case F::FEEDBACK_LOCK_UNPICKABLE: return args.d != 0 && args.d != NO_TEXT ? args.d : 0xF0008F;
        case F::FEEDBACK_TOOMANYSUMMONED: return args.a == 1 ? 0xF000BA : 0xF000BB;
        case F::FEEDBACK_BATTLESONGBEGIN: return m_creature.GetAIType().GetClass() == 21 ? 0xF000A7 : 0xF00065;
        case F::FEEDBACK_BATTLESONGEND: return m_creature.GetAIType().GetClass() == 21 ? 0xF000A8 : 0xF00066;
        case F::FEEDBACK_DISGUISEREMOVED: return args.a != 0 ? 0xF00739 : 0xF00738;
        default: break;
    }
    return line.kind >= 0 ? FeedbackText(line.kind) : line.text;
}

// Once an action and a round, unless a group move asks again.
bool FeedbackCall::TooHeavyLineDue() {
    SpriteFeedback::TooHeavy& state =
        m_line.id == F::FEEDBACK_TOOHEAVY_SLOWED ? m_creature.m_feedback.slowed : m_creature.m_feedback.stopped;
    if (m_args.a != 1 && (state.shown || state.countdown > 0)) return false;
    state.shown = true;
    state.countdown = CGameAnimationType::ROUND_LENGTH;
    return true;
}

void FeedbackCall::ShowReference(uint32_t text) {
    CMessageDisplayTextRef message(m_creature.GetNameRef(), text, {.nameColor = m_nameColor, .textColor = TEXT_COLOR},
                                   m_creature.GetId(), m_creature.GetId());
    message.m_playSound = !m_lineOnly;
    m_hiddenByDialog = true;
    // A line kept from a conversation comes back on this machine only: the others have seen it.
    PostMessage(std::move(message), m_lineOnly);
}

void FeedbackCall::ShowDirect(uint32_t text, int channel) {
    m_creature.DisplayTextRef(static_cast<int32_t>(m_creature.GetNameRef()), text, m_nameColor, TEXT_COLOR,
                              channel & 0xFF, true);
}

void FeedbackCall::PlayVoice(uint8_t slot) {
    PostMessage(CMessagePlaySound(slot, true, false, true, m_creature.GetId(), m_creature.GetId()));
}

CString FeedbackCall::FetchWithSound(uint32_t strref) {
    STR_RES entry;
    Talk().Fetch(strref, entry);
    if (!m_lineOnly && entry.sound.IsValid()) {
        CSound sound;
        sound.SetResRef(entry.sound);
        if (!sound.GetLooping()) sound.SetFireForget(true);
        sound.SetChannel(FEEDBACK_CHANNEL,
                         m_creature.GetArea() ? m_creature.GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
        sound.Play(m_creature.GetPos().x, m_creature.GetPos().y, 0);
    }
    return entry.text;
}

void FeedbackCall::SendText(CString text, uint32_t color, bool floats, bool showInDialog) {
    CMessageDisplayText message(m_creature.GetName(), std::move(text), {.nameColor = m_nameColor, .textColor = color},
                                m_creature.GetId(), m_creature.GetId());
    // Engine mode 3 floats these over the creature for a while.
    message.m_hasFloatTime = floats;
    message.m_showInDialog = showInDialog;
    m_hiddenByDialog = m_hiddenByDialog || !showInDialog;
    PostMessage(std::move(message), m_lineOnly);
}

void FeedbackCall::ShowComposed() {
    const Arguments& args = m_args;
    auto append = [](CString& line, const CString& separator, const CString& part) {
        if (!part.IsEmpty()) line += separator + part;
    };
    CString line;
    switch (m_line.id) {
        case F::FEEDBACK_TOHIT: {
            const CString sum = args.a >= args.c ? FormatString("%d + %d = %d", args.c, args.a - args.c, args.a)
                                                 : FormatString("%d - %d = %d", args.c, args.c - args.a, args.a);
            const CString hand = FetchWithSound(args.e != 0 ? 0xF00054 : 0xF00053);
            if (!hand.IsEmpty()) line = hand + sum;
            append(line, " : ", FetchWithSound(args.b != 0 ? 0xF0007F : 0xF00096));
            SendText(line, TEXT_COLOR, false);
            return;
        }
        case F::FEEDBACK_SPELL:
        case F::FEEDBACK_CASTING_SPELL: {
            const CString heading = FetchWithSound(m_line.id == F::FEEDBACK_SPELL ? 0xF0006A : 0xF00069);
            if (!heading.IsEmpty() && args.a != 0) line = heading;
            append(line, " ", FetchWithSound(args.d));
            if (line.IsEmpty()) return;
            append(line, " : ", args.t);
            break;
        }
        case F::FEEDBACK_ATTACKS:
        case F::FEEDBACK_ATTACKING: {
            line = FetchWithSound(m_line.id == F::FEEDBACK_ATTACKS ? 0xF00055 : 0xF00052);
            append(line, " ", NameOf(args.d));
            break;
        }
        case F::FEEDBACK_MODAL:
            line = FetchWithSound(args.d);
            append(line, "", FetchWithSound(args.a != 0 ? 0xF0009D : 0xF0009C));
            break;
        case F::FEEDBACK_EXPERIENCE:
            Talk().m_tokens[F::TOKEN_EXPERIENCEAMOUNT] = FormatString("%d", args.a);
            SendText(Talk().FetchText(0xF0009E), GAIN_COLOR, true, true);
            return;
        case F::FEEDBACK_WILDMAGE_LEVEL:
            Talk().m_tokens["LEVELDIF"] = FormatString("%d", args.a > 0 ? args.a : -args.a);
            SendText(Talk().FetchText(args.a > 0 ? 0xF000C9 : 0xF000C8), GAIN_COLOR);
            return;
        case F::FEEDBACK_SNEAK_ATTACK:
            line = Talk().FetchText(0xF000AE);
            if (args.a != 0) line += FormatString(": %s (%d)", Talk().FetchText(0xF0006C).c_str(), args.a);
            break;
        case F::FEEDBACK_CANNOT_TALK_BUSY:
            Talk().m_tokens["TARGET"] = Talk().FetchText(args.d);
            line = FetchWithSound(0xF00067);
            break;
        case F::FEEDBACK_WILD_SURGE_TEXT:
            line = FetchWithSound(0xF000CA);
            append(line, " ", FetchWithSound(args.d));
            break;
        default: return;
    }
    SendText(line, TEXT_COLOR);
}

void FeedbackCall::ShowSpecialAbility() {
    if (g_pTavoshMivrel->IsActive(Screen::CreateChar)) return;
    Talk().m_tokens[F::TOKEN_SPECIALABILITYNAME] = Talk().FetchText(m_args.d);
    WorldScreen().DisplayColoredText(m_creature.GetName(), Talk().FetchText(static_cast<uint32_t>(m_args.a)),
                                     m_nameColor, TEXT_COLOR);
    if (!g_pTavoshMivrel->IsActive(Screen::Character)) CTavoshEngine::PlayGUISound("GAM_11");
}

CString FeedbackCall::NameOf(uint32_t nameRef) const {
    const auto ref = static_cast<int32_t>(nameRef);
    if (ref >= -7 && ref <= -2) {
        const auto* member = FindObject<CGameSprite>(Game().GetCharacterSlot(-ref - 2));
        return member ? member->GetName() : CString();
    }
    return Talk().FetchText(nameRef);
}

void CGameSprite::FeedBack(uint32_t id, int32_t a, int32_t b, int32_t c, uint32_t d, int32_t e, const CString& t) {
    const FeedbackLine* line = FindLine(id);
    if (!line) return;
    const Arguments args{a, b, c, d, e, t};
    FeedbackCall call(*this, *line, args, false);
    call.Run();

    // While the player answers in a conversation, the log takes no lines. Those that this call posted for one of
    // this player's own creatures come back when it is over; the sounds have been heard already.
    const bool suppressed = Game().m_gameSave.m_mode == CGameSave::MODE_DIALOG_ANSWERING && call.HiddenByDialog();
    if (suppressed && !ShownDuringDialog(id) && IsControlledHere()) {
        m_feedbackEntries.push_back({.id = id, .values = {a, b, c, static_cast<int32_t>(d), e}, .text = t});
    }
}

void CGameSprite::ReplayFeedback() {
    if (m_feedbackEntries.empty() || Game().m_gameSave.InDialog()) return;
    std::vector<CFeedbackEntry> entries = std::move(m_feedbackEntries);
    m_feedbackEntries.clear();
    for (const CFeedbackEntry& entry : entries) {
        const FeedbackLine* line = FindLine(entry.id);
        if (!line) continue;
        const Arguments args{entry.values[0], entry.values[1], entry.values[2], static_cast<uint32_t>(entry.values[3]),
                             entry.values[4], entry.text};
        FeedbackCall(*this, *line, args, true).Run();
    }
}
