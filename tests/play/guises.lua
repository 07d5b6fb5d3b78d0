-- The priest's guises, by clicks and keys, in the village. Under the hood of the stranger her record's portrait is the
-- ranger's face; with the hood back in her pack it is her own again. The draught of the rat makes her a rat for half a
-- minute: where she stood as tall as a person, the street shows above a low figure that the pointer still calls by her
-- name, and when the half minute is up she stands there as herself again. The weather is off, as a player may set it:
-- rain would darken the street that her figure is told from.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" Weather 0

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local PRIEST_NAME = "Maren"
local HER_FACE = "PRIESTL"
local STRANGER = "RANGERL"
local HOOD = "GUISE"
local RAT_SECONDS = 30
local TICKS_PER_SECOND = 15

local SPOT = {x = 620, y = 720} -- on the street, where nobody else stands
local ASIDE = {x = 700, y = 660}
local HEAD = 54 -- how far above her feet her head is, in pixels
local RAT_HEIGHT = 30 -- and a rat's back
local CHANGE = 60 -- of red, green and blue together, that makes a pixel another
local TALL = 12 -- pixels of the 91 that her figure changes
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 900 -- frames: a walk across the village green

local function portrait()
    local shown = member.openRecord(PRIEST, PRIEST_NAME).portrait:upper()
    display.keep("guises_record")
    member.leaveRecord()
    return shown
end

local function moveHood(from, to) member.moveItem(PRIEST, HOOD, "the hood", from, to) end


-- The tooltip of one who is pointed at again shows only once the pointer has been away.
local function pointedAt(point)
    play.whoIsAt(NOWHERE)
    return play.whoIsAt(point) == PRIEST_NAME
end

-- The screen above the spot, from a person's head down to a rat's back, as colours. The pointer rests on open ground
-- while they are read, so that no tooltip covers the spot.
local function aboveTheSpot()
    Zorbelin_HoverMouseOver(NOWHERE.x, NOWHERE.y)
    play.frames(3)
    local pointerX, pointerY = Zorbelin_GetMousePosition()
    local feetX, feetY = pointerX + SPOT.x - NOWHERE.x, pointerY + SPOT.y - NOWHERE.y
    local colors = {}
    for y = feetY - HEAD, feetY - RAT_HEIGHT, 2 do
        for x = feetX - 6, feetX + 6, 2 do colors[#colors + 1] = {display.color(x, y)} end
    end
    return colors
end

local function differ(a, b)
    local count = 0
    for index, color in ipairs(a) do
        local other = b[index]
        local change = math.abs(color[1] - other[1]) + math.abs(color[2] - other[2]) + math.abs(color[3] - other[3])
        if change > CHANGE then count = count + 1 end
    end
    return count
end

local ground
local function standsTall() return differ(aboveTheSpot(), ground) >= TALL end

quest.begin()
play.equal(portrait(), HER_FACE, "the priest's own face")
moveHood("group4", "helmet0")
play.equal(portrait(), STRANGER, "the face under the hood")
display.keep("guises_hooded")
moveHood("helmet0", "group4")
play.equal(portrait(), HER_FACE, "the face with the hood off")

-- As a rat she is no taller than a rat, but still herself.
local function walkTo(point)
    play.choose(PRIEST)
    play.clickGround(point)
    play.waitFor("the priest to get there", function() return pointedAt(point) end, PATIENCE)
end
walkTo(ASIDE)
ground = aboveTheSpot()
walkTo(SPOT)
play.check(standsTall(), "the priest is not a head high")
play.choose(PRIEST)
inventory.open()
inventory.examine(play.check(member.packSlotOf("POTRAT"), "the draught of the rat in her pack"))
-- The half minute is counted from the draught, not from when the screen is first read so: under load a reading takes
-- a while.
local drunk = timer:GetCurrentTime()
display.click("itemUse")
inventory.close()
play.waitFor("the priest to be a rat", function() return not standsTall() end, 300)
display.keep("guises_rat")
play.check(pointedAt(SPOT), "the rat is not the priest")
-- She is herself again when the one standing tall at the spot is she, and still is a moment later.
local function herselfAgain()
    for _ = 1, 2 do
        if not (standsTall() and pointedAt(SPOT)) then return false end
        play.frames(10)
    end
    return true
end
play.waitFor("the priest to be herself", herselfAgain, 2 * RAT_SECONDS * TICKS_PER_SECOND)
play.check(timer:GetCurrentTime() - drunk > (RAT_SECONDS - 2) * TICKS_PER_SECOND, "the rat's half minute was short")
display.keep("guises_herself")
play.quit()
