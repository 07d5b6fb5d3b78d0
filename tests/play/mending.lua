-- The pilgrim's mending at the shrine, by clicks: the acolyte sets the party in the roll of pilgrims, and offers the
-- fighter no mending while he is whole. The mage's wand of sparks grazes him, and now he may ask her to mend him as she
-- would any pilgrim. The message log gives her words
-- over him under her name, and the hit points under his portrait are at their most again.
-- display

local member = require "member"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local WAND = "Wand of sparks"
local ROLL = "Set our names in the shrine's roll of pilgrims."
local MEND = "Will you mend me, sister, as you would any pilgrim?"
local BYE = "We are well, thank you."
local MENDING = "Sister Elda: Ford and dawn, make this pilgrim whole."

local function repliesAre() return "the replies are " .. table.concat(villagers.replies(), " | ") end

-- The mage points her wand at the fighter's portrait until a spark takes some of his hit points.
local function grazeTheFighter() member.woundAtPortrait(MAGE, WAND, FIGHTER) end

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
