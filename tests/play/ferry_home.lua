-- Wenna's ferry there and back, by clicks: she rows the party over the river to the crossroads for five coins and goes
-- herself; asked there to row them home, she lands the party in the village for nothing, and once they are home the
-- village brings back after them whoever the game keeps that stayed at the crossroads: she stands at her own place on
-- the shore again.
-- display

local ferry = require "ferry"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local HOME = "Will you row us home, Wenna?"
local THANKS = "Thank you, Wenna."
local WENNA_FROM_MAUD = {x = -210, y = 60} -- her place on the shore, from Maud's on the pond's north shore
local NEAR = 40 -- pixels
local CROSSING = 300 -- frames

-- Where the pointer rests on the one of that script name, on the screen, if it is in the area that the player sees:
-- the pointer goes there from the area's corner.
local function screenOf(name)
    Zorbelin_HoverMouseOver(0, 0)
    play.frames(1)
    local x, y = Zorbelin_GetMousePosition()
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local nowX, nowY = Zorbelin_GetMousePosition()
    if nowX ~= x or nowY ~= y then return nowX, nowY end
end

-- Whether Maud, who never leaves the village, is in the area that the player sees.
local function inTheVillage() return screenOf("fowler") ~= nil end

-- Whether Wenna, in the village, stands at her place on its shore, with the view on her.
local function wennaAtHome()
    if not inTheVillage() then return false end
    Zorbelin_LookAtObjectInWorld("fisher")
    play.frames(2)
    local x, y = screenOf("fisher")
    local maudX, maudY = screenOf("fowler")
    return x and math.abs(x - maudX - WENNA_FROM_MAUD.x) <= NEAR and math.abs(y - maudY - WENNA_FROM_MAUD.y) <= NEAR
end

quest.begin()
local gold = game:GetPartyGold()
play.check(wennaAtHome(), "Wenna is not at her place at the start")
villagers.talk(FIGHTER, "fisher")
play.check(not villagers.offered(HOME), "Wenna offers to row the party home from the village")
villagers.answer(ferry.FERRY)
villagers.leave(ferry.PAY)
play.waitFor("the party at the crossroads", function() return not inTheVillage() end, CROSSING)
play.equal(game:GetPartyGold(), gold - 5, "the party's gold over the river")

villagers.talk(FIGHTER, "fisher")
play.check(not villagers.offered(ferry.FERRY), "Wenna offers the crossroads at the crossroads")
villagers.answer(HOME)
villagers.leave(THANKS)
play.waitFor("the party back in the village", inTheVillage, CROSSING)
play.waitFor("Wenna at her place", wennaAtHome, CROSSING)
play.equal(game:GetPartyGold(), gold - 5, "the party's gold back home")
play.quit()
