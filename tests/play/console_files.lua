-- Lua typed into the console reads the game's own files, as a modder's lines do: it runs a file of the player's
-- folder, loads one and a line of text, and reads a text file whole and line by line; a file outside the game's two
-- folders and a compiled chunk are refused, and the game goes on. The engine's objects answer a wrong argument or a
-- wrong value for a variable with an error that names it, keep a value of the script's own, give the clock's names for
-- the times of day and are not swapped for an object of another kind. A line that fails says why in the log and stays
-- in the console, which Shift opens cleared.
-- display
-- start: --set "Game Options" "Cheats" 1

local cheat_console = require "cheat_console"
local log = require "log"
local play = require "play"
local quest = require "quest"

local run = cheat_console.run

local DUSK_HOUR = 21
local MSEC_PER_HOUR = 4500 -- the game's ticks in an hour

local function write(name, text) assert(io.open(play.home(name), "w")):write(text):close() end

write("fr_words.lua", 'frWordsRun = (frWordsRun or 0) + 1\nreturn "from the file"\n')
write("fr_lines.txt", "first\nsecond\nthird\n")

quest.begin()

run('dofile("home:/fr_words.lua")')
play.equal(_G.frWordsRun, 1, "the runs of the file")
run('frLoaded = loadfile("home:/fr_words.lua")()')
play.equal(_G.frLoaded, "from the file", "what the loaded file gave")
play.equal(_G.frWordsRun, 2, "the runs of the file once loaded")
run('frChunk = load("return 6 * 7")()')
play.equal(_G.frChunk, 42, "what the loaded line gave")

run('frLines = 0 for line in io.lines("home:/fr_lines.txt") do frLines = frLines + 1 end')
play.equal(_G.frLines, 3, "the lines read")
run('local file = io.open("home:/fr_lines.txt") frText = file:read("*a") file:close()')
play.equal(_G.frText, "first\nsecond\nthird\n", "the file read whole")

-- Outside the folders, and up out of them, there is no file; a compiled chunk does not load.
run('frOutside, frWhy = io.open("/etc/hostname")')
play.equal(_G.frOutside, nil, "a file outside the game's folders")
play.check((_G.frWhy or ""):find("not a file of the game's", 1, true), "the reason is " .. tostring(_G.frWhy))
run('frUp = io.open("home:/../../fr_lines.txt")')
play.equal(_G.frUp, nil, "a file up out of the player's folder")
run('frCompiled, frCompiledWhy = load(string.dump(function() return 1 end))')
play.equal(_G.frCompiled, nil, "a compiled chunk")
run('frRefused = pcall(dofile, "/etc/hostname")')
play.equal(_G.frRefused, false, "running a file outside the game's folders")

-- The engine's objects.
run('frOk, frWhy = pcall(game.SetFormation, game, "wide")')
play.equal(_G.frOk, false, "a call with a wrong argument")
play.check((_G.frWhy or ""):find("error in function 'SetFormation'.\n     argument #2 is 'string'; 'number' expected.", 1, true),
    "the call's error is " .. tostring(_G.frWhy))
run('frSetOk, frSetWhy = pcall(function() game:GetOptions().m_scrollSpeed = "fast" end)')
play.equal(_G.frSetOk, false, "a wrong value for a variable")
play.check((_G.frSetWhy or ""):find("value is 'string'; 'number' expected.", 1, true),
    "the assignment's error is " .. tostring(_G.frSetWhy))
run('game:GetOptions().m_scrollSpeed = 33 frSpeed = game:GetOptions().m_scrollSpeed')
play.equal(_G.frSpeed, 33, "the variable once set")
run('game.frNote = "kept here" frNoteBack = game.frNote')
play.equal(_G.frNoteBack, "kept here", "the script's own value in the game")
-- The clock's own names for the times of day; the clock goes on to the next dusk.
run('frDusk = timer.TIME_DUSK')
run('timer:AdvanceCurrentTime(frDusk)')
run('frHour = timer:GetCurrentHour()')
play.equal(_G.frDusk, DUSK_HOUR * MSEC_PER_HOUR, "the clock's dusk")
play.equal(_G.frHour, DUSK_HOUR, "the hour once the clock has gone on to dusk")
-- The engine's own objects are not to be swapped for another kind.
run('frSwapOk, frSwapWhy = pcall(function() g_pTavoshMivrel = game end)')
play.equal(_G.frSwapOk, false, "the application swapped for the game")
play.check((_G.frSwapWhy or ""):find("'CTavoshMivrel' expected", 1, true), "the swap's error is " .. tostring(_G.frSwapWhy))
play.check(g_pTavoshMivrel ~= game, "the application is the game")

-- A line that fails stops there, says why in the log, and stays in the console to be mended.
local FAILING = 'frBefore = 1 game:SetFormation("wide") frAfter = 1'
run(FAILING)
play.equal(_G.frBefore, 1, "the failing line's start")
play.equal(_G.frAfter, nil, "the failing line's end")
play.check(log.said("argument #2 is 'string'; 'number' expected."), "the log does not tell why the line failed")
play.equal(_G.luaEdit, FAILING, "the console's line after it failed")
run('frAfter = 2', true)
play.equal(_G.frAfter, 2, "the next line")

local before = timer:GetCurrentTime()
play.waitFor("the world to go on", function() return timer:GetCurrentTime() > before + 30 end, 600)
play.quit()
