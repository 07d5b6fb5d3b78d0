#include "app/program.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>

#include "app/automation.h"
#include "app/command_line.h"
#include "app/platform.h"
#include "app/steam.h"
#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "lua/console.h"
#include "video/vid_mode.h"

namespace {

// A box waits for a click, so there must be somebody to give one.
void ShowErrorBox(const CString& title, const CString& text, bool automated) {
    const CString driver = SDL_GetCurrentVideoDriver();
    if (driver.IsEmpty() || driver == "offscreen" || driver == "dummy" || automated) return;
    const CVidMode* video = CVidMode::Current();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), video ? video->GetWindow() : nullptr);
}

// The failed code cannot go on and its objects cannot be trusted, so the process ends without destroying them.
[[noreturn]] void EndAfterAssertion(const Assertion& failed, bool showBox) {
    const CString report = FormatString("ASSERTION FAILED!\nFile: %s\nLine: %d\nExpression: %s\nMessage: %s",
                                        failed.file, failed.line, failed.expression, failed.message);
    showBox ? ShowMessageBox("Assert", report) : Log("%s", report.c_str());
    if (g_pTavoshMivrel) {
        g_pTavoshMivrel->GetSteam().WriteMiniDump();
        g_pTavoshMivrel->ShutDown(failed.line, failed.file, failed.expression);
        SaveOptionFileIfChanged();
    }
    std::_Exit(EXIT_FAILURE);
}

bool StartSdl() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        Log("Unable to initialize SDL: %s", SDL_GetError());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) Log("SDL has no audio: %s", SDL_GetError());
    return true;
}

// The writable folder is named after the game, which only the installation can tell.
bool OpenFolders(const ProgramSettings& settings) {
    SetInstallRoot(settings.installFolder.IsEmpty() ? CPlatform::GetDataFolder() : settings.installFolder);
    LoadEngineSettings();

    const auto home = settings.homeFolder.IsEmpty() ? CPlatform::GetWritableFolder(g_gameName) : settings.homeFolder;
    if (!home) {
        Log("HOME is not set, so there is no folder for options and saved games");
        return false;
    }
    SetHomeRoot(*home);
    return CPlatform::MakeDir(*home);
}

void IgnoreTouchEvents() {
    for (const SDL_EventType type : {SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION, SDL_MULTIGESTURE}) {
        SDL_EventState(type, SDL_IGNORE);
    }
}

}  // namespace

std::unique_ptr<Program> Program::Start(const ProgramSettings& settings) {
    const CommandLine commandLine = CommandLine::Parse(settings.arguments);
    std::unique_ptr<Program> program(new Program(commandLine));

    // A peer that has gone is an error to handle, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    if (!StartSdl()) return nullptr;
    bootstrapLua();
    if (!OpenFolders(settings)) return nullptr;
    LoadOptionFile();
    if (!program->StartApplication(commandLine)) return nullptr;
    return program;
}

Program::Program(const CommandLine& commandLine)
    : m_outerMessageBoxSink(
          SetMessageBoxSink([automated = commandLine.automation](const CString& title, const CString& text) {
              ShowErrorBox(title, text, automated);
          })),
      m_outerAssertionHandler(SetAssertionHandler(
          [showBox = !commandLine.exitOnError](const Assertion& failed) { EndAfterAssertion(failed, showBox); })) {}

bool Program::StartApplication(const CommandLine& commandLine) {
    m_application = std::make_unique<CTavoshMivrel>(commandLine);
    if (!m_application->Init()) return false;

    if (commandLine.automation) enableCucumberSupport();
    CLUAConsole::LuaInit();
    m_consoleOpen = true;
    if (!LuaCall("onInitComplete")) Log("Error calling onInitComplete()");
    if (!m_application->IsTouchUI()) IgnoreTouchEvents();
    return true;
}

Program::~Program() {
    if (m_consoleOpen) CLUAConsole::LuaUninit();
    m_application.reset();
    shutdownLua();
    SDL_Quit();
    SetAssertionHandler(std::move(m_outerAssertionHandler));
    SetMessageBoxSink(std::move(m_outerMessageBoxSink));
}
