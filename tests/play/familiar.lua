-- The scroll of the faithful friend, by clicks, in the village. The fighter, who leads the party, readies it in place
-- of the scroll of the stone ward and reads it at a spot of open ground: Whisker the rat stands there, and the fighter
-- has three hit points more under his portrait and on his record, half of the rat's six. The game is saved by its
-- quick key and taken back by the quick load's: Whisker still stands there, and the fighter still has his three;
-- a box drawn about Whisker chooses him, and he runs where he is sent.
-- Then a script has the thief cast the same call, and he is told that only the leader may call a familiar; cast by the
-- fighter, he is told that one keeps company with the party already, and no second comes. Slain, Whisker takes back
-- the three hit points that the fighter had of him.
-- override: WO4FAMIL.SPL
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local FIGHTER_NAME, FAMILIAR_NAME = "Brann", "Whisker"
local QUICK_SLOT = "personal2" -- his third
local SCROLL = "Scroll of the faithful friend"
local OPEN_GROUND = {x = 900, y = 640}
local SENT_TO = {x = 820, y = 600}
local HALF_THE_RATS = 3
local SAVED = "Game saved."
local THIEF = 2 -- the portrait slot
local CALL = "WO4FAMIL" -- the scroll's call as a spell of its own
local ELSEWHERE = {x = 700, y = 640}
local NOT_THE_LEADER = "Only the one who leads the party may call a familiar."
local HAS_ONE = "A familiar already keeps company with the party."

quest.begin()
local now, most = play.hitPoints(FIGHTER)
member.readyFromPack(FIGHTER, QUICK_SLOT, "FAMSCRL", "the scroll of the faithful friend", "STNWARD",
    "the scroll of the stone ward")
member.useAt(FIGHTER, SCROLL, function() play.clickGround(OPEN_GROUND) end, member.holding(FIGHTER, QUICK_SLOT), 90)
play.check(play.standsNear(FAMILIAR_NAME, OPEN_GROUND), "no familiar where the fighter read the scroll")
display.keep("familiar_called")
local nowAfter, mostAfter = play.hitPoints(FIGHTER)
play.equal(mostAfter, most + HALF_THE_RATS, "the most hit points under his portrait")
play.equal(nowAfter, now + HALF_THE_RATS, "the hit points under his portrait")
play.equal(member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.HP.max end), most + HALF_THE_RATS,
    "the most hit points on his record")

-- A quick save, the world a while on, and the quick load back to it.
display.focus()
display.send("key q")
play.waitFor("the save's message", function() return (_G.worldMessageBoxText or ""):find(SAVED, 1, true) end, 120)
local saved = timer:GetCurrentTime()
play.waitFor("the world to go on", function() return timer:GetCurrentTime() > saved + 60 end, 600)
local later = timer:GetCurrentTime()
display.send("key ctrl+l")
play.waitFor("the quick load", function() return timer:GetCurrentTime() < later end, 300)
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
play.check(play.standsNear(FAMILIAR_NAME, OPEN_GROUND), "no familiar where he stood once the game is loaded")
display.keep("familiar_loaded")
play.equal(select(2, play.hitPoints(FIGHTER)), most + HALF_THE_RATS, "the most hit points once the game is loaded")

-- Loaded, he is the party's still: a box drawn about him chooses him, and he runs where he is sent.
local at = play.whereNear(FAMILIAR_NAME, OPEN_GROUND)
display.dragBox({x = at.x - 30, y = at.y - 40}, {x = at.x + 30, y = at.y + 20})
play.frames(5)
play.clickGround(SENT_TO)
play.waitFor("Whisker where he is sent", function() return play.standsNear(FAMILIAR_NAME, SENT_TO) end, 8)

-- ---- Nobody else may call one, nor he a second.

local function calls(slot)
    C:Eval(('ForceSpellPointNamed("%s", [%d.%d], 1)'):format(CALL, ELSEWHERE.x, ELSEWHERE.y), slot)
end
calls(THIEF)
play.waitFor("the thief to be told that he may not", function() return log.said(NOT_THE_LEADER) end, 300)
calls(FIGHTER)
play.waitFor("the fighter to be told that he has one", function() return log.said(HAS_ONE) end, 300)
play.check(not play.standsNear(FAMILIAR_NAME, ELSEWHERE), "a second familiar came")

-- ---- The familiar's death takes back what his master had of him.

local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
C:Eval('Kill("famrat")', AREA_SCRIPT)
play.waitFor("the fighter to lose the familiar's hit points", function() return select(2, play.hitPoints(FIGHTER)) == most end,
    300)
play.check(not play.standsNear(FAMILIAR_NAME, SENT_TO), "Whisker stands after his death")
play.quit()
