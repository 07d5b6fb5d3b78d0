-- The quick save and the quick load by their real keys: the game goes on from the title menu with the action bar
-- ready for the chosen party, q saves it, the world goes on a while, and Control with l takes it back to the saved
-- moment, the action bar again ready.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"

local SAVED = "Game saved."

local function barReady()
    return play.waitFor("the action bar's buttons", function()
        local first = _G.actionBarTooltip and _G.actionBarTooltip[0]
        return first and first ~= ""
    end, 60)
end

menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
barReady()

display.send("key q")
play.waitFor("the save's message", function() return (_G.worldMessageBoxText or ""):find(SAVED, 1, true) end, 120)
local saved = timer:GetCurrentTime()
play.waitFor("the world to go on", function() return timer:GetCurrentTime() > saved + 60 end, 600)
local later = timer:GetCurrentTime()

display.send("key ctrl+l")
play.waitFor("the quick load", function() return timer:GetCurrentTime() < later end, 300)
menus.waitForTop("WORLD_ACTIONBAR")
play.check(timer:GetCurrentTime() < saved + 60, "the game is not back at the saved moment")
barReady()
play.quit()
