// What a player's writable folder holds on the sample's first start: a saved game in the village, with the party
// that character creation would otherwise make, and options for a modest machine. The engine itself writes both, in
// a run of its own on the installation that has just been made.
#include "generator/first_start.h"

#include "generator/creatures.h"

#include <cstdlib>

#include "app/program.h"
#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "foundation/options.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr const char* VILLAGE = "HAMLET";
constexpr const char* SAVE_NAME = "000000001-Alder Ford";
constexpr uint32_t MORNING = 8 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
constexpr int32_t SIGHT = 448;  // pixels
// What the party brings to the village's stores.
constexpr uint32_t PURSE = 600;

// No window, no sound: the run only writes files.
void RunWithoutDevices() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
}

// The party stands in the village where its people first appear.
bool GatherParty(CGameArea& village) {
    for (const Resident& member : PartyMembers()) {
        CGameSprite* creature = CGameSprite::Create(CResRef(member.file), {.m_startPoint = member.where},
                                                    static_cast<int16_t>(member.facing));
        if (!creature) continue;
        for (size_t i = 0; i < member.quickSpells.size() && i < creature->m_quickButtons.quickSpells.size(); ++i)
            creature->InitQuickSpellData(CResRef(member.quickSpells[i]), creature->m_quickButtons.quickSpells[i]);
        creature->AddToArea(&village, member.where, 0, creature->GetStartingList());
        Game().AddCharacterToParty(creature->GetId(), -1);
    }
    village.SortLists();
    if (Game().GetNumCharacters() == 0) return false;
    Game().SetProtagonist(Game().GetCharacterId(0));
    // Chosen as a whole, so that the action bar has the party's orders from the first look.
    Game().SelectAll(false);
    return true;
}

// The save's screenshot is taken of the view: it shows the party, as the game will when it goes on.
void LookAtParty(CGameArea& village) {
    const CGameSprite* leader = FindObject<CGameSprite>(Game().GetCharacterId(0));
    if (!leader) return;
    // As far as they see from where they stand.
    village.GetVisibility().SetRegionExplored(leader->GetPos(), SIGHT, false);
    CZorbelin& view = village.GetView();
    const CSize size = view.m_rectView.Size();
    view.SetViewPosition(leader->GetPos().x - size.cx / 2, leader->GetPos().y - size.cy / 2);
}

bool SaveFirstGame() {
    CZorGame& game = Game();
    game.NewGame(false, false);
    CGameArea* village = game.LoadArea(VILLAGE);
    if (!village || !GatherParty(*village)) {
        Log("The village has no party to save");
        return false;
    }
    game.SetVisibleArea(village->m_id);
    LookAtParty(*village);
    game.m_worldTime.m_gameTime = MORNING;
    // The story is in its first chapter, which the dreams wait for.
    game.GetVariables().SetKeyValue(CZorGame::CHAPTER_GLOBAL, 1);
    game.m_party.gold = PURSE;
    game.m_lifecycle.initialized = true;

    game.m_lifecycle.saveName = SAVE_NAME;
    if (!game.SaveGame(false, false, false, false)) return false;
    game.FinishPendingSave();
    return true;
}

}  // namespace

bool MakeFirstStart(std::string_view installation, bool withSavedGame) {
    RunWithoutDevices();
    const CString home = JoinPath(installation, FIRST_START_FOLDER);
    std::unique_ptr<Program> program =
        Program::Start({{"--set", "Program Options", "Maximum Frame Rate", "30"}, CString(installation), home});
    if (!program) return false;
    program->Application().StartEngines();
    if (withSavedGame && !SaveFirstGame()) return false;
    // The options are written as the program ends.
    TQWritePrivateProfileString("Program Options", "Maximum Frame Rate", "30");
    program.reset();
    return true;
}
