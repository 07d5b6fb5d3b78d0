-- The embalmer's balm, rubbed in from the fighter's pack by clicks. His portrait shows two to eight hit points more at
-- most, and, at full health as he was, the same hit points now; a second coat adds nothing to the first.
-- display

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local LEAST, MOST = 2, 8 -- two four-sided dice

quest.begin()
local now, most = play.hitPoints(FIGHTER)
play.equal(now, most, "the fighter's hit points before the balm")
member.useFromPack(FIGHTER, "BALM")
local bound = play.waitFor("the bound flesh", function()
    play.frames(10)
    local _, mostNow = play.hitPoints(FIGHTER)
    return mostNow > most and mostNow
end, 30)
display.keep("balm_bound")
local bonus = bound - most
play.check(bonus >= LEAST and bonus <= MOST, "the balm gave " .. bonus .. " hit points more at most")
play.equal(play.hitPoints(FIGHTER), now, "the fighter's hit points, full before")

member.useFromPack(FIGHTER, "BALM")
play.frames(120)
local nowAgain, mostAgain = play.hitPoints(FIGHTER)
play.equal(mostAgain, bound, "the fighter's most hit points after a second coat")
play.equal(nowAgain, now, "the fighter's hit points after a second coat")
play.quit()
