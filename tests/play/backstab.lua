-- The thief's backstabs in the cellar's fight, by clicks, with the rolls spelt out in the log. In the village a script
-- gives him the cutthroat's draught, and he drinks it: for five minutes he strikes to kill from any side, and each of
-- his backstabs casts the mage's spark darts at whom it strikes. At the vermin's hole he takes up his dagger and goes
-- at a rat. Every blow of his dagger is a backstab: the log says so, and the roll's breakdown multiplies by his
-- class's two at his level; and the rat he strikes takes the darts as well. The arrows he shot before, from afar,
-- were never backstabs, draught or none.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local cellar = require "cellar"
local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local DRAUGHT = "ST1STAB"
local DAGGER = "Dagger"
local MULTIPLIER = 2 -- data/rules/combat/backstab.2da: a thief of the second level
local BACKSTAB = "Backstab! Double damage"
local SPELL = "Spark Darts"
local PATIENCE = 1800 -- frames: a fight of some rounds

-- The backstab amount of each of his rolls of damage in the log, in their order.
local function backstabs()
    local found = {}
    for line in log.text():gmatch("[^\n]+") do
        if line:find(THIEF_NAME .. ": Roll:", 1, true) then
            local amount = line:match("%*Backstab:(%-?%d+)")
            if amount then found[#found + 1] = tonumber(amount) end
        end
    end
    return found
end

cellar.intoTheLair(function()
    C:Eval(('CreateItem("%s",1,0,0)'):format(DRAUGHT), THIEF)
    play.frames(10)
    member.useFromPack(THIEF, DRAUGHT)
end)
local shot = #backstabs()
play.choose(THIEF)
menus.click(play.actionBarButton(DAGGER))
play.frames(10)

cellar.sendUntil("a backstab with the dagger", THIEF, function() return log.said(BACKSTAB) end, 3 * PATIENCE)
display.keep("backstab_struck")

local amounts = backstabs()
for index, amount in ipairs(amounts) do
    local expected = index <= shot and 0 or MULTIPLIER
    play.equal(amount, expected, ("the backstab of his roll %d, %d of them shot"):format(index, shot))
end
play.check(#amounts > shot, "no roll of his dagger in the log")
play.waitFor("the spark darts of his backstab", function() return log.said(SPELL) end, PATIENCE)
display.keep("backstab_sparks")
play.quit()
