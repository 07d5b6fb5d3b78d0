-- Hilde the smith keeps a visitor's arms at her forge, by clicks: asked, she takes the staff out of the mage's hand, and
-- the inventory shows the hand empty; when the mage has gone across the square and comes back by the forge, the smith
-- comes up and talks, offering to give them back instead of keeping them, and the staff comes back
-- out of the smith's pack into the mage's hand, and the forge has nothing of hers left to give. Asked to walk with the mage,
-- the smith leaves her fire and keeps beside her across the square, and told to go home she goes back to her fire and
-- says, in the message log, that she is back.
-- display
-- start: --set "Program Options" Tooltips 1

local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local MAGE = 1 -- the portrait slot
local KEEP = "Keep my arms at your forge, Hilde, while I am in the village."
local RETURN = "I will have my arms back now."
local STAFF = "STAFF"
local HANDED_OVER = 60 -- frames: the game's messages carry the staff over within a few
local WALK = "Walk with me a while, Hilde."
local HOME = "Back to your forge, Hilde: I am safe enough."
local SMITH_NAME = "Hilde the Smith"
local BACK = SMITH_NAME .. ": Back to the anvil, then."
local MAGE_NAME = "Isolde"
local BY_THE_FIRE = {x = 330, y = 680} -- where the smith keeps
local ACROSS_THE_SQUARE = {x = 700, y = 600}
local BY_THE_FORGE = {x = 300, y = 600} -- a few steps from where she stands
local BESIDE = 160 -- pixels on the screen: a few steps, as a guard keeps up with her charge
local STROLL = 900 -- frames: across the square, with room to spare

local function repliesAre() return "the replies are " .. table.concat(villagers.replies(), " | ") end

-- What the mage holds in her weapon hand, and where her pack holds a staff, as her inventory shows them.
local function mageHolds()
    play.choose(MAGE)
    inventory.open()
    local held = inventory.itemIn("weapon0")
    local packed = member.packSlotOf(STAFF)
    inventory.close()
    return held and held.res:upper(), packed
end

-- How far apart the two of those script names stand on the screen, in pixels, the view turned to the first.
local function apart(one, other)
    Zorbelin_LookAtObjectInWorld(one)
    play.frames(3)
    local points = {}
    for _, name in ipairs({one, other}) do
        Zorbelin_HoverMouseOverObject(name)
        play.frames(2)
        local x, y = Zorbelin_GetMousePosition()
        points[#points + 1] = {x = x, y = y}
    end
    return math.abs(points[1].x - points[2].x) + math.abs(points[1].y - points[2].y)
end

quest.begin()
local held, packed = mageHolds()
play.equal(held, STAFF, "the mage's weapon before the forge")
play.equal(packed, nil, "the staff in the mage's pack before the forge")

villagers.talk(MAGE, "smith")
play.check(villagers.offered(KEEP) and not villagers.offered(RETURN), repliesAre())
villagers.leave(KEEP)
play.frames(HANDED_OVER)
held, packed = mageHolds()
play.equal(held, nil, "the mage's weapon once the smith keeps her arms")
play.equal(packed, nil, "the staff in the mage's pack once the smith keeps her arms")

-- The mage goes off across the square, and comes back by the forge: the smith comes up to her and talks.
play.choose(MAGE)
play.clickGround(ACROSS_THE_SQUARE)
play.waitFor("the mage across the square", function() return play.standsNear(MAGE_NAME, ACROSS_THE_SQUARE) end,
    STROLL / 150)
play.check(Zorbelin_GetCurrentScreenName() ~= "WORLD_DIALOG", "the smith talks to the mage across the square")
play.clickGround(BY_THE_FORGE)
play.waitFor("the smith to call the mage over", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end,
    STROLL)
menus.waitForTop("WORLD_DIALOG")
play.check(villagers.offered(RETURN) and not villagers.offered(KEEP), repliesAre())
villagers.leave(RETURN)
play.waitFor("the staff back in the mage's hand", function() return mageHolds() == STAFF end, 10)
play.equal(select(2, mageHolds()), nil, "the staff in the mage's pack once she has her arms back")

-- The smith's pack is empty again: asked to give back once more, the mage would get nothing, and she is offered the
-- keeping again.
villagers.talk(MAGE, "smith")
play.check(villagers.offered(KEEP) and not villagers.offered(RETURN), repliesAre())

-- She walks with the mage: the mage crosses the square, and the smith is soon beside her, far from her fire.
villagers.leave(WALK)
play.choose(MAGE)
play.clickGround(ACROSS_THE_SQUARE)
play.waitFor("the mage across the square", function() return play.standsNear(MAGE_NAME, ACROSS_THE_SQUARE) end,
    STROLL / 150)
play.waitFor("the smith beside the mage", function() return apart("mage", "smith") < BESIDE end, STROLL)
play.check(not play.standsNear(SMITH_NAME, BY_THE_FIRE), "the smith still stands by her fire")

-- Sent home, she goes back to where she stood, says so, and keeps watch by her fire.
villagers.talk(MAGE, "smith")
play.check(villagers.offered(HOME) and not villagers.offered(WALK), repliesAre())
villagers.leave(HOME)
play.check(not villagers.said(BACK), "the smith is back before she sets out")
play.waitFor("the smith's word that she is back", function() return villagers.said(BACK) end, STROLL)
play.waitFor("the smith by her fire", function() return play.standsNear(SMITH_NAME, BY_THE_FIRE) end, STROLL / 150)
play.quit()
