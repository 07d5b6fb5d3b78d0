-- The protagonist's raising in the campaign of engine mode 3, by clicks: the companion of the start area joins him and
-- falls. He picks Raise Dead from the campaign's special toolbar and then her portrait: the light of the raising
-- gathers over her body, the view turns onto her, and she stands up again, with the one hit point that a raising gives,
-- one of the party still.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Raiser"
local COMPANION, COMPANION_SLOT = "ZEZAR", 1
local RAISE = "Raise Dead"
local PICK_OBJECT = 2 -- the pointer's mode while it waits for a creature
local RAISED_HIT_POINTS = 1
local PATIENCE = 600 -- frames
local MIDDLE, NEAR = {x = 512, y = 384}, 40 -- of the screen, in pixels

local function hers() return (play.hitPoints(COMPANION_SLOT)) end

campaign_start.newGame(NAME)
play.frames(20)
play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, PATIENCE)
play.frames(30)

-- Her fall is not what is shown here: the console fells her.
C:Eval(('Kill("%s")'):format(COMPANION), 0)
play.waitFor("the companion to fall", function() return hers() <= 0 end, PATIENCE)
play.frames(120)
display.keep("campaign_raise_fallen")

play.choose(0)
menus.click("actionBarSpecials")
menus.click(play.actionBarButton(RAISE))
play.frames(3)
play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for " .. RAISE)
Zorbelin_OnPortraitLClick(COMPANION_SLOT)
play.frames(3)
play.equal(game:GetState(), 0, "the pointer's mode once her portrait is picked")
play.waitFor("her to stand up", function()
    play.frames(5)
    return hers() > 0
end, PATIENCE / 5)
play.equal(hers(), RAISED_HIT_POINTS, "her hit points once raised")
play.equal(game:GetNumCharacters(), 2, "the party once she is raised")
play.frames(20)
display.keep("campaign_raise_light")
play.frames(100)
display.keep("campaign_raise_raised")
Zorbelin_HoverMouseOverObject(COMPANION)
play.frames(2)
local x, y = Zorbelin_GetMousePosition()
play.check(math.abs(x - MIDDLE.x) + math.abs(y - MIDDLE.y) < NEAR, ("the view is not on her, at %d, %d"):format(x, y))
play.equal(hers(), RAISED_HIT_POINTS, "her hit points once the light has gone")
play.quit()
