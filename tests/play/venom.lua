-- Venom in the cellar's fight, by clicks: as the vermin come out, the fighter takes up the adder's tooth from his
-- quick-weapon button and bites a rat with it, and the venom hurts the rat once a second, each time in the message
-- log and in the figures that float over it. A critical bite kills a rat outright, before its venom has a second to
-- work; should both rats have fallen before the venom could be seen, the player loads the game that he saved before
-- going down, and tries again.
-- display
-- start: --set "Program Options" Tooltips 1

local cellar = require "cellar"
local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"

local PATIENCE = 1800 -- frames: a fight of some rounds
local FIGHTER = 0 -- the portrait slot
local BLADE = "Adder's tooth"
local TICKS_PER_SECOND = 15

local choose, actionBarButton, linesWith = play.choose, play.actionBarButton, log.linesWith

-- The foes run about and may leave the view, so each is looked for before it is clicked.
local function clickOn(name) play.clickOn(name, true) end

local SAVED = "Game saved."
local TRIES = 3
local RATS = 2
local function ratsFallen() return Zorbelin_GetScriptVarInt("giantrat_Dead_Kaputz") end

-- Saved in the village, before the party goes down, and loaded again by the quick keys.
local function save()
    display.send("key q")
    play.waitFor("the quick save", function() return log.said(SAVED) end, 120)
end
local function load()
    local before = timer:GetCurrentTime()
    display.send("key ctrl+l")
    play.waitFor("the quick load", function() return timer:GetCurrentTime() < before end, 300)
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
end

-- The fighter takes the venomous blade and bites a rat with it.
local function bite()
    play.frames(30)
    display.keep("venom_vermin")
    choose(FIGHTER)
    menus.click(actionBarButton(BLADE))
    play.frames(10)
    clickOn("giantrat")
end

-- Each second of the venom is a line of its own, in the colour of poison, a second after the one before; the blade's
-- own blows, which may be as weak, are in the colour of the wound it makes. Each line is timed in the frame that
-- shows it, whatever the fighter is doing meanwhile. Once his blade has bitten, the fighter steps back to the hole's
-- mouth, so that the rat lives through the venom's seconds; once neither a bite nor a second has come for a while
-- (the rat may shake the venom off, or die of the blow, or he missed), he goes at a rat again.
local BLOWS = "Giant rat: Hit by Brann"
local POISON = 0x76E4C7 -- the colour of poison's damage in the log
local BACK_FOR = 300 -- frames: a few of the venom's seconds, however fast the frames
local times, seen, bites, quiet
local function watchTheLog()
    local now = linesWith(BLOWS, POISON)
    if now == seen then return end
    for _ = seen + 1, now do times[#times + 1] = timer:GetCurrentTime() end
    seen, quiet = now, 0
end
local keptSecond = false
-- True once three of the venom's seconds have come in a row; "lost" once both rats have fallen without them.
local function venomsSeconds()
    if #times >= 2 and not keptSecond then
        keptSecond = true
        display.keep("venom_second")
    end
    local bitten = linesWith(BLOWS) - seen
    if bitten > bites then
        bites, quiet = bitten, 0
        play.clickGround(cellar.LAIR)
    else
        quiet = quiet + 1
        if quiet > BACK_FOR then
            quiet = 0
            -- A rat that his blade has killed lies where it fell, and a click on it opens what it dropped: the player
            -- closes that, and sends him at a rat that still stands.
            if Zorbelin_GetMenuItemByName("containerClose") then menus.click("containerClose") end
            choose(FIGHTER)
            cellar.atAStandingRat()
        end
    end
    -- Three seconds in a row, whatever blows fall between them.
    local function secondAfter(index)
        for next = index + 1, #times do
            if math.abs(times[next] - times[index] - TICKS_PER_SECOND) <= 1 then return next end
        end
    end
    for first = 1, #times do
        local second = secondAfter(first)
        if second and secondAfter(second) then return true end
    end
    if ratsFallen() == RATS then return "lost" end
end

-- Each try counts the log's lines from where they stand as it begins: a loaded game may have kept them.
local function tryTheVenom()
    times, seen, quiet = {}, linesWith(BLOWS, POISON), 0
    bites = linesWith(BLOWS) - seen
    bite()
    play.everyFrame = watchTheLog
    local outcome = play.waitFor("the venom's seconds", venomsSeconds, 3 * PATIENCE)
    play.everyFrame = nil
    return outcome == true
end

cellar.intoTheLair(save)
local shown = tryTheVenom()
for _ = 2, TRIES do
    if shown then break end
    load()
    cellar.downToTheLair()
    shown = tryTheVenom()
end
play.check(shown, "both rats fell to every bite before the venom could be seen")
display.keep("venom_seconds")
play.quit()
