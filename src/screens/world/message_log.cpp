// The texts the game tells the player. Nothing is drawn here: the lines are marked up with their colours and handed to
// the menus through their globals and functions, and the menus show the message box, the dialogue panel, the chat box
// and the combat log. In engine mode 3 the campaign shows them, and floats them over the area.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/draw.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/visuals/float_message.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr int32_t DEFAULT_FLOAT_DURATION = 52;
constexpr int32_t CATEGORY_DIALOG = 64;
constexpr int32_t CATEGORY_DEBUG = 128;
constexpr int32_t DEFAULT_STRING_BUFFER = 512;
constexpr int32_t MAX_STRING_BUFFER = 32767;

// Float kinds: the drawing flags of the floating text.
constexpr uint32_t FLOAT_AT_TOP =
    CFloatMessage::FADE_IN | CFloatMessage::FADE_OUT | CFloatMessage::RISE | CFloatMessage::SHOW_IN_FOG;
constexpr uint32_t FLOAT_OVER_TARGET = CFloatMessage::FADE_IN | CFloatMessage::FADE_OUT | CFloatMessage::RISE;
constexpr uint32_t LOCATION_COLOR = 0x20D764;
// Screen-height units under the centre of the view, where the pointer's tip would be.
constexpr float LOCATION_DROP = 40;

// Set when a dialogue line has replaced the creature's text: the next appended line keeps an empty line from it.
bool s_pendingBlankLine = false;

int32_t MessageBoxLimit() {
    const int32_t limit = Options().m_nStringBuffer;
    return limit < 1 || limit > MAX_STRING_BUFFER ? DEFAULT_STRING_BUFFER : limit;
}

// Engine mode 3: into the combat log, and floating over the target or at the top of the view.
void FloatCampaignText(CScreenWorld& world, CGameArea& area, const CString& name, const CString& text,
                       uint32_t textColor, int32_t floatTargetId, bool floatAtTop, int32_t floatDuration) {
    world.AddMessageToCombatLog(name.IsEmpty() ? text : name + ": " + text);
    if (floatDuration <= 0) return;
    std::unique_ptr<CFloatMessage> message;
    if (floatAtTop) {
        const CZorbelin& view = area.GetView();
        const CRect& rect = view.m_rectView;
        const int32_t x = (rect.right - rect.left) / 2 + view.m_ptViewPos.x - text.GetLength() / 2;
        const int32_t y = (rect.bottom - rect.top) / 2 + view.m_ptViewPos.y;
        message =
            std::make_unique<CFloatMessage>(text, CPoint{x, y}, NO_OBJECT, textColor, FLOAT_AT_TOP, FloatType::Normal);
    } else {
        message = std::make_unique<CFloatMessage>(text, CPoint{-1, -1}, floatTargetId, textColor, FLOAT_OVER_TARGET,
                                                  FloatType::Plain);
    }
    message->SetDuration(floatDuration);
    area.AddToFloaterList(std::move(message), floatAtTop, false);
}

// Into the creature side of the running conversation.
void ShowInDialog(const CString& name, const CString& coloredName, const CString& coloredText, const CString& text,
                  bool appendToDialog) {
    CString entry;
    if (!name.IsEmpty()) entry = coloredName + (appendToDialog ? " " : "\n");
    if (!text.IsEmpty()) entry += coloredText;
    if (appendToDialog) {
        const char* separator = s_pendingBlankLine ? "\n\n" : "\n";
        s_pendingBlankLine = false;
        entry = LuaGetGlobal<CString>("worldNPCDialogText") + separator + entry;
    } else {
        s_pendingBlankLine = true;
    }
    LuaSetGlobal("worldNPCDialogText", entry.View());
    LuaCall("resizeDialog");
}

void AddReplyChoice(int32_t marker, const CString& line) {
    LuaTable choices = LuaTable::OpenGlobal("worldPlayerDialogChoices");
    choices.AppendTable().Set("marker", marker).Set("text", line.View());
    LuaCall("resizeDialog");
}

// Where the oldest entry of the box ends. A coloured entry may hold line breaks of its own and ends where the next
// coloured one begins; a plain one is a single line. Without either, the entry is all there is.
size_t EndOfOldestEntry(std::string_view text) {
    constexpr std::string_view MARKUP = "^0x";
    if (text.starts_with(MARKUP)) {
        if (const size_t next = text.find("\n^0x"); next != std::string_view::npos) return next + 1;
    }
    const size_t end = text.find('\n');
    return end == std::string_view::npos ? text.size() : end + 1;
}

}  // namespace

