-- The keys of the party's orders, in the village. A pair's key, or the front or back three's, chooses those members,
-- and pressed again while they are chosen it brings the view to the first of them; a member's own key, pressed while
-- that member alone is chosen, does the same. The guard and talk keys have the pointer wait for a spot or a creature,
-- and a second press lets it go; the attack key has it wait for a foe, which Escape calls off. The thief's keys work
-- his skills from the bar of his abilities, and for the fighter, who has none, show nothing. The ground's things and
-- the combat log come and go by their keys, and the log's window goes where its heading is dragged.
-- display

local display = require "display"
local play = require "play"
local quest = require "quest"

local NORMAL, PICK_OBJECT, PICK_GUARD = 0, 2, 3 -- the pointer's modes
local ITEMS_BAR, ABILITIES_BAR = 115, 118
local FIGHTER, THIEF = 0, 2 -- portrait slots
local CENTRED = 24 -- pixels on the screen: a figure the view was brought to stands this near where the first did
local AWAY = 120 -- pixels: and this far from it once the view looks elsewhere

local function press(key)
    Zorbelin_PressKeyboardButton(key)
    play.frames(4)
end

-- The view is taken to the fowler on the shore, away from the party.
local function lookAway()
    Zorbelin_LookAtObjectInWorld("fowler")
    play.frames(4)
end

-- The combat log's heading dragged up and to the left with the mouse: the window follows it by as much.
local LOG_DRAG = {x = -200, y = -120}
local function dragTheLog()
    local x, y, width = Zorbelin_GetAreaScreen("us5CombatLogHeading")
    local fromX, fromY = Zorbelin_GetOffset("WORLD_COMBATLOG")
    local grip = {x = x + math.floor(width / 2), y = y + 20}
    display.send("mousemove %d %d", grip.x, grip.y)
    play.frames(3)
    display.send("mousedown 1")
    play.frames(3)
    for step = 1, 4 do
        display.send("mousemove %d %d", grip.x + LOG_DRAG.x * step / 4, grip.y + LOG_DRAG.y * step / 4)
        play.frames(3)
    end
    display.send("mouseup 1")
    play.waitFor("the log to follow its heading", function()
        local toX, toY = Zorbelin_GetOffset("WORLD_COMBATLOG")
        return toX == fromX + LOG_DRAG.x and toY == fromY + LOG_DRAG.y
    end, 60)
    local movedX, movedY = Zorbelin_GetAreaScreen("us5CombatLogHeading")
    play.equal(movedX - x, LOG_DRAG.x, "how far the heading went across the screen")
    play.equal(movedY - y, LOG_DRAG.y, "how far the heading went up the screen")
end

quest.begin()
play.frames(20)

-- The front three, chosen by their key and then brought into view: the fighter stands where a centred figure does.
lookAway()
press("[")
press("[")
local centre = play.screenPointOf("fighter")

-- The second pair, the thief and the priest: the view comes to the thief only at the second press.
lookAway()
play.check(play.apart(play.screenPointOf("thief"), centre) > AWAY, "the fowler is too near the thief")
press("8")
play.check(play.apart(play.screenPointOf("thief"), centre) > AWAY, "the pair's first key moved the view")
press("8")
play.check(play.apart(play.screenPointOf("thief"), centre) < CENTRED, "the pair's second key left the view")

-- The back three of a party of four are the priest alone, and her own key then brings her into view too.
lookAway()
press("]")
press("]")
play.check(play.apart(play.screenPointOf("priest"), centre) < CENTRED, "the back three's key left the view")
lookAway()
press("4")
play.check(play.apart(play.screenPointOf("priest"), centre) < CENTRED, "the priest's key left the view")

-- The third pair has nobody in a party of four: the priest stays chosen, and her key still finds her so.
lookAway()
press("9")
press("4")
play.check(play.apart(play.screenPointOf("priest"), centre) < CENTRED, "the third pair's key changed the choice")

-- The first pair is chosen, so the fighter's key chooses him alone, and only its second press brings the view.
press("7")
lookAway()
press("1")
play.check(play.apart(play.screenPointOf("fighter"), centre) > AWAY, "the fighter's key moved the view of a pair")
press("1")
play.check(play.apart(play.screenPointOf("fighter"), centre) < CENTRED, "the fighter's key left the view")

-- Guard and talk have the pointer wait, and let it go at the second press.
_G.lastShownContextMenu = nil
press("g")
play.equal(game:GetState(), PICK_GUARD, "the pointer's mode after the guard key")
play.equal(_G.lastShownContextMenu, ITEMS_BAR, "the bar that the guard key shows")
press("g")
play.equal(game:GetState(), NORMAL, "the pointer's mode after the guard key again")
press("e")
play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode after the talk key")
press("e")
play.equal(game:GetState(), NORMAL, "the pointer's mode after the talk key again")

-- The attack key waits for a foe, and Escape calls it off; the stop key leaves the pointer as it is.
press("y")
play.equal(game:GetState(), PICK_OBJECT, "the pointer's mode after the attack key")
press("escape")
play.equal(game:GetState(), NORMAL, "the pointer's mode after Escape")
press("o")
play.equal(game:GetState(), NORMAL, "the pointer's mode after the stop key")

-- The fighter has no thief's skills: the keys show no bar.
play.choose(FIGHTER)
_G.lastShownContextMenu = nil
for _, key in ipairs({"u", "z", "f"}) do
    press(key)
    play.equal(_G.lastShownContextMenu, nil, "the bar that the fighter's key " .. key .. " shows")
end

-- The thief's find-traps key has him search, from the bar of his abilities.
play.choose(THIEF)
press("f")
play.equal(_G.lastShownContextMenu, ABILITIES_BAR, "the bar that the thief's key shows")
press("o")

-- The ground's things and the combat log, shown and hidden.
for _, shown in ipairs({{".", "WORLD_QUICKLOOT", "quickLootToggle"}, {",", "WORLD_COMBATLOG", "combatLogToggle"}}) do
    local key, menu, toggle = table.unpack(shown)
    press(key)
    play.check(Zorbelin_IsMenuOnStack(menu), menu .. " is not shown after its key")
    play.equal(_G[toggle], 1, toggle)
    if menu == "WORLD_COMBATLOG" then dragTheLog() end
    press(key)
    play.check(not Zorbelin_IsMenuOnStack(menu), menu .. " is still shown after its key again")
    play.equal(_G[toggle], 0, toggle)
end
play.quit()
