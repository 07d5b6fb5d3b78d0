-- The lamplighter's wand, by clicks, in the village. The thief readies it in place of his basilisk's eyes and points
-- it at the ring of old stones west of the inn: sparks burst over the ring as a flare flies to it, and the two cold
-- lanterns on the ring catch and burn on. Then the priest prays Mend Wounds over the fighter, and a ring of light
-- rises about her feet while she prays and goes out once she has done.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF, PRIEST = 0, 2, 3 -- the portrait slots
local WAND = "Lamplighter's wand"
local WAND_SLOT = "personal2" -- the thief's third quick slot
local MENDING = "Mend Wounds"
local RING = {x = 230, y = 470}
local LANTERNS = {{x = 186, y = 464}, {x = 274, y = 464}}
local FLAME_ABOVE = 27 -- pixels from a lantern's foot up to its glass
local LIT_BY = 60 -- of brightness, summed over red, green and blue
local BURST_ABOVE = 16 -- pixels from the ring's middle up to the heart of the burst
local FLIGHT = 300 -- frames: the walk up to where she can point it, and the wand's work

local function look(name) display.keep("lamplight_" .. name) end

local function charges() return member.charges(THIEF, WAND_SLOT, "the lamplighter's wand in the thief's quick slot") end

-- What the pointer finds on the screen over a world point, `up` pixels above it, as the mean of a small patch.
local function brightnessOver(point, up, across)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    local sum, count = 0, 0
    for dy = -3, 3 do
        for dx = -across, across, 2 do
            sum, count = sum + display.brightness(x + dx, y - up + dy), count + 1
        end
    end
    return sum / count
end

local function lanternLight(index) return brightnessOver(LANTERNS[index], FLAME_ABOVE, 3) end

local function onTheRing()
    Zorbelin_LookAtObjectInWorld("Glimmer")
    play.frames(3)
end

quest.begin()
member.readyFromPack(THIEF, WAND_SLOT, "LAMPWND", "the lamplighter's wand", "BASILSK", "the basilisk's eyes")

-- ---- The lanterns

onTheRing()
local cold = {lanternLight(1), lanternLight(2)}
look("cold")
local charged = charges()
local function burstLight() return brightnessOver(RING, BURST_ABOVE, 12) end
local dark = burstLight()
play.choose(THIEF)
menus.click(play.actionBarButton(WAND))
play.frames(3)
onTheRing()
play.clickGround(RING)
-- He walks into reach and points: the sparks burst over the ring as the flare flies to it.
play.waitFor("the burst over the ring", function()
    onTheRing()
    return burstLight() > dark + LIT_BY
end, FLIGHT)
look("burst")
play.waitFor("the charge to go", function()
    play.frames(10)
    return charges() < charged
end, 20)
for index = 1, #LANTERNS do
    play.waitFor("lantern " .. index .. " to burn", function()
        onTheRing()
        return lanternLight(index) > cold[index] + LIT_BY
    end, 90)
end
play.frames(60)
onTheRing()
look("lit")
-- They burn on once the burst is over.
for index = 1, #LANTERNS do play.check(lanternLight(index) > cold[index] + LIT_BY, "lantern " .. index .. " went out") end

-- ---- The priest's prayer

Zorbelin_LookAtObjectInWorld("priest")
play.frames(3)
local function aboutHerFeet()
    Zorbelin_HoverMouseOverObject("priest")
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    local brightest = 0
    for dx = -30, 30, 3 do
        for dy = -2, 14, 4 do brightest = math.max(brightest, display.brightness(x + dx, y + dy)) end
    end
    return brightest
end
local before = aboutHerFeet()
play.choose(PRIEST)
menus.click(play.actionBarButton(MENDING))
play.frames(3)
Zorbelin_OnPortraitLClick(FIGHTER)
play.waitFor("the glow about the priest", function()
    Zorbelin_LookAtObjectInWorld("priest")
    return aboutHerFeet() > before + LIT_BY
end, 120)
look("prayer")
play.waitFor("the glow to go out", function()
    play.frames(10)
    Zorbelin_LookAtObjectInWorld("priest")
    return aboutHerFeet() <= before + LIT_BY / 2
end, 300)
play.quit()
