-- Venom in the cellar's fight, by clicks: as the vermin come out, the fighter takes up the adder's tooth from his
-- quick-weapon button and bites a rat with it, and the venom hurts the rat once a second, each time in the message
-- log and in the figures that float over it.
-- display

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

cellar.intoTheLair()
play.frames(30)
display.keep("venom_vermin")

-- The fighter takes the venomous blade and bites a rat with it.
choose(FIGHTER)
menus.click(actionBarButton(BLADE))
play.frames(10)
clickOn("giantrat")

-- Once his blade has bitten, he steps back to the hole's mouth, so that the venom has a rat to work on.
play.waitFor("the bite", function() return linesWith("Giant rat: Hit by Brann") > 0 end, PATIENCE)
play.clickGround(cellar.LAIR)

-- Each second of the venom is a line of its own, a second after the one before.
local VENOM = "Giant rat: Hit by Brann for 1"
local times, seen = {}, 0
play.waitFor("the venom's seconds", function()
    local now = linesWith(VENOM)
    if now > seen then
        for _ = seen + 1, now do times[#times + 1] = timer:GetCurrentTime() end
        seen = now
        if #times == 2 then display.keep("venom_second") end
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
end, 3 * PATIENCE)
display.keep("venom_seconds")
play.quit()
