-- The draught of the stone, by clicks, in the village. The fighter drinks it from his quick slot, and his record shows
-- the stone skin's icon. The mage points her wand of sparks at his portrait twice: each spark wears away a skin, and
-- his hit points under the portrait stay where they were; with both skins gone the icon is gone, and the third spark
-- hurts him.
-- display

local display = require "display"
local inventory = require "inventory"
local member = require "member"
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

local function stoneShows()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.statusEffects[STONE_ICON] ~= nil end)
end

local function charges() return member.charges(MAGE, WAND_SLOT, "the wand in the mage's quick slot") end

-- The spark flies to him; what it does is done once it has landed.
local function sparkTheFighter() member.useAtPortrait(MAGE, WAND, FIGHTER, charges, 60) end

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
