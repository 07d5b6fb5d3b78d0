-- The draught of the waking dream, from the conjurer's barrel by the inn, drunk by the fighter by clicks: a movie of
-- a golden light that fades holds the screen, and when it is over the village is shown again, with the game as it
-- was and the flask gone from his pack.
-- display

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local DREAM = "DREAM"
local PATIENCE = 300 -- frames: far more than the movie's second and a half

quest.begin()
barrel.fetch(FIGHTER, "POTDREM", "the draught of the waking dream")
play.equal(Zorbelin_GetCurrentMovie(), nil, "the movie before the draught")

-- As the player drinks it: the flask's panel from his pack, and its Use.
play.choose(FIGHTER)
inventory.open()
inventory.examine(play.check(member.packSlotOf("POTDREM"), "the draught in his pack"))
display.click("itemUse")
inventory.close()
play.waitFor("the waking dream", function() return Zorbelin_GetCurrentMovie() == DREAM end, PATIENCE)
display.keep("dream")
play.waitFor("the dream to end", function() return Zorbelin_GetCurrentMovie() == nil end, PATIENCE)
play.waitFor("the village once the dream is over", function() return e:GetActiveEngine() == worldScreen end,
    PATIENCE)
play.choose(FIGHTER)
inventory.open()
play.equal(member.packSlotOf("POTDREM"), nil, "the flask in his pack once it is drunk")
inventory.close()
play.quit()
