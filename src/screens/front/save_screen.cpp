#include "screens/front/save_screen.h"

#include <charconv>

#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "net/transport/network.h"
#include "screens/front/front_screen.h"
#include "screens/front/load_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/save_slot.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* MENU = "SAVE";
constexpr uint32_t STRREF_BAD_NAME = 0xF0033D;
constexpr uint32_t STRREF_NO_OVERWRITE = 0xF00745;
constexpr uint32_t STRREF_SAVED = 0xF0049A;
constexpr uint32_t STRREF_PLAYED_TIME = 0xF0073A;
constexpr uint32_t STRREF_CHAPTER = 0xF004C1;
constexpr uint32_t STRREF_DEFAULT_NAME_TIME = 0xF004A5;
constexpr uint32_t COLOR_SAVED = 0xCFF3F;
constexpr int32_t SAVED_TEXT_DURATION = 52;

// Neither a folder's name nor the menus may hold them.
constexpr std::string_view REFUSED_CHARACTERS = ".?:<>|*/\\\"";
constexpr std::string_view DROPPED_CHARACTERS = "\n?.:|*/\\\"<>";

void PopupInfo(uint32_t strref) { LuaCall("popupInfo", CTavoshEngine::FetchString(strref)); }

// The number in front of a folder's name: its digits, and whether a "-" follows them.
std::pair<std::string_view, bool> LeadingNumber(std::string_view name) {
    const size_t digits = std::min(name.find_first_not_of("0123456789"), name.size());
    return {name.substr(0, digits), digits < name.size() && name[digits] == '-'};
}

// Too many digits count as the highest number there is: read as they come, they would wrap, and the next save would
// take a number below the folder's, or a negative one.
int32_t NumberOf(std::string_view digits) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc::result_out_of_range) return INT32_MAX;
    return static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
}

// The number of a new folder, one above the highest; past the last int it keeps counting: wrapped, the new save would
// take a negative number and sort before every other.
CString NextNumber(int32_t highest) { return FormatString("%09lld", static_cast<long long>(highest) + 1); }

CGameSprite* Protagonist() { return FindObject<CGameSprite>(Game().GetProtagonist()); }

// A story moment after which an old save is not to be overwritten.
bool OverwriteForbidden() {
    CGameSprite* protagonist = Protagonist();
    if (!protagonist) return false;
    const CVariable* lady = protagonist->GetVariableReference("GLOBAL", "Lady");
    const CVariable* visited = protagonist->GetVariableReference("GLOBAL", "AR1900_Visited");
    return lady && visited && lady->m_nValue >= 50 && visited->m_nValue == 1;
}

CString ChapterTitle(int32_t chapter) {
    if (Game().m_campaign.m_bonusCampaign)
        return FormatString("%s %d", CTavoshEngine::FetchString(STRREF_CHAPTER).c_str(), chapter);
    constexpr int16_t GOOD_POWER_REPUTATION = 10;
    const ChapterReader reader{CAIObjectType::R_HUMAN, CAIObjectType::C_FIGHTER, GOOD_POWER_REPUTATION};
    const ChapterText text = Rules().GetChapterText(CResRef(FormatString("CHPTXT%d", chapter)), reader);
    return text.pages.empty() ? CString() : CTavoshEngine::FetchString(text.pages.front());
}

void DescribeCurrentGame(LuaTable& saves, const CGameSprite& protagonist) {
    const uint32_t played = GameTime() - protagonist.m_stats.m_joinPartyTime;
    const int32_t chapter = Game().GetVariables().PeekValue(CZorGame::CHAPTER_GLOBAL, 0);
    saves.NewTable("currentGameInfo")
        .Set("chapter", ChapterTitle(chapter))
        .Set("time", CTimerWorld::GetCurrentTimeString2(played, STRREF_PLAYED_TIME));
}

}  // namespace

CScreenSave::CScreenSave() { SetupFullKeyboardInput(m_aVirtualKeys.data(), FULL_KEYBOARD_KEYS); }

int32_t CScreenSave::StartSave(int32_t mode) {
    m_nEngineState = mode;
    RefreshGameSlots();
    return m_nTopGameSlot = m_slots.LastTop();
}

