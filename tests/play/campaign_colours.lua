-- The campaign's protagonist drinks the village's coloured draughts, which his script is given: the flicker's red beats
-- over his figure and is gone once it is over, and the woad dyes him blue, his hair the darkest of all. His figure is
-- the campaign's own kind, which takes its colours layer by layer.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local member = require "member"
local play = require "play"

local NAME = "Dyer"
local PROTAGONIST = "ZORUREZI"
local LOOK_AGAIN = 15 -- frames between two looks at him
local PATIENCE = 300 -- looks: far more than the flicker's twenty seconds

local function colours() return member.redAndBlue(PROTAGONIST) end

campaign_start.newGame(NAME)
play.frames(20)
local red, blue = colours()

-- His tunic is red already, and the stones about his feet are in the box, so the glow at its height adds about a
-- quarter to the red.
campaign_start.drink("POTFLIC", "the flicker's red", function(nowRed) return nowRed * 20 > red * 23 end)
display.keep("campaign_colours_flicker")
play.waitFor("his own colours after the flicker", function()
    play.frames(LOOK_AGAIN)
    local nowRed = colours()
    return math.abs(nowRed - red) * 20 < red
end, PATIENCE)

campaign_start.drink("POTWOAD", "the woad's blue", function(nowRed, nowBlue) return nowBlue * red > blue * nowRed * 3 / 2 end)
display.keep("campaign_colours_woad")
play.quit()
