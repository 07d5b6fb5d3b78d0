-- The marsh mote, a creature whose figure is one of the engine's effect pictures, made in the village from the
-- console: its yellow-green light shows where it was made, and goes with it as a script line sends it east.
-- A dye, a glow's draught and the dyer's word, which colour a body, leave its light as it is. The console shows its
-- picture alone, once.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"

local MOTE = "VI4MOTE"
local VIEW = {x = 0, y = 0, width = 900, height = 640} -- the world's part of the screen, clear of the portraits
local SEEN = 60 -- of its green pixels, at the least that a player sees
local DRIFT = 8 -- search cells east, that it is sent
local FAR = 80 -- screen pixels east, at the least, that its light has come once it has drifted
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script

-- Its yellow-green, which neither the village nor the party wears, nor the words that float in it.
local function isMote(red, green, blue) return green >= 235 and red >= 160 and red <= 220 and blue <= 90 end

-- How much of it shows, and where across the screen it is, on the average.
local function seen()
    local count, across = 0, 0
    for y, row in ipairs(display.rows(VIEW.x, VIEW.y, VIEW.width, VIEW.height)) do
        for at = 1, #row - 3, 4 do
            local blue, green, red = row:byte(at, at + 2)
            if isMote(red, green, blue) then count, across = count + 1, across + (at - 1) / 4 end
        end
    end
    return count, count > 0 and across / count or nil
end

local function order(action) C:Eval(('ActionOverride("%s",%s)'):format(MOTE, action), AREA_SCRIPT) end

quest.begin()
local before = seen()
play.check(before < SEEN, ("%d green pixels of a mote before one is made"):format(before))

C:CreateCreature(MOTE)
play.waitFor("the mote's light", function() return seen() >= SEEN end, 120)
display.keep("vi4_mote")
local _, from = seen()

-- ---- It drifts where it is sent.

order(("MoveToOffset([%d.0])"):format(DRIFT))
play.waitFor("the mote to drift east", function()
    play.frames(5)
    local count, now = seen()
    return count >= SEEN and now >= from + FAR
end, 120)

-- ---- What colours a body leaves its light alone.

local function keepsItsLight(what)
    for _ = 1, 10 do
        play.frames(6)
        local count = seen()
        play.check(count >= SEEN, ("%d green pixels of the mote left after %s"):format(count, what))
    end
end
order("ChangeColor(2,120)")
keepsItsLight("the dye")
order('CreateItem("POTFLIC",1,0,0)')
play.frames(10)
order('UseItem("POTFLIC",Myself)')
keepsItsLight("the flicker's draught")
-- The dyer's word dyes the whole of a body one colour and tints a part of it.
order('ApplySpellNamed("VI5DYE",Myself)')
keepsItsLight("the dyer's word")


-- ---- Its picture alone, which the console shows in the middle of the view as a bare picture: it plays through once,
-- and is gone.

order("DestroySelf()")
play.waitFor("the mote to go", function()
    play.frames(5)
    return seen() < SEEN
end, 60)
C:CreateVEFVidCell(MOTE)
play.waitFor("the mote's picture", function() return seen() >= SEEN end, 60)
display.keep("vi4_mote_picture")
play.waitFor("the picture to have played through", function()
    play.frames(5)
    return seen() < SEEN
end, 60)
play.quit()
