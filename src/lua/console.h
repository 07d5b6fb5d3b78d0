// The debug console: its commands are the members of the object in the Lua global `C`, which a line typed into the
// console, "luaAuto.cfg" or any script calls. They act on the running game (the visible area, the party, whatever is
// under the pointer) and tell what they did as debug lines in the world screen's message log. A console holds nothing
// of its own, so any number of them behave as one. Opening the console opens the bindings.
#pragma once

#include <cstdint>

#include "foundation/string.h"
#include "lua/binder.h"

class CLUAConsole {
public:
    // Opens the binding module, makes `C`, and runs the installation's "luaAuto.cfg" if there is one.
    static void LuaInit();
    // Runs "luaAutoS.cfg", and gives Lua's status.
    static int LuaUninit();

    // A party position chooses the member in that portrait, -1 the object under the pointer, and anything else
    // nobody.
    static constexpr int32_t UNDER_POINTER = -1;

    // ---- Text, variables and the console's own switches (console.cpp)

    void DisplayText(const CString& text);
    // The scope is "GLOBAL", "LOCALS" (of the creature under the pointer) or the name of a loaded area.
    void SetGlobal(const CString& name, const CString& scope, int32_t value);
    void GetGlobal(const CString& name, const CString& scope);
    // Every text from the string tables shows its number while this is on.
    void StrrefOn();
    void StrrefOff();
    void EnableCheatKeys(int32_t on);
    // The dialogue answers its choices from this table of reply numbers while the developer mode is on.
    void PickDialog(LuaValue replies);
    // Runs a Lua file; a failure is ignored.
    void Exec(const CString& path);
    // Taken and ignored.
    void LogSet(const CString& unused);
    void LogMessages(int32_t unused);

    // ---- The party and the world (console_world.cpp)

    void MoveToArea(const CString& area);
    void SetCurrentXP(uint32_t xp);
    void CreateEngine(int32_t kind);
    void StartStore(const CString& store);
    // At the centre of the view, on the nearest open cell.
    void CreateCreature(const CString& name);
    // Into the first free pack slot of the first member, in portrait order, that has one: of every member with -1,
    // else only of that one. A usage of 0 is the ability's full charges.
    void CreateItem(const CString& name, uint16_t first, uint16_t second, uint16_t third, int32_t position);
    void AddSpell(const CString& spell, int32_t position);
    void AddGold(uint32_t gold);
    void ExploreArea();
    void AdvanceRealTime(uint32_t ticks);

    // ---- Sights and sounds (console_presentation.cpp)

    // 0 none, 1 rain, 2 snow.
    void SetWeather(uint8_t weather);
    void PlaySound(const CString& name, int16_t volume, uint32_t frequency);
    void SetWaterAlpha(uint32_t alpha);
    void CreateVEFVidCell(const CString& name);
    // One effect that shows every animation of the game in turn.
    void DisplayAllBAMFiles();
    void PlayMovie(const CString& movie);

    // ---- Scripts and data (console_scripts.cpp)

    // The scripts of the creature, or with nobody chosen of the visible area, as source text into the folder.
    void WriteScript(const CString& folder, int32_t position);
    // Script actions, queued on the chosen object or else on the visible area's script; nothing runs unless all of
    // the text compiles.
    void Eval(const CString& actions, int32_t position);
    // Every dialogue file through the loader, with the object under the pointer taking part.
    void TestAllDialog();
    void WorkshopUpload(const CString& name, const CString& folder);
    void ResetAchievements();
};

// The console's feedback: a line in the message log, without a speaker.
void ConsoleLine(const CString& text);
// "Error File NAME does not exist", when there is no resource of that name and type.
bool ConsoleResourceExists(const CString& name, int type);
// The id that a party position chooses; NO_OBJECT for nobody.
int32_t ConsoleTarget(int32_t position);