void CScreenSave::RefreshGameSlots() {
    CZorGame& game = Game();
    const bool expansion = game.m_campaign.m_bExpansionPack;
    const CStringList shown = game.GetSaveGames(false, false, 0, !expansion, expansion, false);
    const CStringList others = game.GetSaveGames(false, false, 0, expansion, !expansion, false);

    m_nMaxSlotNumber = 0;
    for (const CString& name : others) {
        const auto [digits, dashed] = LeadingNumber(name);
        if (name != "default" && !digits.empty()) m_nMaxSlotNumber = std::max(m_nMaxSlotNumber, NumberOf(digits));
    }
    CGameSprite* protagonist = Protagonist();
    m_slots.Refresh(shown, game.GetDirSaveRoot(0), false, [&](LuaTable& saves) {
        if (protagonist) DescribeCurrentGame(saves, *protagonist);
    });
    for (int index = 0; index < m_slots.Count(); ++index) {
        const auto [digits, dashed] = LeadingNumber(m_slots.At(index)->m_slotName);
        if (!digits.empty()) m_nMaxSlotNumber = std::max(m_nMaxSlotNumber, NumberOf(digits));
    }
    if (protagonist) {
        protagonist->UpdateLuaStats();
        LuaSetGlobal("currentID", protagonist->GetId());
        m_nMaxSlotNumber = std::max<int32_t>(CZorGame::SAVESLOT_NUMBER, m_nMaxSlotNumber);
        m_slots.AddBlank();
    }
    m_nNumGameSlots = m_slots.Count();
    m_nTopGameSlot = m_slots.ClampTop(m_nTopGameSlot);
}

bool CScreenSave::SaveGame(int32_t index, const CString& name) {
    if (name.View().find_first_of(REFUSED_CHARACTERS) != std::string_view::npos) {
        PopupInfo(STRREF_BAD_NAME);
        return false;
    }
    const CSaveGameSlot* slot = m_slots.At(index);
    if (!slot) return false;

    CString number;
    CString replaced;
    if (!slot->m_fileName.IsEmpty()) {
        if (OverwriteForbidden()) {
            PopupInfo(STRREF_NO_OVERWRITE);
            return false;
        }
        const auto [digits, dashed] = LeadingNumber(slot->m_fileName);
        number = dashed ? CString(digits) : NextNumber(m_nMaxSlotNumber);
        replaced = slot->m_fileName;
    } else {
        number = m_nMaxSlotNumber < 0 ? FormatString("%09d", CZorGame::SAVESLOT_NUMBER) : NextNumber(m_nMaxSlotNumber);
    }

    CZorGame& game = Game();
    const CString folder = CString(Trimmed((number + "-" + name).View()));
    game.m_lifecycle.saveName = folder;
    // The old save stays until the new one is whole; a save under the same name replaces it in one step.
    if (!game.SaveGame(true, false, true, false)) {
        PopupInfo(CZorGame::STRREF_CANNOT_SAVE_NOW);
        RefreshGameSlots();
        return false;
    }
    if (!replaced.IsEmpty() && replaced != folder) game.DeleteSaveGame(replaced);

    CTavoshMivrel& app = *g_pTavoshMivrel;
    switch (m_nEngineState) {
        case MODE_QUIT: m_bQuitAfterSave = true; break;
        case MODE_THEN_LOAD:
            // The pictures belong to the save of this game, which goes now.
            game.FinishPendingSave();
            // The load screen's list takes the place of this one in the menus, so this one goes first.
            StopSave();
            if (CScreenLoad* load = app.GetEngineLoad()) {
                load->StartLoad(InSession() ? CScreenLoad::MODE_IN_SESSION : CScreenLoad::MODE_IN_GAME);
                SelectEngine(load);
            }
            game.DestroyGame(true, false);
            break;
        case MODE_BACK_TO_WORLD:
            SelectEngine(app.GetEngineWorld());
            WorldScreen().DisplayText("", FetchString(STRREF_SAVED), 0, COLOR_SAVED, -1, 0, 0, false, 0, NO_OBJECT,
                                      false, SAVED_TEXT_DURATION);
            break;
        default: break;
    }
    if (m_nEngineState == MODE_BACK_TO_WORLD) {
        StopSave();
    } else if (m_nEngineState != MODE_THEN_LOAD) {
        // The screen stays, and its list shows the save just made.
        RefreshGameSlots();
        uiKillCapture();
    }
    return true;
}