namespace {

constexpr const char* WORLD_TEXT = "worldMessageBoxText";
constexpr const char* WORLD_LENGTH = "worldMessageBoxLength";

// A box's text while lines go into it. The count says how many entries the text holds. A line may be marked up in
// colours of its own or not at all, and the menus may have changed the count, so the oldest entries go until there is
// room for the new one. The box holds hundreds of entries, so the old text is copied out of Lua once and its oldest
// entries are cut where they lie.
class BoxText {
public:
    BoxText(const char* textGlobal, const char* lengthGlobal) : m_textGlobal(textGlobal), m_lengthGlobal(lengthGlobal) {
        m_count = std::max(0, LuaGetGlobal<int32_t>(lengthGlobal));
        const LuaStackGuard guard;
        LuaPushGlobal(g_lua, textGlobal);
        m_text = LuaToText(g_lua, -1);
    }

    void Add(std::string_view line) {
        for (const int32_t limit = MessageBoxLimit(); m_count >= limit && m_start < m_text.size(); --m_count)
            m_start += EndOfOldestEntry(std::string_view(m_text).substr(m_start));
        if (m_start >= m_text.size()) {
            m_text.clear();
            m_start = 0;
            m_count = 0;
        } else if (m_start > m_text.size() / 2) {
            m_text.erase(0, std::exchange(m_start, 0));
        }
        if (!m_text.empty()) m_text += '\n';
        m_text += line;
        ++m_count;
    }

    void Store() const {
        LuaSetGlobal(m_textGlobal, std::string_view(m_text).substr(m_start));
        LuaSetGlobal(m_lengthGlobal, m_count);
    }

    const char* TextGlobal() const { return m_textGlobal; }

private:
    const char* m_textGlobal;
    const char* m_lengthGlobal;
    std::string m_text;
    size_t m_start = 0;  // where the entries that are kept begin
    int32_t m_count = 0;
};

// The world's message box while a batch gathers its lines.
int s_batchDepth = 0;
std::optional<BoxText> s_batched;

}  // namespace

void AppendToMessageBox(const char* textGlobal, const char* lengthGlobal, const CString& line) {
    if (s_batchDepth > 0 && std::string_view(textGlobal) == WORLD_TEXT) {
        if (!s_batched) s_batched.emplace(WORLD_TEXT, WORLD_LENGTH);
        s_batched->Add(line.View());
        return;
    }
    BoxText box(textGlobal, lengthGlobal);
    box.Add(line.View());
    box.Store();
}

MessageBoxBatch::MessageBoxBatch() { ++s_batchDepth; }

MessageBoxBatch::~MessageBoxBatch() {
    if (--s_batchDepth > 0 || !s_batched) return;
    s_batched->Store();
    s_batched.reset();
}

void ClearMessageBox() {
    s_batched.reset();
    LuaSetGlobal(WORLD_TEXT, "");
    LuaSetGlobal(WORLD_LENGTH, 0);
}

// The colour is opaque and written "^0xaarrggbb" in lower case; the text ends at its first nul, as a C text would.
// Every line of the message box is marked up twice, so this does without printf.
CString CScreenWorld::ApplyTextColor(uint32_t markupColor, const CString& text) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    const uint32_t color = markupColor | 0xFF000000u;
    const std::string_view shown(text.c_str());
    std::string markup;
    markup.reserve(shown.size() + 15);
    markup += "^0x";
    for (int shift = 28; shift >= 0; shift -= 4) markup += DIGITS[(color >> shift) & 0xF];
    markup += shown;
    markup += "^-";
    return CString(std::move(markup));
}

