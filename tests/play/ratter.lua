-- The ratter's knife in the cellar's fight, by clicks. In the village the thief puts his dagger in his pack and the
-- knife in its place; at the vermin's hole he takes it up from his quick-weapon button and goes at a rat with it,
-- and every blow of his that the message log tells of cuts deeper than the knife's own damage on his record can.
-- display
-- start: --set "Program Options" Tooltips 1

local cellar = require "cellar"
local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"

local THIEF = 2 -- the portrait slot
local THIEF_NAME = "Corvin"
local KNIFE = "Ratter's knife"
local AGAINST_BEASTS = 4 -- damage more
local PATIENCE = 1800 -- frames: a fight of some rounds

cellar.intoTheLair(function()
    local knifePlace = member.findInPack(THIEF, "RATKNIF", "the ratter's knife")
    member.packAway(THIEF, "DAGGER", "the dagger", "weapon1")
    member.moveItem(THIEF, "RATKNIF", "the ratter's knife", knifePlace, "weapon1")
end)

-- As the vermin come out he takes up the knife, and goes at a rat with it.
play.choose(THIEF)
menus.click(play.actionBarButton(KNIFE))
play.frames(10)
play.clickOn("giantrat", true)
local knife = member.fromRecord(THIEF, THIEF_NAME, function(record)
    return {name = record.weaponName, min = record.damage.min, max = record.damage.max}
end)
play.equal(knife.name, KNIFE, "the thief's weapon")
display.keep("ratter_ready")

-- His blows with the knife: those that the log tells of once he has it in hand. The bow may have struck before.
local BLOWS = "Giant rat: Hit by " .. THIEF_NAME .. " for "
local function allBlows()
    local found = {}
    for amount in log.text():gmatch(BLOWS .. "(%d+)") do found[#found + 1] = tonumber(amount) end
    return found
end
local before = #allBlows()
local function blows() return {table.unpack(allBlows(), before + 1)} end

local function atARat() play.clickOn("giantrat", true) end
cellar.sendUntil("a blow of the knife", THIEF, function() return #blows() > 0 end, 3 * PATIENCE, atARat)
display.keep("ratter_blow")
for _, amount in ipairs(blows()) do
    play.check(amount >= knife.min + AGAINST_BEASTS,
        ("a blow of %d against a rat, from a knife of %d to %d"):format(amount, knife.min, knife.max))
end
play.quit()
