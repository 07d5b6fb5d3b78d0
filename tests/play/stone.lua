-- The draught of the stone, by clicks, in the village. The fighter drinks it from his quick slot, and his record shows
-- the stone skin's icon. The mage points her wand of sparks at his portrait twice: each spark wears away a skin, and
-- his hit points under the portrait stay where they were; with both skins gone the icon is gone, and the third spark
-- hurts him.
-- display

local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local FIGHTER_NAME = "Brann"
local DRAUGHT = "Draught of the stone"
local WAND = "Wand of sparks"
local WAND_SLOT = "personal1" -- the mage's second quick slot
local STONE_ICON = "80"
local SKINS = 2

local function record() return characters[currentID] end

local function stoneShows()
    play.choose(FIGHTER)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    play.waitFor("the record of " .. FIGHTER_NAME, function() return record() and record().name == FIGHTER_NAME end)
    local shows = record().statusEffects[STONE_ICON] ~= nil
    menus.click("recordBack")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() ~= "CHARACTER" end)
    return shows
end

local function charges()
    play.choose(MAGE)
    inventory.open()
    local wand = play.check(inventory.itemIn(WAND_SLOT), "the wand in the mage's quick slot")
    inventory.close()
    return wand.usages
end

-- The spark flies to him; what it does is done once it has landed.
local function sparkTheFighter()
    local before = charges()
    play.choose(MAGE)
    menus.click(play.actionBarButton(WAND))
    play.frames(3)
    Zorbelin_OnPortraitLClick(FIGHTER)
    play.frames(3)
    play.equal(game:GetState(), 0, "the pointer's mode once the fighter is picked")
    play.waitFor("the charge to go", function()
        play.frames(15)
        return charges() < before
    end, 20)
    play.frames(60)
end

quest.begin()
local unhurt = play.hitPoints(FIGHTER)
play.check(not stoneShows(), "the fighter is stone before the draught")
play.choose(FIGHTER)
menus.click(play.actionBarButton(DRAUGHT))
play.waitFor("the draught drunk", stoneShows, 10)

for spark = 1, SKINS do
    sparkTheFighter()
    play.equal(play.hitPoints(FIGHTER), unhurt, "the fighter's hit points after spark " .. spark)
end
display.keep("stone_worn")
play.check(not stoneShows(), "the stone skin outlasted its skins")

sparkTheFighter()
play.waitFor("the third spark to hurt", function() return play.hitPoints(FIGHTER) < unhurt end, 120)
play.quit()
