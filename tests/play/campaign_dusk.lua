-- The dusk, cast by the campaign's protagonist at himself as a script would have him: for a few seconds the blue of
-- dusk tints the whole of his figure, which is the campaign's own kind, and lights his first colour besides; then his
-- own colours come back.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local member = require "member"
local play = require "play"

local NAME = "Dusky"
local PROTAGONIST = "ZORUREZI"
local DUSK = "SE3DUSK"
local LOOK_AGAIN = 15 -- frames between two looks at him
local PATIENCE = 60 -- looks: far more than the dusk's four seconds

local function colours() return member.redAndBlue(PROTAGONIST) end

campaign_start.newGame(NAME)
play.frames(20)
local red, blue = colours()

local function tinted(nowRed, nowBlue) return nowRed * 3 < red * 2 and nowBlue * red > blue * nowRed end
campaign_start.castAtHimself(DUSK, "the dusk", tinted)
display.keep("campaign_dusk")
play.waitFor("his own colours after the dusk", function()
    play.frames(LOOK_AGAIN)
    local nowRed = colours()
    return math.abs(nowRed - red) * 20 < red
end, PATIENCE)
play.quit()