void CScreenSave::DeleteGame(int32_t index) {
    const CSaveGameSlot* slot = m_slots.At(index);
    if (!slot || slot->m_fileName.IsEmpty()) return;
    Game().DeleteSaveGame(slot->m_fileName);
    RefreshGameSlots();
}

void CScreenSave::SetDefaultSaveName() {
    const CGameArea* area = Game().GetVisibleArea();
    const CGameSprite* protagonist = Protagonist();
    if (!area || !protagonist) return;
    const uint32_t strref = Rules().Table(CRuleTables::MAP_NAMES).GetAtLong("STRING", area->m_resRef.View());
    const uint32_t played = GameTime() - protagonist->m_stats.m_joinPartyTime + CTimerWorld::TIMESCALE_MSEC_PER_DAY2;
    const CString text = FormatString("%s - %s", FetchString(strref).c_str(),
                                      CTimerWorld::GetCurrentTimeString(played, STRREF_DEFAULT_NAME_TIME).c_str());
    CString name;
    for (const char c : text.View()) {
        if (DROPPED_CHARACTERS.find(c) == std::string_view::npos) name += c;
    }
    LuaSetGlobal("defaultSaveName", name);
}

void CScreenSave::OnMainCancelButtonClick() {
    const bool leaves =
        m_nEngineState == MODE_BACK_TO_WORLD || m_nEngineState == MODE_QUIT || m_nEngineState == MODE_THEN_LOAD;
    if (leaves) {
        if (CTavoshEngine* options = g_pTavoshMivrel->GetScreen(Screen::Options)) SelectEngine(options);
        StopSave();
    } else {
        RefreshGameSlots();
        uiKillCapture();
    }
}

void CScreenSave::FreeGameSlots() {
    m_slots.Free();
    m_nNumGameSlots = 0;
}

void CScreenSave::StopSave() {
    FreeGameSlots();
    uiKillCapture();
}

void CScreenSave::EnableMainPanel(bool) { PlayGUISound(CResRef(RESREF_SOUND_WINDOWCLOSE)); }

bool CScreenSave::IsDeleteButtonClickable(int row) const {
    const CSaveGameSlot* slot = m_slots.At(m_nTopGameSlot + row);
    return slot && !slot->m_fileName.IsEmpty();
}

bool CScreenSave::DrawScreenShot(int index, const CRect& rect, const CRect& clip) const {
    const CSaveGameSlot* slot = m_slots.At(index);
    if (!slot || slot->m_fileName.IsEmpty()) return false;
    if (!m_slots.DrawScreenShot(index, rect, clip)) CVidBitmap(CResRef("TAVOSH")).RenderScaled(rect, clip);
    return true;
}

bool CScreenSave::DrawPortrait(int portrait, int index, const CRect& rect, const CRect& clip) const {
    return m_slots.DrawPortrait(portrait, index, rect, clip);
}

void CScreenSave::EngineActivated() {
    UpdateCursorShape(0);
    m_bQuitAfterSave = false;
    if (!IsSessionClient()) {
        CScreenWorld& world = WorldScreen();
        m_bPausedBefore = world.m_pause.m_bPaused;
        if (!m_bPausedBefore) world.TogglePauseGame(false, true, 0, false, IsSessionHost());
    }
    uiPush(MENU);
}

void CScreenSave::EngineDeactivated() {
    if (Game().GetVisibleArea() && !IsSessionClient() && !m_bPausedBefore && WorldScreen().m_pause.m_bPaused) {
        WorldScreen().TogglePauseGame(false, true, 0, false, false);
    }
    uiKillCapture();
    uiPop(MENU);
}

void CScreenSave::TimerAsynchronousUpdate() {
    WorldScreen().AsynchronousUpdate(false);
    UpdateCursorShape(0);
    g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
}

void CScreenSave::TimerSynchronousUpdate() {
    Game().SynchronousUpdate();
    DrawDimmedWorld();
}
