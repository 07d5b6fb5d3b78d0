-- A place kept in a variable: a script saves the fireside in a global and sends the fighter to whatever place the
-- variable holds, and he walks there.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local FIRESIDE = {x = 330, y = 680}
local PATIENCE = 900 -- frames: a walk across the village

quest.begin()
play.check(not play.standsNear(FIGHTER_NAME, FIRESIDE), "the fighter stands by the fire before he is sent")
C:Eval(('SaveLocation("GLOBAL", "wl3_fireside", [%d.%d])'):format(FIRESIDE.x, FIRESIDE.y), FIGHTER)
play.waitFor("the place kept", function() return Zorbelin_GetScriptVarInt("wl3_fireside") ~= 0 end, 60)
play.equal(Zorbelin_GetScriptVarInt("wl3_fireside"), FIRESIDE.x * 65536 + FIRESIDE.y, "the kept place")
C:Eval('MoveToVariable("wl3_fireside", "GLOBAL")', FIGHTER)
play.waitFor("the fighter by the fire", function() return play.standsNear(FIGHTER_NAME, FIRESIDE) end, PATIENCE / 150)
play.quit()
