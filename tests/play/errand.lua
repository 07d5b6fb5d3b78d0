-- The innkeeper's orders to Wat the dicer: at the party's word he calls Wat in for an ale, and Wat, keeping his place
-- at the bench in a variable, is at once beside him; at the next word Wat goes back to his dice.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local ALE = "An ale for Wat on us"
local CALLS = "Wat! The party's standing you an ale!"
local COMING = "An ale? I'm coming, Oswin!"
local BENCH = "Let Wat get back to his dice."
local BACK = "Back to the bones, then."
local BYE = "Not tonight."
local WATS_BENCH = {x = 350, y = 466}
local BY_THE_INN_DOOR = {x = 480, y = 452}

local function near(a, b, reach) return math.abs(a.x - b.x) <= reach and math.abs(a.y - b.y) <= reach end

local function lookAt(name)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(5)
end

quest.begin()
lookAt("dicer")
play.check(play.standsNear("Wat", WATS_BENCH), "Wat is not at his bench")

villagers.talk(FIGHTER, "innkeep")
villagers.answer(ALE)
play.check(villagers.said(CALLS), "the innkeeper does not call Wat")
villagers.leave(BYE)
play.waitFor("Wat's answer", function() return villagers.said(COMING) end, 300)

-- The place he left is kept as x and y in one number.
local packed = Zorbelin_GetScriptVarInt("WatsBench")
local kept = {x = math.floor(packed / 65536), y = packed % 65536}
play.check(near(kept, WATS_BENCH, 40), ("the kept place is %d, %d"):format(kept.x, kept.y))

-- He stands by the innkeeper now, and no longer at the bench.
lookAt("innkeep")
local innkeeper = play.check(play.whereNear("Oswin the Innkeeper", BY_THE_INN_DOOR, 3), "the innkeeper is not by his door")
display.keep("errand_ale")
play.check(play.standsNear("Wat", innkeeper), "Wat is not by the innkeeper")
lookAt("dicer")
play.check(not play.standsNear("Wat", WATS_BENCH), "Wat is still at his bench")

villagers.talk(FIGHTER, "innkeep")
play.check(not villagers.offered(ALE), "the ale is offered twice")
villagers.answer(BENCH)
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("Wat's going back", function() return villagers.said(BACK) end, 300)
play.frames(300)
lookAt("dicer")
play.check(play.standsNear("Wat", WATS_BENCH), "Wat is not back at his bench")
display.keep("errand_back")
play.quit()
