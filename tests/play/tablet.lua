-- The campaign's tablet, by clicks, keys and the X server's mouse, in the start area of engine mode 3. Its button on
-- the action bar brings six toggles: the selection mode, on which a frame dragged about the companion chooses her
-- alone, so that she alone walks off; the highlighting of what can be used; running; the things on the ground; the
-- combat log; and a quick save, written by a click and again by a right click. Each is clicked on and off again, and
-- the bar goes back to the weapons. The button beside it brings the screens: the escape menu, the books, the record,
-- the journal, the area map and the pack each open from it, and the party rests from it. Last a right double click on
-- the ground sends the party there.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local PROTAGONIST, COMPANION = "Tobias", "Zezar"
local TOGGLES, SCREEN_BUTTONS = 6, 8 -- the tablet's buttons, of toggles and of screens
local HOUR = 4500 -- ticks of the game's clock
local QUICK_SAVE, SELECTION, HIGHLIGHT, RUNNING, GROUND, LOG = 0, 1, 2, 3, 4, 5 -- their positions
local HIS_PLACE, HER_PLACE = {x = 520, y = 560}, {x = 760, y = 600} -- world points of the start area
local HER_WALK, OVER_THERE = {x = 700, y = 700}, {x = 600, y = 640}
local FRAME = {x = 70, y = 60} -- half the dragged frame, in world pixels
local PATIENCE = 900 -- frames
local QUICK_SAVED = play.home("save/000000001-Quicksave/TAVOSH.GAM")

-- Where a world point lies on the screen, as the pointer finds it.
local function onScreen(point)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    return Zorbelin_GetMousePosition()
end

local function tablet()
    menus.click("actionBarTablet")
    play.waitFor("the tablet", function() return buttonArray:GetNumberOccupiedSlots() == TOGGLES end, 30)
end

-- A toggle clicked, and the script goes on once what it reads has changed.
local function toggle(position, what, read)
    tablet()
    local before = read()
    menus.click("actionBar" .. position)
    play.waitFor(what .. " to change", function() return read() ~= before end, 30)
    return read()
end

local function sendTo(slot, point, name)
    play.choose(slot)
    play.clickGround(point)
    play.waitFor(name .. " at her place", function() return play.standsNear(name, point) end, PATIENCE / 150)
end

campaign_start.newGame(PROTAGONIST)
play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, 600)
play.frames(30)

-- ---- The selection mode: a frame dragged about her chooses her alone.

sendTo(0, HIS_PLACE, PROTAGONIST)
sendTo(1, HER_PLACE, COMPANION)
local her = play.whereNear(COMPANION, HER_PLACE)
play.check(her, "the companion is not found at her place")
play.chooseTheParty()
local function selecting() return worldScreen:SelectionModeEnabled() end
play.check(toggle(SELECTION, "the selection mode", selecting), "the selection mode is not on")
play.equal(buttonArray:GetNumberOccupiedSlots(), TOGGLES, "the tablet's buttons after a click")
display.keep("tablet_selection")
local left, top = onScreen({x = her.x - FRAME.x, y = her.y - FRAME.y})
local right, bottom = onScreen({x = her.x + FRAME.x, y = her.y + FRAME.y})
display.send("mousemove %d %d", left, top)
display.send("mousedown 1")
display.send("mousemove %d %d", math.floor((left + right) / 2), math.floor((top + bottom) / 2))
display.send("mousemove %d %d", right, bottom)
display.send("mouseup 1")
play.frames(5)
play.check(not toggle(SELECTION, "the selection mode", selecting), "the selection mode is not off")
play.clickGround(HER_WALK)
play.waitFor("the companion to walk off", function() return play.standsNear(COMPANION, HER_WALK) end,
    PATIENCE / 150)
play.check(play.standsNear(PROTAGONIST, HIS_PLACE), "the protagonist left his place")

-- ---- The other toggles, each on and off again.

local function highlight() return worldScreen:HighlightEnabled() end
play.check(toggle(HIGHLIGHT, "the highlighting", highlight), "the highlighting is not on")
play.equal(_G.highlightButtonToggle, 1, "the highlight's global")
display.keep("tablet_highlight")
play.check(not toggle(HIGHLIGHT, "the highlighting", highlight), "the highlighting is not off")
play.equal(_G.highlightButtonToggle, 0, "the highlight's global")

