-- The party leaves the village by the road north past the well, as far as the edge where it ends: the world map opens
-- there as it does at the west edge, though no road on it leads north out of the village, and the places on it are
-- those that were known before. Escape closes it, and the party is still in the village.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local worldMap = require "world_map"

local VILLAGE = "HAMLET"

menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
play.chooseTheParty()
worldMap.leaveTheVillageNorth()
play.check(not worldMapScreen:IsTravelButtonClickable(), "a journey is on offer before a place is picked")
display.send("key Escape")
play.waitFor("the world map to close", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 120)
play.frames(10)
play.check(play.inArea(0, VILLAGE), "the fighter is not in the village")
play.quit()
