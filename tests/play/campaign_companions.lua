-- Zezar's kiss and the protagonist's raising in the campaign of engine mode 3, by clicks. The companion of the start
-- area joins him a little wounded, picks the kiss from the campaign's special toolbar and then his portrait: she draws
-- three of his health into her, and he loses them as the game's difficulty weighs what a member of the party loses.
-- Then she falls. He picks Raise Dead from his toolbar and then her portrait: the light of the raising gathers over her body,
-- the view turns onto her, and she stands up again, with the one hit point that a raising gives, one of the party
-- still.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Kissed"
local COMPANION, COMPANION_SLOT = "ZEZAR", 1
local RAISE, KISS = "Raise Dead", "Kiss"
local KISSED = 3 -- hit points
local PICK_OBJECT = 2 -- the pointer's mode while it waits for a creature
local RAISED_HIT_POINTS = 1
local PATIENCE = 600 -- frames
local MIDDLE, NEAR = {x = 512, y = 384}, 40 -- of the screen, in pixels

local function hers() return (play.hitPoints(COMPANION_SLOT)) end
local function his() return (play.hitPoints(0)) end

-- The chosen member's ability from the special toolbar, at whom `pick` picks.
local function useAbility(slot, ability, pick)
    play.choose(slot)
    menus.click("actionBarSpecials")
    menus.click(play.actionBarButton(ability))
    play.frames(3)
    play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode for " .. ability)
    pick()
    play.frames(3)
    play.equal(game:GetState(), 0, "the pointer's mode once the target of " .. ability .. " is picked")
end

campaign_start.newGame(NAME)
play.frames(20)
play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, PATIENCE)
play.frames(30)

-- ---- The kiss

local herBefore, herMost = play.hitPoints(COMPANION_SLOT)
local hisBefore = his()
play.check(herBefore + KISSED <= herMost, ("she comes too little wounded for a kiss: %d of %d"):format(herBefore, herMost))
useAbility(COMPANION_SLOT, KISS, function() Zorbelin_OnPortraitLClick(0) end)
play.waitFor("her health to rise", function()
    play.frames(5)
    return hers() > herBefore
end, PATIENCE / 5)
display.keep("campaign_companions_kiss")
play.frames(30)
play.equal(hers(), herBefore + KISSED, "her hit points after the kiss")
-- What she takes reaches him as a blow, which the difficulty makes lighter or heavier.
local weighed = KISSED * game:GetOptions().m_nDifficultyMultiplier / 100
weighed = weighed < 0 and math.ceil(weighed) or math.floor(weighed)
play.equal(hisBefore - his(), KISSED + weighed, "what he lost to the kiss")

-- ---- The raising

-- Her fall is not what is shown here: the console fells her.
C:Eval(('Kill("%s")'):format(COMPANION), 0)
play.waitFor("the companion to fall", function() return hers() <= 0 end, PATIENCE)
play.frames(120)
display.keep("campaign_companions_fallen")

useAbility(0, RAISE, function() Zorbelin_OnPortraitLClick(COMPANION_SLOT) end)
play.waitFor("her to stand up", function()
    play.frames(5)
    return hers() > 0
end, PATIENCE / 5)
play.equal(hers(), RAISED_HIT_POINTS, "her hit points once raised")
play.equal(game:GetNumCharacters(), 2, "the party once she is raised")
play.frames(20)
display.keep("campaign_companions_light")
play.frames(100)
display.keep("campaign_companions_raised")
Zorbelin_HoverMouseOverObject(COMPANION)
play.frames(2)
local x, y = Zorbelin_GetMousePosition()
play.check(math.abs(x - MIDDLE.x) + math.abs(y - MIDDLE.y) < NEAR, ("the view is not on her, at %d, %d"):format(x, y))
play.equal(hers(), RAISED_HIT_POINTS, "her hit points once the light has gone")
play.quit()
