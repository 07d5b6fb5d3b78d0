-- The console's commands for looking at the game's data in place, typed as a player types them: Control and Space
-- open the console when cheats are on, each line runs on Return. The pond's water shows through its alpha, rain
-- falls, a sound plays under the pointer, a line said to the session's players finds that there is no session and
-- stays in the console's line, which the next opening clears; the well's glow starts at the view's centre, the game's
-- animations begin to show one after another, and a movie that the game lacks is asked for and the world goes on.
-- display
-- start: --set "Game Options" "Cheats" 1

local cheat_console = require "cheat_console"
local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"

local POND = {x = 850, y = 600} -- a screen point on the village's pond, in the view that the game starts with

local open, run = cheat_console.open, cheat_console.run

-- A line that ran as Lua to its end: the log shows it, and the console's line is empty again.
local function runs(line, afresh)
    run(line, afresh)
    play.check(log.said(line), "the log does not show the line " .. line)
    play.equal(_G.luaEdit, "", "what is left in the console's line after " .. line)
end

-- The water's colour summed over a small square of the pond.
local function water() return (display.light({x = POND.x, y = POND.y, width = 8, height = 8})) end

quest.begin()
display.send("mousemove %d %d", POND.x, POND.y - 80)
open()
display.keep("console_open")
display.send("key Escape")
play.waitFor("the console to close", function() return not Zorbelin_IsMenuOnStack("cheatConsole") end, 60)

-- The water is drawn over the pond's bed with the alpha: none leaves the bed, the most covers it.
run("C:SetWaterAlpha(0)")
local bed = water()
run("C:SetWaterAlpha(300)")
local covered = water()
display.keep("console_water")
play.check(bed ~= covered, "the water looks the same at both alphas")
run("C:SetWaterAlpha(128)")

run("C:SetWeather(1)")
play.frames(60)
display.keep("console_rain")
run("C:SetWeather(0)")
run('C:PlaySound("GRUFFA")')
-- Under the pointer, in the area that the game began in: it is heard there from the first.
play.waitFor("the sound under the pointer", function() return play.hears("GRUFFA") end, 60)
-- A line that begins with the chat's mark is said to the session's players, and a game of one machine has none.
run("> Is anyone out there?")
play.waitFor("the word that nobody hears", function() return log.said("You are not connected to multiplayer.") end, 60)
-- The chat's line stays in the console, so the next line is typed into a console opened afresh.
runs('C:CreateVEFVidCell("SPWELL")', true)
play.frames(30)
display.keep("console_glow")
runs("C:DisplayAllBAMFiles()")
play.frames(30)
display.keep("console_animations")

local before = timer:GetCurrentTime()
runs('C:PlayMovie("NOSUCH")')
play.waitFor("the world to go on", function() return timer:GetCurrentTime() > before + 60 end, 600)
display.keep("console_movie")
play.quit()
