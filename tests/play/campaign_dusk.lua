-- The dusk, cast by the campaign's protagonist at himself as a script would have him: for a few seconds the blue of
-- dusk tints the whole of his figure, which is the campaign's own kind, and lights his first colour besides; then his
-- own colours come back. Then a script has him slip into the shadows of the start area, as one with the skill to move
-- unseen, and he stays hidden round after round; the key of stealth, a thief's, does nothing for him.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local member = require "member"
local menus = require "menus"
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

-- ---- Stealth in the campaign: hidden, his figure shows the ground through it, and it stays so past the three rounds
-- that one hiding lasts while each third round finds him hidden still.

local MOVE_SILENTLY = 27 -- the stat's number, which stands for the whole of the skill here
local ROUNDS_OF_A_HIDING = 3 * 100 -- ticks
local LOOKS = 4
local function redOverLooks()
    local sum = 0
    for _ = 1, LOOKS do
        play.frames(LOOK_AGAIN)
        sum = sum + colours()
    end
    return sum / LOOKS
end
local seen = redOverLooks()
local function hidden() return redOverLooks() < seen * 0.95 end
local function hidesWithin(looks)
    for _ = 1, looks do
        if hidden() then return true end
    end
    return false
end
C:Eval(('SetBaseStat(Myself,%d,100,0)'):format(MOVE_SILENTLY), 0)
play.frames(5)
-- The stealth key is for a thief of the campaign's, which he, a fighter, is not, however well he moves unseen.
play.choose(0)
menus.press("z")
play.check(not hidesWithin(3), "the stealth key hid a fighter")
-- Even the best may roll the worst, in the hiding or in a look after it: he hides again then.
play.waitFor("him to stay hidden past a hiding's rounds", function()
    C:Eval("Hide()", 0)
    if not hidesWithin(5) then return false end
    local since = timer:GetCurrentTime()
    play.waitFor("a hiding's rounds", function() return timer:GetCurrentTime() > since + ROUNDS_OF_A_HIDING + 50 end,
        PATIENCE * LOOK_AGAIN)
    return hidden()
end, 2)
play.quit()