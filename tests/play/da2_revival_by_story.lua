-- The protagonist's death in the campaign where no area's description says where he wakes, but the story's variables
-- do: in the grove, which has no word of its own on it, the story names itself as the place to wake, by its number,
-- and a point beside the way east; struck down there, he is restored on the spot and rises at that point. Risen in
-- the campaign's own figure, he walks off a little way and casts the dusk at himself, whose blue tints the whole of
-- him for a few seconds and lights his first colour; then he drinks the village's ember, whose red glow comes over the
-- whole of him, and the woad, whose blue tint does; the dye it also brings his hair is not for that figure, which
-- keeps its own colours.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local member = require "member"
local play = require "play"

local NAME = "Storied"
local GROVE, GROVE_NUMBER = "AR0202", 202
local ARRIVAL = {x = 820, y = 470} -- where he is sent into the grove
local WAKE = {x = 700, y = 520} -- where the story has him wake
local WAKING_SEQUENCE = 36 -- he rises from the ground
local DEATH = 3000 -- frames: the fall, the fade and the journey

campaign_start.newGame(NAME)
play.frames(20)
C:Eval(('LeaveAreaLUA("%s","",[%d.%d],0)'):format(GROVE, ARRIVAL.x, ARRIVAL.y), 0)
play.waitFor(NAME .. " in the grove", function() return Zorbelin_GetScriptVarInt("Grove_Seen") == 1 end, 600)
play.waitFor(NAME .. " where he was sent", function() return play.standsNear(NAME, ARRIVAL) end, 600)

local STORY = {
    Zorurezi_death_area = GROVE_NUMBER, Zorurezi_death_state = WAKING_SEQUENCE, Zorurezi_death_x = WAKE.x,
    Zorurezi_death_y = WAKE.y,
}
for name, value in pairs(STORY) do C:Eval(('SetGlobal("%s","GLOBAL",%d)'):format(name, value), 0) end
play.waitFor("the story's word", function() return Zorbelin_GetScriptVarInt("Zorurezi_death_y") == WAKE.y end, 60)

C:Eval('InflictDamage("ZORUREZI", 500, 0)', 0)
play.waitFor(NAME .. " to fall", function() return not play.standsNear(NAME, ARRIVAL) end, DEATH)
play.waitFor(NAME .. " to rise where the story has him wake", function() return play.standsNear(NAME, WAKE) end, DEATH)
local now, most = play.hitPoints(0)
play.check(now and now == most, ("he wakes with %s of %s hit points"):format(tostring(now), tostring(most)))

-- ---- The draughts' colours on the figure he wakes in

-- He walks a dozen cells up and a dozen to the west, and is put just where the view, held by the grove's corner, has
-- him in its middle.
local GLADE = {x = 512, y = 380}
C:Eval("MoveToOffset([-12.-12])", 0)
play.waitFor(NAME .. " by the glade", function() return play.standsNear(NAME, GLADE) end, 600)
C:Eval(('JumpToPoint([%d.%d])'):format(GLADE.x, GLADE.y), 0)
play.waitFor(NAME .. " on the point", function() return play.whoIsAt(GLADE) == NAME end, 60)
local function colours() return member.redAndBlue("ZORUREZI") end
local red, blue = colours()
campaign_start.castAtHimself("SE3DUSK", "the dusk",
                             function(nowRed, nowBlue) return nowRed * 3 < red * 2 and nowBlue * red > blue * nowRed end)
play.waitFor("his own colours after the dusk", function()
    play.frames(15)
    local nowRed, nowBlue = colours()
    return math.abs(nowRed - red) * 10 < red and math.abs(nowBlue - blue) * 10 < blue
end, 60)
campaign_start.drink("POTEMBR", "the ember's glow", function(nowRed) return nowRed * 10 > red * 11 end)
local glowRed, glowBlue = colours()
campaign_start.drink("POTWOAD", "the woad's blue",
                     function(nowRed, nowBlue) return nowBlue * glowRed > glowBlue * nowRed * 3 / 2 end)
play.quit()
