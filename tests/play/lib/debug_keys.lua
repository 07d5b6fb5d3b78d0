-- The world screen's debug keys, which Control and a letter press in debug mode.

local display = require "display"
local log = require "log"
local play = require "play"

local debug_keys = {}

local PATIENCE = 60 -- frames

-- Control and M with the pointer on the one of that name, or on that world point: the log lists it, under its
-- heading. Returns the lines listed, from the heading on. A mark of its own goes into the log first, so that the list
-- is told from an earlier one of the same heading however long the log has grown and been cut.
local dumps = 0
function debug_keys.dump(on, heading)
    if type(on) == "string" then
        Zorbelin_LookAtObjectInWorld(on)
        play.frames(2)
        Zorbelin_HoverMouseOverObject(on)
    else
        Zorbelin_HoverMouseOver(on.x, on.y)
    end
    play.frames(3)
    dumps = dumps + 1
    local mark = ("-- debug list %d --"):format(dumps)
    C:DisplayText(mark)
    display.send("key ctrl+m")
    return play.waitFor("the list of " .. heading, function()
        local text = log.text()
        local marked = text:find(mark, 1, true)
        local listed = marked and text:find(heading, marked, true)
        return listed and text:sub(listed)
    end, PATIENCE)
end

return debug_keys
