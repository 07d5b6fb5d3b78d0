-- The portrait keys at a counter, and Print Screen: the fighter talks to the smith, and at the store the mage's key
-- makes her the customer, whose name the store shows, and the fighter's key him again. Print Screen keeps a picture.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"
local store = require "store"

local FIGHTER = 0
local SMITH_TRADE = "Show me what you have."

quest.begin()
store.visit(FIGHTER, "fighter", "smith", SMITH_TRADE)
play.equal(storeScreen:GetCharacterName(), "Brann", "the customer at first")

display.send("key 2")
play.waitFor("the mage at the counter", function() return storeScreen:GetCharacterName() == "Isolde" end, 30)
display.send("key 1")
play.waitFor("the fighter at the counter", function() return storeScreen:GetCharacterName() == "Brann" end, 30)

display.send("key Print")
play.waitFor("the screenshot", function() return play.read(play.home("ScrnShot/Tavsh000.png")) end, 60)
store.leave()
play.quit()
