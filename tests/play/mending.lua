-- The pilgrim's mending at the shrine, by clicks: the acolyte sets the party in the roll of pilgrims, and offers the
-- fighter no mending while he is whole. The mage's wand of sparks grazes him, and now he may ask her to mend him as she
-- would any pilgrim. The message log gives her words
-- over him under her name, and the hit points under his portrait are at their most again.
-- display

local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local WAND = "Wand of sparks"
local PICK_OBJECT = 2 -- the pointer's mode while an item waits for its target
local ROLL = "Set our names in the shrine's roll of pilgrims."
local MEND = "Will you mend me, sister, as you would any pilgrim?"
local BYE = "We are well, thank you."
local MENDING = "Sister Elda: Ford and dawn, make this pilgrim whole."
local SPARK = 300 -- frames: the wand's spark, from the mage's hand to the fighter

local function repliesAre() return "the replies are " .. table.concat(villagers.replies(), " | ") end

-- The mage points her wand at the fighter's portrait until a spark takes some of his hit points.
local function grazeTheFighter()
    local _, most = play.hitPoints(FIGHTER)
    for _ = 1, 5 do
        play.choose(MAGE)
        menus.click(play.actionBarButton(WAND))
        play.frames(3)
        play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for the wand")
        Zorbelin_OnPortraitLClick(FIGHTER)
        if pcall(play.waitFor, "the spark", function() return play.hitPoints(FIGHTER) < most end, SPARK) then return end
    end
    error("the sparks never reached the fighter")
end

quest.begin()
local well, most = play.hitPoints(FIGHTER)
play.equal(well, most, "the fighter's hit points before the sparks")
-- Whole, he is not offered it.
villagers.talk(FIGHTER, "acolyte")
villagers.answer(ROLL)
play.check(villagers.offered(BYE) and not villagers.offered(MEND), repliesAre())
villagers.leave(BYE)

grazeTheFighter()
local grazed = play.hitPoints(FIGHTER)

villagers.talk(FIGHTER, "acolyte")
villagers.answer(ROLL)
play.check(villagers.offered(MEND) and villagers.offered(BYE), repliesAre())
play.equal(play.hitPoints(FIGHTER), grazed, "the fighter's hit points before he asks for the mending")
play.check(not villagers.said(MENDING), "the acolyte says the mending before she is asked")
-- Her reply's actions are hers to carry out once the talk is over.
villagers.leave(MEND)
play.waitFor("the acolyte's words", function() return villagers.said(MENDING) end, 100)
play.waitFor("the fighter mended", function() return play.hitPoints(FIGHTER) == most end, 30)
play.quit()
