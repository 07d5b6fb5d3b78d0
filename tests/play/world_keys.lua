-- The world screen's keys that the other tests do not press: h brings back what was said in the conversations, which
-- holds the game still until its Done button shuts it (a game paused before stays paused), and Print Screen writes a
-- picture of the screen into the screenshot folder, numbered from 0, a new one for each press.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local GREETING = "Mind the beans."
local BYE = "Good day to you."
local SHOTS = play.home("ScrnShot")

local function said() return _G.dialogPanelText() end

local function paused() return worldScreen:CheckIfPaused() end

-- Opens the history by its key, reads it, and shuts it again by Done.
local function readTheHistory()
    display.send("key h")
    menus.waitForTop("WORLD_DIALOG")
    play.equal(_G.dialogViewMode, 1, "the panel's mode")
    play.check(said():find(GREETING, 1, true), "the history holds " .. said())
    play.check(paused(), "the game runs while the history is read")
    menus.click("dialogHistoryDone")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.equal(_G.dialogViewMode, 0, "the panel's mode after Done")
end

local function shotExists(number) return play.read(("%s/Tavsh%03d.png"):format(SHOTS, number)) ~= nil end

quest.begin()

-- A word with the gardener, and then what he said, with the game held while it is read.
villagers.talk(FIGHTER, "gardener")
play.check(said():find(GREETING, 1, true), "the gardener greets: " .. said())
villagers.leave(BYE)
play.check(not paused(), "the world is paused after the talk")
readTheHistory()
play.waitFor("the world to go on", function() return not paused() end)
local runningAt = timer:GetCurrentTime()
play.waitFor("the clock to go on", function() return timer:GetCurrentTime() > runningAt end)

-- Paused by the player first, the game is still paused when the history shuts.
display.send("key space")
play.waitFor("the pause", paused)
readTheHistory()
play.frames(10)
play.check(paused(), "the history let the player's pause go")
display.send("key space")
play.waitFor("the world to go on", function() return not paused() end)

-- Each press of Print Screen writes the next picture.
play.check(not shotExists(0), "a screenshot stood there before")
display.send("key Print")
play.waitFor("the first screenshot", function() return shotExists(0) end)
play.equal(play.read(("%s/Tavsh000.png"):format(SHOTS)):sub(1, 8), "\137PNG\r\n\26\n", "the screenshot's signature")
display.send("key Print")
play.waitFor("the second screenshot", function() return shotExists(1) end)
play.quit()
