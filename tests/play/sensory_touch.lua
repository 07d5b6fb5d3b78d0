-- The sensory touch in the campaign of engine mode 3, by clicks: the companion of the start area joins the protagonist
-- a little wounded, and he touches her with the ability from the campaign's special toolbar, which gives her of his
-- own health. Her portrait shows her whole again, or nearer it, and his shows him poorer by what she gained, as the
-- game's difficulty weighs what a member of the party loses.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Giver"
local TOUCH = "Sensory Touch"
local PICK_OBJECT = 2 -- the pointer's mode while it waits for a creature
local MOST_GIVEN = 6 -- two and a die of four

campaign_start.newGame(NAME)
play.frames(20)
play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, 600)
play.frames(30)

local hers, herMost = play.hitPoints(1)
local his = play.hitPoints(0)
play.check(hers < herMost, ("the companion comes wounded, not %d of %d"):format(hers, herMost))

play.choose(0)
menus.click("actionBarSpecials")
menus.item("contextBarBack")
menus.click(play.actionBarButton(TOUCH))
play.frames(3)
play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for " .. TOUCH)
play.clickOn("ZEZAR")
play.waitFor("her health to rise", function()
    play.frames(5)
    return play.hitPoints(1) > hers
end, 200)
display.keep("sensory_touch_given")
play.frames(30)

local given = play.hitPoints(1) - hers
play.check(given <= MOST_GIVEN and hers + given <= herMost, ("she gained %d from %d of %d"):format(given, hers, herMost))
-- What he gives reaches him as a blow, which the difficulty makes lighter or heavier.
local weighed = given * game:GetOptions().m_nDifficultyMultiplier / 100
weighed = weighed < 0 and math.ceil(weighed) or math.floor(weighed)
play.equal(his - play.hitPoints(0), given + weighed, "what he lost of what she gained")
play.quit()
