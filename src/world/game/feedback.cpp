// CZorGame: the lines that tell the player what befell the party as a whole: gold and experience, items, the journal,
// the world map, a journey's length, and a member who can cast no more. One row a kind of line. Engine mode 3 has a
// member of the party say them, in words of the campaign's own.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "video/palette.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/timer_world.h"

namespace {

constexpr uint32_t NO_TEXT = UINT32_MAX;
constexpr uint32_t TEXT_COLOR = 0xBED7D7;
constexpr uint32_t GAIN_COLOR = 0xC8FFC8;
// The bit of "Effect Text Level" that lets the texts of effects through.
constexpr uint32_t EFFECT_TEXTS = 0x08;

enum class Reach : uint8_t {
    Everyone,  // only the machine where it happened knows of it, and tells the others
    Here,      // every machine makes the change itself, and tells its own player
    Owner,     // the player who controls the creature that the value names
};

enum class Value : uint8_t {
    None,
    Amount,    // a count of something, which the line shows; a line for 0 is not worth showing
    Duration,  // in ticks
    Creature,  // whose line it is
};

struct GameFeedbackLine {
    uint16_t kind = 0;
    uint32_t text = NO_TEXT;
    uint32_t lossText = NO_TEXT;  // for an amount below 0
    uint32_t color = TEXT_COLOR;
    Reach reach = Reach::Everyone;
    Value value = Value::None;
    const char* token = nullptr;  // that shows the amount
    uint32_t filter = 0;          // bits of "Effect Text Level", one of which must be set
};

// clang-format off
constexpr GameFeedbackLine FEEDBACK_LINES[] = {
    {CZorGame::FEEDBACK_GOLD,                     EngineString(118), EngineString(119), GAIN_COLOR, Reach::Everyone, Value::Amount, CZorGame::TOKEN_GOLDAMOUNT},
    {CZorGame::FEEDBACK_EXPERIENCE,               EngineString(120), NO_TEXT,           GAIN_COLOR, Reach::Everyone, Value::Amount, CGameSprite::TOKEN_EXPERIENCEAMOUNT},
    {CZorGame::FEEDBACK_ITEMGAINED,               EngineString(121)},
    {CZorGame::FEEDBACK_ITEMLOST,                 EngineString(148)},
    {CZorGame::FEEDBACK_TIMEPASSEDJOURNEY,        EngineString(134), NO_TEXT,           TEXT_COLOR, Reach::Everyone, Value::Duration},
    {CZorGame::FEEDBACK_INVENTORYFULL_ITEMDROPPED, EngineString(135)},
    {CZorGame::FEEDBACK_JOURNAL,                  EngineString(137), NO_TEXT,           TEXT_COLOR, Reach::Here},
    {CZorGame::FEEDBACK_MAPREVEALED,              EngineString(147)},
    {CZorGame::FEEDBACK_WIZARD_SPELLS_DISABLED,   0xF000CC,          NO_TEXT,           TEXT_COLOR, Reach::Owner,    Value::Creature, nullptr, EFFECT_TEXTS},
    {CZorGame::FEEDBACK_PRIEST_SPELLS_DISABLED,   0xF000A5,          NO_TEXT,           TEXT_COLOR, Reach::Owner,    Value::Creature, nullptr, EFFECT_TEXTS},
    {CZorGame::FEEDBACK_JOURNAL_PLAIN,            EngineString(146), NO_TEXT,           TEXT_COLOR, Reach::Here},
};
// clang-format on

const GameFeedbackLine* FindLine(uint16_t kind) {
    const auto* found = std::find_if(std::begin(FEEDBACK_LINES), std::end(FEEDBACK_LINES),
                                     [kind](const GameFeedbackLine& line) { return line.kind == kind; });
    return found == std::end(FEEDBACK_LINES) ? nullptr : found;
}

CTlkTable& Talk() { return g_pTavoshMivrel->GetTlkTable(); }

uint32_t NameColorOf(const CGameSprite& creature) {
    return CVidPalette::RANGE_COLORS[creature.m_baseStats.m_colors[CVidPalette::RANGE_MAIN_CLOTH]];
}

// The text of the line with its value filled in; empty when there is nothing to say.
CString Compose(const GameFeedbackLine& line, uint32_t text, int32_t value) {
    if (text == NO_TEXT || text == 0) return {};
    switch (line.value) {
        case Value::Amount:
            if (value == 0) return {};
            Talk().m_tokens[line.token] = FormatString("%u", static_cast<uint32_t>(std::abs(int64_t{value})));
            break;
        case Value::Duration:
            if (value <= 0) return {};
            return CTimerWorld::GetCurrentTimeString(static_cast<uint32_t>(value), text);
        case Value::None:
        case Value::Creature: break;
    }
    return Talk().FetchText(text);
}

void Show(const GameFeedbackLine& line, const CString& name, const CString& text, uint32_t nameColor,
          int32_t speakerId) {
    CMessageDisplayText message(name, text, {.nameColor = nameColor, .textColor = line.color}, speakerId, speakerId);
    // The journal is told while the player reads a conversation too: the conversation made the entry.
    message.m_showInDialog = line.reach == Reach::Here;
    PostMessage(std::move(message), line.reach == Reach::Here);
}

// Engine mode 3: the member whom it concerns says it, or else the protagonist, in the campaign's words.
void ShowInCampaign(const GameFeedbackLine& line, int32_t value) {
    CGameSprite* speaker = FindObject<CGameSprite>(line.value == Value::Creature ? value : Game().GetProtagonist());
    if (!speaker || !g_OVK) return;
    const uint32_t text = g_OVK->GetFeedback(CString(speaker->m_szScriptName.View()), line.kind);
    const CString composed = Compose(line, text, value);
    if (!composed.IsEmpty()) Show(line, speaker->GetName(), composed, NameColorOf(*speaker), speaker->GetId());
}

}  // namespace

void CZorGame::FeedBack(uint16_t kind, int32_t value) {
    const GameFeedbackLine* line = FindLine(kind);
    if (!line || (line->filter != 0 && (Options().m_nEffectTextLevel & line->filter) == 0)) return;
    if (IsCampaignMode()) return ShowInCampaign(*line, value);

    if (line->value == Value::Creature) {
        const CGameSprite* creature = FindObject<CGameSprite>(value);
        if (!creature) return;
        PostMessage(CMessageDisplayTextRefSend(creature->GetNameRef(), line->text,
                                               {.nameColor = NameColorOf(*creature), .textColor = line->color},
                                               creature->GetId(), creature->GetId()));
        return;
    }
    const uint32_t text = line->value == Value::Amount && value < 0 ? line->lossText : line->text;
    const CString composed = Compose(*line, text, value);
    if (!composed.IsEmpty()) Show(*line, {}, composed, LineStyle::WHITE, NO_OBJECT);
}
