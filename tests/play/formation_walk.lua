-- The party walks in formation, by clicks. The fighter alone, sent to a spot and, with Shift held while he walks, on
-- to another, goes to the first and then the second; told by his bar's Guard to guard a spot, he goes there. The
-- formation of four abreast and two behind is chosen on a formation button of the party's bar. The formation button
-- dragged eastwards from a spot sends the four to the spot, turned to face east, so that they stand one behind another
-- down the screen, four cells apart; a click on the ground due south of them then sends them there abreast, across the
-- way they walk. Told to guard a spot due north of there, by the fighter's Guard with the whole party chosen after it,
-- they go there in the same row, the fighter on the spot.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local PARTY = {"fighter", "mage", "thief", "priest"} -- script names
local FOUR_AND_TWO = 3 -- the formation's number, and the bar's button that offers it
local GUARDED = {x = 900, y = 640}
local FIRST, THEN = {x = 700, y = 700}, {x = 820, y = 600} -- the fighter's two spots, the second added by Shift
local EAST = {x = 780, y = 640}
local DRAGGED_TO = {x = 900, y = 640}
local SOUTH = {x = 780, y = 760}
local CELL_ACROSS, CELL_DOWN = 16, 12 -- pixels of the search map's cells
-- The places of four in this formation lie at 0, 4, -4 and 8 cells along its row.
local ROW_LENGTH = 12
local SLACK = 8 -- pixels: a place taken a little aside
local NEAR = 16 -- pixels across and down together
local PATIENCE = 1800 -- frames: a walk across the village
local LOOK = 20 -- frames between looks

-- Where each of the party stands on the screen, all looked for at once.
local function places()
    local found = {}
    for index, name in ipairs(PARTY) do found[index] = play.screenPointOf(name) end
    return found
end

local function spread(found, axis)
    local least, most = math.huge, -math.huge
    for _, point in ipairs(found) do
        least, most = math.min(least, point[axis]), math.max(most, point[axis])
    end
    return most - least
end

local function waitForRow(what, along, across, cell)
    local found
    play.check(pcall(play.waitFor, what, function()
        play.frames(LOOK)
        found = places()
        return spread(found, across) <= SLACK and spread(found, along) >= ROW_LENGTH * cell - SLACK
    end, PATIENCE / LOOK), ("waited in vain for %s: %d across, %d down"):format(what, spread(found, "x"),
        spread(found, "y")))
end

-- Whether the fighter stands at the world point, looked at every other frame.
local function fighterAt(point)
    return play.apart(play.screenPointOf("fighter"), display.screenPointAt(point)) <= NEAR
end

quest.begin()
display.focus()

-- ---- The fighter alone walks to a spot and then on to the one that Shift adds.

play.choose(FIGHTER)
play.clickGround(FIRST)
play.frames(5)
display.send("keydown shift")
play.frames(2)
play.clickGround(THEN)
play.frames(2)
display.send("keyup shift")
play.waitFor("the fighter at the first spot", function() return fighterAt(FIRST) end, PATIENCE / 4)
play.waitFor("the fighter at the spot added to his walk", function()
    play.frames(LOOK)
    return fighterAt(THEN)
end, PATIENCE / LOOK)

-- ---- The fighter alone guards a spot.

play.choose(FIGHTER)
menus.click(play.actionBarButton("Guard"))
play.clickGround(GUARDED)
play.waitFor("the fighter at the spot he guards", function()
    play.frames(LOOK)
    return play.apart(play.screenPointOf("fighter"), display.screenPointAt(GUARDED)) <= NEAR
end, PATIENCE / LOOK)

-- ---- The party in the formation of four abreast.

play.chooseTheParty()
display.rightClick(play.actionBarButton("Formation"))
play.frames(5)
menus.click("actionBar" .. FOUR_AND_TWO)
play.frames(5)
play.equal(game:GetFormation(), FOUR_AND_TWO, "the party's formation")

display.formationDrag(EAST, DRAGGED_TO)
waitForRow("the party facing east, one behind another", "y", "x", CELL_DOWN)
play.clickGround(SOUTH)
waitForRow("the party abreast, walking south", "x", "y", CELL_ACROSS)

-- ---- The whole party guards a spot due north of them, in the formation.

play.choose(FIGHTER)
menus.click(play.actionBarButton("Guard"))
play.chooseTheParty()
play.clickGround(EAST)
waitForRow("the party abreast, guarding a spot to the north", "x", "y", CELL_ACROSS)
play.check(play.apart(play.screenPointOf("fighter"), display.screenPointAt(EAST)) <= NEAR,
    "the fighter does not stand at the spot the party guards")
play.quit()
