-- What the play tests are written with. Any Lua error fails the test; a script that reaches its end has passed.

local log = require "log"

local play = {}

local DEFAULT_PATIENCE = 900 -- frames

-- Which of the script's starts this is, counted from 1.
play.start = tonumber(os.getenv("PLAY_START"))

function play.check(condition, message)
    if not condition then error(message or "check failed", 2) end
    return condition
end

function play.equal(actual, expected, what)
    if actual ~= expected then
        error(("%s is %s, not %s"):format(what or "the value", tostring(actual), tostring(expected)), 2)
    end
end

-- A script that must see a thing in the frame that shows it, whatever it is doing meanwhile, sets this to a function
-- that looks; it runs after every frame that the script waits.
play.everyFrame = nil

-- The hook resumes the script once a frame with this token of its own. A game's function that the script meets (a
-- metamethod of a table that it reads) may keep the script's coroutine, and resume it from the game's own calls:
-- there it is given back control at once, so that nothing of the script runs at the game's hand.
play.TICK = {}

function play.frames(count)
    for _ = 1, count or 1 do
        repeat until rawequal(coroutine.yield(), play.TICK)
        if play.everyFrame then play.everyFrame() end
    end
end

-- What a wait in vain leaves in the output, so that a run that failed on another machine can be read there: the last
-- lines of the message log, the game's time, and how each member of the party fares.
local LOG_LINES_TOLD = 40
local function tellHowItStands()
    local lines = {}
    for line in log.text():gmatch("[^\n]+") do lines[#lines + 1] = line end
    for index = math.max(1, #lines - LOG_LINES_TOLD + 1), #lines do io.stderr:write("log: ", lines[index], "\n") end
    pcall(function() io.stderr:write("game time: ", timer:GetCurrentTime(), "\n") end)
    for slot = 0, 5 do
        local ok, tooltip = pcall(Zorbelin_GetPortraitTooltip, slot)
        if ok and tooltip and tooltip ~= "" then
            io.stderr:write("portrait ", slot, ": ", (tooltip:gsub("\n", " / ")), "\n")
        end
    end
end

-- Gives the condition's first true value.
function play.waitFor(what, condition, frames)
    for _ = 0, frames or DEFAULT_PATIENCE do
        local value = condition()
        if value then return value end
        play.frames()
    end
    tellHowItStands()
    error("waited in vain for " .. what, 2)
end

-- Whether a sound is heard now whose wave has that name, or a name that begins so.
function play.hears(wave)
    for _, name in ipairs(soundsPlaying()) do
        if name:sub(1, #wave) == wave then return true end
    end
    return false
end

-- The game's name, as the installation's settings give it and the runner reads it, not as the game's scripts may have
-- changed it since: it names the writable folder and the window.
play.gameName = (function()
    local settings = assert(io.open("engine.lua"))
    local text = settings:read("*a")
    settings:close()
    return assert(text:match('\nengine_name *= *"([^"\n]*)"') or text:match('^engine_name *= *"([^"\n]*)"'))
end)()

-- The path of a file in the player's writable folder.
function play.home(name)
    return ("%s/.local/share/%s/%s"):format(os.getenv("HOME"), play.gameName, name)
end

-- The bytes of a file, or nil.
function play.read(path)
    local file = io.open(path, "rb")
    if not file then return nil end
    local bytes = file:read("*a")
    file:close()
    return bytes
end

-- The test has passed if this action ends the program in good order.
function play.quitBy(action)
    assert(io.open(os.getenv("PLAY_PASSED"), "w")):close()
    action()
    play.waitFor("the program to end", function() return false end)
end

function play.quit()
    play.quitBy(Zorbelin_ShutdownGame)
end

-- As a player points at a thing before clicking it: the click goes to what lies under the pointer. A creature that
-- may have moved out of the view is looked for first, as a player scrolls to it.
function play.clickOn(name, lookFirst)
    if lookFirst then
        Zorbelin_LookAtObjectInWorld(name)
        play.frames(2)
    end
    Zorbelin_HoverMouseOverObject(name)
    play.frames(3)
    Zorbelin_ClickObjectInWorld(name)
end

-- As a player clicks the ground: the pointer there first, then the button.
function play.clickGround(point)
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(2)
    Zorbelin_ClickWorldAt(point.x, point.y)
end

-- A member of the party chosen alone, by a click on its portrait.
function play.choose(slot)
    Zorbelin_OnPortraitLClick(slot)
    play.frames(2)
end

-- The action bar's button whose tooltip names this, for whoever is chosen.
function play.actionBarButton(what)
    return play.waitFor("the button of " .. what, function()
        for slot = 0, 11 do
            local text = _G.actionBarTooltip and _G.actionBarTooltip[slot]
            if text and text:find(what, 1, true) then return "actionBar" .. slot end
        end
    end)
end

-- A portrait's hit points, as its tooltip shows them: below nothing for one who fell past it.
function play.hitPoints(slot)
    local now, most = (Zorbelin_GetPortraitTooltip(slot) or ""):match("(%-?%d+)/(%d+)")
    return tonumber(now), tonumber(most)
end

-- Who the tooltip beside the pointer names, once the pointer has rested on a world point.
function play.whoIsAt(point)
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOver(point.x, point.y)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("^[^\n]*")
end

-- What the tooltip beside the pointer names, once the pointer rests on the one of that script name, looked for in the
-- world first.
function play.nameOf(name)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(2)
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(name)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("^[^\n]*")
end

-- Where the one of that name stands on the screen, with the view where it is, as {x, y}: where the pointer goes to point
-- at him.
function play.screenPointOf(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

-- How far apart two points of the screen are, across and down together.
function play.apart(a, b) return math.abs(a.x - b.x) + math.abs(a.y - b.y) end

-- Where the pointer finds the one of that name about the world point, or nil: 32 pixels to either side and 24 up and
-- down, or `reach` times that. Only one who stands is named: the fallen lie where the pointer passes over them. Each
-- point looked at takes 6 frames.
function play.whereNear(name, point, reach)
    reach = reach or 1
    for dy = -24 * reach, 24 * reach, 12 do
        for dx = -32 * reach, 32 * reach, 16 do
            local at = {x = point.x + dx, y = point.y + dy}
            if play.whoIsAt(at) == name then return at end
        end
    end
end

-- Whether the one of that name stands about the world point: a creature sent there, or put there, may have stepped
-- aside to a free square. The pointer looks about the point, which takes some 150 frames.
function play.standsNear(name, point) return play.whereNear(name, point) ~= nil end

-- Where the pointer comes to rest on a door, on the screen, once the view has been drawn looking at the door: on the
-- middle of its leaf. A door that has swung open has its leaf, and the spot that the view looks at, elsewhere.
function play.pointerOnDoor(name)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return ("%s %s"):format(x, y)
end

-- Whoever is chosen goes to the door and opens it, and the script goes on once it stands open, as the player sees
-- it: the way there is as long as those in the way make it, and any order given before the door has swung calls
-- the opening off. Each look takes 4 frames.
function play.openDoor(name, frames) play.swingDoor(name, "open", frames) end

-- The same for an open door, which whoever is chosen closes.
function play.closeDoor(name, frames) play.swingDoor(name, "close", frames) end

function play.swingDoor(name, what, frames)
    local before = play.pointerOnDoor(name)
    play.clickOn(name)
    play.waitFor("the door " .. name .. " to " .. what, function() return play.pointerOnDoor(name) ~= before end,
        (frames or 1800) / 4)
end

-- The whole party chosen by its key, "=". The key goes into the program's own queue of input, as the clicks do, so
-- that it is taken before the next order however late a busy display server would pass it on.
function play.chooseTheParty()
    Zorbelin_PressKeyboardButton("=")
    play.frames(3)
end


-- The reference of a text of the game, found among the references that the game's talk table holds.
function play.strrefOf(text)
    for strref = 0, 100000 do
        if Zorbelin_FetchString(strref) == text then return strref end
    end
    error("no reference for " .. text)
end

-- The whole party walks back to the point, until the one named stands near it, and settles there.
function play.backTo(point, name)
    game:SelectAll()
    play.clickGround(point)
    play.waitFor("the party back", function() return play.standsNear(name, point) end, 6)
    play.frames(120)
end

-- Whether the member of that portrait slot stands in the area of that resource name, as the game's own script
-- functions tell it: the member sets a variable among those of his own area (the scope "MYAREA"), and the console reads
-- it back from the area of that name, which is not loaded unless someone is there. Each asking sets a value of its
-- own, so that no earlier answer is taken for this one; the member answers once his actions come to it.
local WHEREABOUTS = "WHEREABOUTS"
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local askings = 0
-- One who is not of the party is asked by his script name, by the area's script.
function play.inArea(slot, area, frames)
    askings = askings + 1
    local told = ("Global: %s %s set to %d"):format(WHEREABOUTS, area:upper(), askings)
    local asking = ('SetGlobal("%s","MYAREA",%d)'):format(WHEREABOUTS, askings)
    if type(slot) == "string" then
        C:Eval(('ActionOverride("%s",%s)'):format(slot, asking), AREA_SCRIPT)
    else
        C:Eval(asking, slot)
    end
    for _ = 1, math.floor((frames or 60) / 5) do
        play.frames(5)
        C:GetGlobal(WHEREABOUTS, area)
        if log.said(told) then return true end
    end
    return false
end

return play
