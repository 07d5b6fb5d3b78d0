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

-- Each second of the venom is a line of its own, a second after the one before. Once his blade has bitten, the
-- fighter steps back to the hole's mouth, so that the rat lives through the venom's seconds; should no venom follow
-- (the rat may shake it off, or he missed), he goes at it again.
local VENOM = "Giant rat: Hit by Brann for 1"
local BACK_FOR = 300 -- frames: a few of the venom's seconds, however fast the frames
local times, seen, bites, back = {}, 0, 0, nil
play.waitFor("the venom's seconds", function()
    local now = linesWith(VENOM)
    if now > seen then
        for _ = seen + 1, now do times[#times + 1] = timer:GetCurrentTime() end
        seen = now
        if #times == 2 then display.keep("venom_second") end
    end
    local bitten = linesWith("Giant rat: Hit by Brann") - now
    if not back and bitten > bites then
        bites, back = bitten, 0
        play.clickGround(cellar.LAIR)
    elseif back then
        back = back + 1
        if seen == 0 and back > BACK_FOR then
            back = nil
            choose(FIGHTER)
            clickOn("giantrat")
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
end, 3 * PATIENCE)
display.keep("venom_seconds")
play.quit()
