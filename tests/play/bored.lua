-- The fighter's word when the world has stood quiet too long for him, in the village, with the option that says how
-- long cut short to six seconds. He says it once the party has stood about for that long, and again now and then
-- while they go on standing; never while the game is paused, nor while a script blocks the party's banter, for a
-- while or until it lets it go again.
-- display
-- start: --set "Game Options" "Bored Timeout" 90

local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local BORED = "Brann: Are we to stand about here all day?"
local PATIENCE = 1800 -- frames: many times the timeout, with a quarter of it between his words
local QUIET = 600 -- frames in which he would have said it several times over
local BLOCKED = 2 * QUIET -- ticks of a script's block, longer than the quiet it is looked at for

local function said() return log.said(BORED) end
local function afresh() _G.worldMessageBoxText = "" end
local function waitSaid(what) play.waitFor("the fighter's word " .. what, said, PATIENCE) end
local function neverSaid(what)
    for _ = 1, QUIET do
        play.frames(1)
        play.check(not said(), "the fighter spoke " .. what)
    end
end

quest.begin()
waitSaid("as the party stands about")
afresh()
waitSaid("again")

-- Paused, the world is not quiet the longer for it.
display.focus()
display.send("key space")
play.waitFor("the pause", function() return worldScreen:CheckIfPaused() end, 200)
afresh()
neverSaid("while the game was paused")
display.send("key space")
play.waitFor("the world to go on", function() return not worldScreen:CheckIfPaused() end, 200)
waitSaid("once the world went on")

-- A script's block for a while, then one until it is let go.
C:Eval(("SetBanterBlockTime(%d)"):format(BLOCKED), FIGHTER)
play.frames(5)
afresh()
neverSaid("while the banter was blocked for a while")
waitSaid("once the block had run out")
C:Eval("SetBanterBlockFlag(TRUE)", FIGHTER)
play.frames(5)
afresh()
neverSaid("while the banter was blocked")
C:Eval("SetBanterBlockFlag(FALSE)", FIGHTER)
waitSaid("once the block was let go")
play.quit()
