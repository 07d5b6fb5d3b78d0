-- What the play tests are written with. Any Lua error fails the test; a script that reaches its end has passed.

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

function play.frames(count)
    for _ = 1, count or 1 do coroutine.yield() end
end

-- Gives the condition's first true value.
function play.waitFor(what, condition, frames)
    for _ = 0, frames or DEFAULT_PATIENCE do
        local value = condition()
        if value then return value end
        play.frames()
    end
    error("waited in vain for " .. what, 2)
end

-- The path of a file in the player's writable folder.
function play.home(name)
    return ("%s/.local/share/%s/%s"):format(os.getenv("HOME"), engine_name, name)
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

return play