local running = game:GetAlwaysRun()
local function runs() return game:GetAlwaysRun() end
play.equal(toggle(RUNNING, "running", runs), not running, "running once clicked")
play.equal(toggle(RUNNING, "running", runs), running, "running clicked again")

local function ground() return Zorbelin_IsMenuOnStack("WORLD_QUICKLOOT") ~= nil end
play.check(toggle(GROUND, "the things on the ground", ground), "the things on the ground are not shown")
play.equal(_G.hadQuickLoot, 1, "the tablet's word that they were not shown")
play.check(not toggle(GROUND, "the things on the ground", ground), "the things on the ground are still shown")
play.equal(_G.hadQuickLoot, 0, "the tablet's word that they were shown")

local function combatLog() return Zorbelin_IsMenuOnStack("WORLD_COMBATLOG") ~= nil end
local logShown = combatLog()
play.equal(toggle(LOG, "the combat log", combatLog), not logShown, "the combat log once clicked")
play.equal(toggle(LOG, "the combat log", combatLog), logShown, "the combat log clicked again")

-- ---- A quick save by a click, and another by a right click.

local function saved() return play.read(QUICK_SAVED) end
toggle(QUICK_SAVE, "the quick save", saved)
local first = saved()
play.check(first, "the quick save is not written")
tablet()
display.moveTo("actionBar" .. QUICK_SAVE)
display.send("click 3")
play.waitFor("the second quick save", function() return saved() ~= first end, PATIENCE)

menus.click("contextBarBack")
play.waitFor("the weapons", function() return buttonArray:GetNumberOccupiedSlots() ~= TOGGLES end, 30)

-- ---- The tablet's screens, each opened and left for the world again as the escape menu's Return does.

local SCREENS = {
    {0, "the escape menu", optionsScreen}, {2, "the priest's book", priestScreen}, {3, "the mage's book", mageScreen},
    {4, "the record", characterScreen}, {5, "the journal", journalScreen}, {6, "the area map", mapScreen},
    {7, "the inventory", inventoryScreen},
}
for _, screen in ipairs(SCREENS) do
    local position, what, engine = screen[1], screen[2], screen[3]
    menus.click("actionBarScreens")
    play.waitFor("the tablet's screens", function() return buttonArray:GetNumberOccupiedSlots() == SCREEN_BUTTONS end, 30)
    menus.click("actionBar" .. position)
    play.waitFor(what, function() return e:GetActiveEngine() == engine end, 60)
    play.frames(5)
    e:GetActiveEngine():OnLeftPanelButtonClick(0)
    play.waitFor("the world after " .. what, function() return e:GetActiveEngine() == worldScreen end, 60)
    -- The world's own menus come back over the context bar.
    play.waitFor("the context bar", function() return Zorbelin_IsMenuOnStack("WORLD_CONTEXT_BAR") end, 30)
    menus.click("contextBarBack")
end

-- Resting from the tablet: the night passes.
local before = timer:GetCurrentTime()
menus.click("actionBarScreens")
play.waitFor("the tablet's screens", function() return buttonArray:GetNumberOccupiedSlots() == SCREEN_BUTTONS end, 30)
menus.click("actionBar1")
play.waitFor("the rest", function() return timer:GetCurrentTime() > before + HOUR end, PATIENCE)
play.waitFor("the world after the rest", function() return e:GetActiveEngine() == worldScreen end, PATIENCE)
play.waitFor("the context bar", function() return Zorbelin_IsMenuOnStack("WORLD_CONTEXT_BAR") end, 30)
menus.click("contextBarBack")

-- ---- A right double click on the ground: the party goes there.

play.chooseTheParty()
display.send("mousemove %d %d", onScreen(OVER_THERE))
display.send("click --repeat 2 --delay 60 3")
play.waitFor("the protagonist over there", function() return play.standsNear(PROTAGONIST, OVER_THERE) end,
    PATIENCE / 150)
display.keep("tablet_done")
play.quit()
