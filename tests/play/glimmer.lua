-- The ring of old stones west of the inn, where a portal once stood, glitters. Old Hob, asked, stills its glitter, and
-- at the other word he wakes it again.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local RING = "What of the ring of old stones"
local STILL = "Still its glitter, Hob."
local WAKE = "Let the ring glitter again."
local ASIDE = {x = 700, y = 250} -- a point of the screen on open ground, away from the ring, where the pointer rests

-- The pixels over the ring, on the screen.
local function pixels(at)
    local values = {}
    for dy = -18, 18, 3 do
        for dx = -36, 36, 3 do values[#values + 1] = display.brightness(at.x + dx, at.y + dy) end
    end
    return values
end

-- Whether the ring glitters: over some seconds, how far its pixels stray from what they were at first, as its motes
-- rise and its glow comes and goes. The ground about it lies still.
local function glitters(name)
    Zorbelin_LookAtObjectInWorld("Well")
    play.frames(3)
    Zorbelin_HoverMouseOverObject("Glimmer")
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    local at = {x = x, y = y}
    display.send("mousemove %d %d", ASIDE.x, ASIDE.y)
    play.frames(5)
    local first, most = pixels(at), 0
    for look = 1, 40 do
        play.frames(4)
        local now, sum = pixels(at), 0
        for i = 1, #first do sum = sum + math.abs(now[i] - first[i]) end
        most = math.max(most, sum / #first)
        if look == 20 then display.keep(name) end
    end
    print(name .. ": " .. most)
    return most > 4
end

local function askHob(reply)
    villagers.talk(FIGHTER, "hob")
    villagers.answer(RING)
    villagers.answer(reply)
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "WORLD_DIALOG" end)
    play.frames(10)
end

quest.begin()
display.focus()
play.check(glitters("glimmer_glitters"), "the ring does not glitter")

askHob(STILL)
play.equal(Zorbelin_GetScriptVarInt("GlimmerStill"), 1, "the ring's stillness")
play.check(not glitters("glimmer_still"), "the ring glitters once Hob has stilled it")

askHob(WAKE)
play.equal(Zorbelin_GetScriptVarInt("GlimmerStill"), 0, "the ring's stillness")
play.check(glitters("glimmer_woken"), "the ring does not glitter once Hob has woken it")
play.quit()
