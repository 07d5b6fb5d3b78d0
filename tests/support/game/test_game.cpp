#include "support/game/test_game.h"

#include <SDL_events.h>

#include <filesystem>

#include "foundation/random.h"
#include "screens/front/start_screen.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"

void TestGame::SetEngineMode(int mode) { AddFile("engine.lua", FormatString("engine_mode = %d", mode).View()); }

void TestGame::SetOption(std::string_view section, std::string_view key, std::string_view value) {
    m_options.insert(m_options.end(), {"--set", section, key, value});
}

CTavoshMivrel& TestGame::Start(std::vector<CString> arguments) {
    Stop();
    Write();
    return StartIn(InstallFolder(), std::move(arguments));
}

CTavoshMivrel& TestGame::StartIn(const CString& installFolder, std::vector<CString> arguments) {
    Stop();
    SeedRandom(1);
    arguments.insert(arguments.begin(), m_options.begin(), m_options.end());
    m_program = Program::Start({std::move(arguments), installFolder, HomeFolder()});
    ENGINE_ASSERT(m_program, "the program did not start");
    App().StartEngines();
    return App();
}

void TestGame::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        App().RunFrame();
        App().WaitForNextFrame();
    }
}

void TestGame::Post(SDL_Event event) { ENGINE_ASSERT(SDL_PushEvent(&event) == 1); }

void TestGame::MoveMouse(CPoint point) const {
    const CPoint at = App().GetVideoMode()->uiToScreen(point.x, point.y);
    Post({.motion = {.type = SDL_MOUSEMOTION, .x = at.x, .y = at.y}});
}

void TestGame::Click(CPoint point, uint8_t button, uint8_t clicks) const {
    MoveMouse(point);
    const CPoint at = App().GetVideoMode()->uiToScreen(point.x, point.y);
    for (const uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        const uint8_t state = type == SDL_MOUSEBUTTONDOWN;
        Post({.button = {.type = type, .button = button, .state = state, .clicks = clicks, .x = at.x, .y = at.y}});
    }
}

void TestGame::PressKey(int32_t key, uint16_t modifiers) {
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        Post({.key = {.type = type, .state = type == SDL_KEYDOWN, .keysym = {.sym = key, .mod = modifiers}}});
    }
}

bool TestGame::ContinueSavedGame(const CString& installFolder) {
    std::filesystem::copy(std::filesystem::path(installFolder.c_str()) / "first_start", HomeFolder().c_str(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    StartIn(installFolder);
    return StepUntil([] { return uiIsMenuOnStack("START"); }) && App().GetEngineStart()->OnContinueGame() &&
           StepUntil([&] { return App().IsActive(Screen::World) && Game().GetVisibleArea(); });
}
