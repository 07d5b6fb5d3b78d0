-- Maud's dove, by clicks: asked how the party would know it, she dyes its wings blue where it sits. Asked whether it
-- can fly over the pond, she sends it once the talk is over, and it flies straight south from the north shore over the
-- water to the far shore, where nobody could walk, at the same pace all the way, and sits there. Asked then to let it
-- fly free, she lets it go for good: it flies on, and never settles.
-- display

local play = require "play"
local display = require "display"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local MARK = "How would we know her"
local MARKED = "By the blue I dye her wings with"
local CROSS = "Can she fly over the pond?"
local WATCH = "Straight over the water"
local FREE = "Let her fly where she likes."
local LET_GO = "round and round the sky"
local BYE = "Good day, Maud."
-- World points: she stands at the first, her dove sits by the water's edge at the second.
local MAUD = {x = 1040, y = 630}
local DOVE = {x = 1070, y = 640}
-- The flight: 360 pixels straight ahead, facing south, which the screen draws three quarters as long, at her figure's
-- pace of 8 pixels an update; the last update of the 45 that it lasts sets her down, one pace short.
local FLIGHT_DROP = 264
local MID_POND = {x = 1070, y = 770} -- on her way, halfway across
local WADE = 300 -- frames: from beside Maud to the middle of the pond, were it ground
local PACE = 6 -- screen pixels, south
local FLIGHT_FRAMES = 240 -- frames: the flight takes some 90, and the talk's end some more
local SETTLED = 30 -- frames without a move
local FREE_FRAMES = 600
local TAKING_WING = 60 -- frames: until her script hears the word
local SAMPLE = 10 -- frames between looks at her, free
local AWAY = 200 -- pixels from where she was let go

-- The dove's patch of the screen, about her wings in the air above where she sits, and the blue they take.
local WINGS = {left = 25, up = 60, width = 50, height = 62}
local DYED = 40 -- of her wings' pixels, of some 110
local UNDYED = 5
local function isBlue(red, green, blue) return blue > red + 60 and blue > green + 30 end

-- Where the pointer finds the one of that script name on the screen.
local function screenOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(1)
    return Zorbelin_GetMousePosition()
end

-- Where the dove is from Maud, on the screen, which shows the world at its own size.
local function doveFromMaud()
    local x, y = screenOf("dove")
    local mx, my = screenOf("fowler")
    return x - mx, y - my
end

-- How many pixels of her patch are blue, with the pointer out of the way.
local function bluePixels()
    local x, y = screenOf("dove")
    Zorbelin_HoverMouseOver(MAUD.x - 200, MAUD.y)
    play.frames(2)
    return display.count({x = x - WINGS.left, y = y - WINGS.up, width = WINGS.width, height = WINGS.height}, isBlue)
end

quest.begin()
villagers.talk(FIGHTER, "fowler")
Zorbelin_LookAtObjectInWorld("fowler")
play.frames(2)
local undyed = bluePixels()
play.check(undyed < UNDYED, undyed .. " blue pixels on the dove before she is dyed")
villagers.answer(MARK)
play.check(villagers.said(MARKED), "Maud does not dye her dove")
local dyed = bluePixels()
play.check(dyed > DYED, "only " .. dyed .. " blue pixels on the dove once she is dyed")
villagers.leave(BYE)
villagers.talk(FIGHTER, "fowler")
play.check(not villagers.offered(MARK), "Maud offers to dye her dove again")
villagers.answer(CROSS)
play.check(villagers.said(WATCH), "Maud does not send her dove over the pond")
Zorbelin_LookAtObjectInWorld("fowler")
play.frames(2)
local startX, startY = doveFromMaud()
play.equal(startX, DOVE.x - MAUD.x, "the dove's place east of Maud before the flight")
play.equal(startY, DOVE.y - MAUD.y, "the dove's place south of Maud before the flight")
villagers.leave(BYE)

-- Straight south at an even pace, with no way round the water, until she is down on the far shore.
local path = {{x = startX, y = startY}}
local still = 0
for _ = 1, FLIGHT_FRAMES / 2 do
    local x, y = doveFromMaud()
    local last = path[#path]
    play.equal(x, startX, "the dove's way east or west of her start")
    play.check(y >= last.y and y - last.y <= 2 * PACE, ("a step from %d to %d south of Maud"):format(last.y, y))
    if y == last.y then still = still + 2 else still = 0 end
    path[#path + 1] = {x = x, y = y}
    if still >= SETTLED and y > startY then break end
end
play.check(still >= SETTLED, "the dove is still on the wing")
play.equal(path[#path].y - startY, FLIGHT_DROP, "the dove's flight south")
-- The water she flew over stops a walker: sent out onto it, the fighter gets no farther than its shore.
play.choose(FIGHTER)
play.clickGround(MID_POND)
play.frames(WADE)
play.check(not play.standsNear("Brann", MID_POND), "the fighter stands in the middle of the pond")

-- Free, she flies on from one flight of chance to the next and never sits down.
villagers.talk(FIGHTER, "fowler")
play.check(not villagers.offered(CROSS), "Maud offers to send her dove over the pond again")
villagers.answer(FREE)
play.check(villagers.said(LET_GO), "Maud does not let her dove go")
villagers.leave(BYE)

-- She takes wing once the talk is over, and from then on is never still for long.
local fromX, fromY = doveFromMaud()
play.waitFor("the dove to take wing", function()
    local x, y = doveFromMaud()
    return x ~= fromX or y ~= fromY
end, TAKING_WING)
local lastX, lastY = doveFromMaud()
local farthest = 0
for _ = 1, FREE_FRAMES / SAMPLE do
    play.frames(SAMPLE - 2)
    local x, y = doveFromMaud()
    play.check(x ~= lastX or y ~= lastY, ("the dove sat down %d, %d pixels from Maud"):format(x, y))
    farthest = math.max(farthest, math.abs(x - fromX), math.abs(y - fromY))
    lastX, lastY = x, y
end
play.check(farthest >= AWAY, ("the dove flew no farther than %d pixels from the shore"):format(farthest))
play.quit()
