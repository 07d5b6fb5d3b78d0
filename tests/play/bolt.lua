-- Old Hob's bolt, by clicks: while the rain he has whistled up falls, the fighter asks him for lightning too, and a
-- bolt comes straight down from the top of the view onto the straw man before the garden wall behind him, who falls. Hob
-- brings it down once.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local talk = require "talk"

local FIGHTER = 0
local ASK, PAY, BYE = "What does it say?", "whistle up the rain.", "Good day, Hob."
local BOLT = "Can you bring down the lightning too?"
local STRUCK = "that's the end of Tobin's old straw man"
local FALLING = 300 -- frames
local BOLT_FRAMES = 100 -- once the talk is over; the bolt is seen for 30 ticks

-- The patch of the screen above the straw man that the bolt passes through on its way down to him, and the bolt's
-- sky-blue middle, which neither the rain nor the grass shows.
local ABOVE = {left = 80, up = 200, width = 160, height = 150}
local BOLT_PIXELS = 20
local function isBolt(red, green, blue) return blue > 230 and green > 150 and green < 230 and red < 80 end

-- Where the straw man is on the screen, the view on him.
local function strawManOnScreen()
    Zorbelin_LookAtObjectInWorld("strawman")
    play.frames(2)
    return talk.screenPointOf("strawman")
end

-- How many straw men have fallen, as the game counts the fallen by their script name.
local function fallen() return Zorbelin_GetScriptVarInt("strawman_Dead_Kaputz") end

local function rain() return Zorbelin_GetScriptVarInt("HobRain") end

quest.begin()
talk.to("hob", FIGHTER)
talk.answer(ASK)
talk.answer(PAY)
talk.over()
play.waitFor("the rain he calls", function() return rain() == 1 end, 100)

-- The patch above the straw man, with the view on him.
local function above()
    local at = strawManOnScreen()
    return {x = at.x - ABOVE.left, y = at.y - ABOVE.up, width = ABOVE.width, height = ABOVE.height}
end

play.equal(fallen(), 0, "the straw men fallen before the bolt")
local clear = display.count(above(), isBolt)
play.check(clear < BOLT_PIXELS, clear .. " pixels of the bolt's colour over the straw man before it falls")

talk.to("hob", FIGHTER)
play.check(not talk.offered(ASK), "Hob does not see his rain")
local patch = above()
local brightest = 0
play.everyFrame = function() brightest = math.max(brightest, display.count(patch, isBolt)) end
talk.answer(BOLT)
play.waitFor("Hob's word on the bolt", function() return talk.said(STRUCK) end)
talk.answer(BYE)
talk.over()
play.waitFor("the bolt", function() return brightest >= BOLT_PIXELS end, BOLT_FRAMES)
play.everyFrame = nil
play.waitFor("the straw man to fall", function() return fallen() == 1 end, FALLING)

talk.to("hob", FIGHTER)
play.check(not talk.offered(BOLT), "Hob offers a second bolt")
talk.answer("Let it rain.")
talk.over()
play.quit()
