-- Lua typed into the console reads the game's own files, as a modder's lines do: it runs a file of the player's
-- folder, loads one and a line of text, and reads a text file whole and line by line; a file outside the game's two
-- folders and a compiled chunk are refused, and the game goes on.
-- display
-- start: --set "Game Options" "Cheats" 1

local cheat_console = require "cheat_console"
local play = require "play"
local quest = require "quest"

local run = cheat_console.run

local function write(name, text) assert(io.open(play.home(name), "w")):write(text):close() end

write("fr_words.lua", 'frWordsRun = (frWordsRun or 0) + 1\nreturn "from the file"\n')
write("fr_lines.txt", "first\nsecond\nthird\n")

quest.begin()

run('dofile("home:/fr_words.lua")')
play.equal(frWordsRun, 1, "the runs of the file")
run('frLoaded = loadfile("home:/fr_words.lua")()')
play.equal(frLoaded, "from the file", "what the loaded file gave")
play.equal(frWordsRun, 2, "the runs of the file once loaded")
run('frChunk = load("return 6 * 7")()')
play.equal(frChunk, 42, "what the loaded line gave")

run('frLines = 0 for line in io.lines("home:/fr_lines.txt") do frLines = frLines + 1 end')
play.equal(frLines, 3, "the lines read")
run('local file = io.open("home:/fr_lines.txt") frText = file:read("*a") file:close()')
play.equal(frText, "first\nsecond\nthird\n", "the file read whole")

-- Outside the folders, and up out of them, there is no file; a compiled chunk does not load.
run('frOutside, frWhy = io.open("/etc/hostname")')
play.equal(frOutside, nil, "a file outside the game's folders")
play.check((frWhy or ""):find("not a file of the game's", 1, true), "the reason is " .. tostring(frWhy))
run('frUp = io.open("home:/../../fr_lines.txt")')
play.equal(frUp, nil, "a file up out of the player's folder")
run('frCompiled, frCompiledWhy = load(string.dump(function() return 1 end))')
play.equal(frCompiled, nil, "a compiled chunk")
run('frRefused = pcall(dofile, "/etc/hostname")')
play.equal(frRefused, false, "running a file outside the game's folders")

local before = timer:GetCurrentTime()
play.waitFor("the world to go on", function() return timer:GetCurrentTime() > before + 30 end, 600)
play.quit()
