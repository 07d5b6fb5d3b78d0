-- The bar of the fighter's hit points on his record: whole and green while he is unhurt; struck for half of them, it
-- runs half-way across, in the colour of a wound; and whole again once he is healed.
-- display

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann"

-- The bar's colours, as the record's menu gives them: a green and an amber, shaded darker in the bar's lower half.
local function isWhole(red, green, blue) return green > red + 60 and green > blue + 60 end
local function isWounded(red, green, blue) return red > green + 60 and green > blue + 20 end

-- How far across the bar its colour reaches, from 0 to 1, along a row of its upper half.
local function filled(is)
    local x, y, width, height = Zorbelin_GetAreaScreen("recordHitPointBar")
    return display.count({x = x, y = y + math.floor(height / 4), width = width, height = 1}, is) / width
end

local function hitPoints()
    local record = _G.characters[_G.currentID]
    return record.HP.current, record.HP.max
end

quest.begin()
member.openRecord(FIGHTER, FIGHTER_NAME)
play.waitFor("the whole bar", function() return filled(isWhole) > 0.9 end)
display.keep("record_bar_whole")
member.leaveRecord()

local _, most = hitPoints()
C:Eval(('InflictDamage("fighter", %d, 0)'):format(math.floor(most / 2)), FIGHTER)
play.waitFor("the blow", function() return play.hitPoints(FIGHTER) < most end, 120)
member.openRecord(FIGHTER, FIGHTER_NAME)
local now = hitPoints()
local share = now / most
play.waitFor("the bar of a wound", function()
    local reach = filled(isWounded)
    return reach > share - 0.1 and reach < share + 0.1 and filled(isWhole) < 0.05
end)
display.keep("record_bar_wounded")
member.leaveRecord()

C:Eval('HealToMaximum("fighter")', FIGHTER)
play.waitFor("the healing", function() return play.hitPoints(FIGHTER) == most end, 120)
member.openRecord(FIGHTER, FIGHTER_NAME)
play.waitFor("the whole bar again", function() return filled(isWhole) > 0.9 end)
play.quit()