void CScreenWorld::DisplayText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor,
                               int32_t marker, int32_t dialogFlag, uint32_t, bool appendToDialog, int32_t category,
                               int32_t floatTargetId, bool floatAtTop, int32_t floatDuration) {
    if (Options().m_bDisableDisplayText) return;
    CZorGame& game = Game();

    if (IsCampaignMode()) {
        CGameArea* area = game.GetVisibleArea();
        if (!area) return;
        if (!text.IsEmpty() && (floatAtTop || floatTargetId != NO_OBJECT) && !m_panels.m_bDialogShown)
            FloatCampaignText(*this, *area, name, text, textColor, floatTargetId, floatAtTop, floatDuration);
        const bool toDialog = (m_panels.m_bDialogShown && appendToDialog) || category == CATEGORY_DIALOG ||
                              (Options().m_bDebugMode && category == CATEGORY_DEBUG);
        if (toDialog && g_OVK) g_OVK->DisplayDialogText(name, text, nameColor, textColor, marker, dialogFlag != 0);
        return;
    }

    if (!game.m_lifecycle.initialized) return;
    const CString coloredName = ApplyTextColor(nameColor, name);
    const CString coloredText = ApplyTextColor(textColor, text);
    CString line;
    if (!name.IsEmpty()) line = coloredName + ": ";
    if (!text.IsEmpty()) line += coloredText;

    if (marker != -1) {
        if (!line.IsEmpty()) AddReplyChoice(marker, line);
        return;
    }
    if (!line.IsEmpty()) {
        AppendToMessageBox(WORLD_TEXT, WORLD_LENGTH, line);
        if (m_panels.m_bDialogShown) ShowInDialog(name, coloredName, coloredText, text, appendToDialog);
    }
    LuaSetGlobal("chatboxScrollToBottom", 1);
}

void CScreenWorld::DisplayText(const CString& name, const CString& text, int32_t marker) {
    DisplayText(name, text, WHITE, WHITE, marker, 0, 0, false, 0, NO_OBJECT, false, DEFAULT_FLOAT_DURATION);
}

void CScreenWorld::DisplayColoredText(const CString& name, const CString& text, uint32_t nameColor,
                                      uint32_t textColor) {
    DisplayText(name, text, nameColor, textColor, -1, 0, 0, false, 0, NO_OBJECT, false, DEFAULT_FLOAT_DURATION);
}

void CScreenWorld::DisplayText(const CString& name, const CString& text, uint32_t nameColor, uint32_t textColor,
                               int32_t speakerId, uint8_t channel) {
    DisplayText(name, text, nameColor, textColor, -1, 0, 0, false, 0, speakerId, false, channel);
}

void CScreenWorld::DisplayTextDebug(const CString& name, const CString& text) {
    DisplayText(name, text, WHITE, WHITE, -1, 0, 0, false, CATEGORY_DEBUG, NO_OBJECT, false, DEFAULT_FLOAT_DURATION);
}

// The line is a value for the log's function: no quote, backslash or line break in it can change what runs.
void CScreenWorld::AddMessageToCombatLog(const CString& text) { LuaCall("addCombatLogLine", text.View()); }

void CScreenWorld::DisplayChatMessage(const CString& line) {
    AppendToMessageBox(WORLD_TEXT, WORLD_LENGTH, line);
    AppendToMessageBox("mpChatText", "mpChatLength", line);
    LuaCall("updateMPChatPreview", line.View());
    LuaSetGlobal("mpChatboxScrollToBottom", 1);
    LuaSetGlobal("chatboxScrollToBottom", 1);
    LuaCall("updateChatViewed");
}

void CScreenWorld::ClearChatMessages() {
    LuaSetGlobal("mpChatText", "");
    LuaSetGlobal("mpChatLength", 0);
    LuaTable::NewGlobal("mpChatTable");
}

// For the console, and for finding one's way about an area: "-1, -1" is the centre of the view.
void CScreenWorld::GenerateLocationMessage(int32_t x, int32_t y) {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    if (x == -1 && y == -1) {
        const CZorbelin& view = area->GetView();
        const CRect& rect = view.m_rectView;
        x = view.m_ptViewPos.x + (rect.left + rect.right) / 2;
        y = view.m_ptViewPos.y + (rect.top + rect.bottom) / 2 +
            static_cast<int32_t>(DrawTransformToScreenH(LOCATION_DROP));
    }
    const CString text = FormatString("%s: x=%d, y=%d", area->m_resRef.GetResRefStr().c_str(), x, y);
    auto message = std::make_unique<CFloatMessage>(text, CPoint{x, y}, NO_OBJECT, LOCATION_COLOR,
                                                   CFloatMessage::AS_AREA_TEXT, FloatType::Normal);
    area->AddToFloaterList(std::move(message), true, true);
}
