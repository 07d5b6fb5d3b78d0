-- The road off the village's south edge, on a world map that a game's script puts in the world map's place, which
-- draws that road as a way round to the crossroads: the party leaves the village by the road past the signpost, as far
-- as the edge where it ends, and the map that opens there has found the crossroads by it; picked, they are a journey
-- away, and the party arrives there.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local worldMap = require "world_map"

local FIGHTER = 0 -- the portrait slot
local CROSSROADS = "CROSS"
local PATIENCE = 1800 -- frames: a journey

menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
C:Eval('SetWorldmap("DA2WMAP")', FIGHTER)
play.frames(10)
play.chooseTheParty()
worldMap.leaveTheVillageSouth()
play.check(not worldMapScreen:IsTravelButtonClickable(), "a journey is on offer before a place is picked")
worldMap.click(worldMap.CROSSROADS)
play.waitFor("the crossroads to be picked", function() return worldMapScreen:IsTravelButtonClickable() end, 60)
display.click("worldMapTravel")
play.waitFor("the crossroads", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, PATIENCE)
play.waitFor("the fighter at the crossroads", function() return play.inArea(FIGHTER, CROSSROADS) end, 60)
play.quit()
