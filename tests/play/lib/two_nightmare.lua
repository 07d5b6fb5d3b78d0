-- For the play test of nightmare mode in a session: the game's panel of options, opened from the title or from the
-- world, and its nightmare box.

local display = require "display"
local menus = require "menus"
local play = require "play"
local together = require "together"

local two_nightmare = {}

-- What every player's log says once the host has moved the difficulty to the hardest level beneath nightmare mode.
two_nightmare.HARDEST_BENEATH = "Difficulty: Merciless"

-- The game's options from the title, or from the world by its escape menu.
function two_nightmare.openOptions()
    if Zorbelin_GetCurrentScreenName() == "START" then
        menus.click("startOptions")
    else
        display.focus()
        display.send("key Escape")
        menus.waitForTop("ESC_MENU")
        menus.click("escOptions")
    end
    menus.waitForTop("OPTIONS")
    menus.click("optionsGame")
    menus.waitForTop("OPTIONS_GAME")
end

-- Back to where the options were opened from.
function two_nightmare.closeOptions()
    menus.click("gameOptionsDone")
    menus.waitForTop("OPTIONS")
    menus.click("optionsDone")
    if Zorbelin_GetCurrentScreenName() == "START" then return end
    menus.waitForTop("ESC_MENU")
    display.send("key Escape")
    menus.waitForTop("WORLD_ACTIONBAR")
end

-- On the open panel: the nightmare box ticked, and the difficulty slider at the place it reads there.
function two_nightmare.checkTicked(where, place)
    play.equal(_G.nightmareOn, 1, "the nightmare box " .. where)
    play.equal(_G.settings.difficulty, place, "the difficulty slider's place " .. where)
    display.keep("two_nightmare_options_" .. together.me)
end

return two_nightmare
