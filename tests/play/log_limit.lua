-- The message log keeps as many entries as the option "String Buffer" says, the oldest going first: with room for
-- three, five of the debug mode's words on where the pointer is, each from another spot, leave the last three.
-- display
-- start: --set "Program Options" "Debug Mode" 1 --set "Program Options" "String Buffer" 3

local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"

local SPOTS = 5
local KEPT = 3
local WORD = "Mouse Position:"

-- The newest of the words in the log, or nil.
local function newest()
    local last
    for line in log.text():gmatch("[^\n]*" .. WORD .. "[^\n]*") do last = line end
    return last
end

quest.begin()
local said = {}
for spot = 1, SPOTS do
    display.send("mousemove %d %d", 300 + 40 * spot, 300)
    play.frames(3)
    local before = newest()
    display.send("key ctrl+x")
    said[spot] = play.waitFor("the word on spot " .. spot, function()
        local now = newest()
        return now ~= before and now
    end, 30)
end
play.equal(log.linesWith(WORD), KEPT, "the entries kept")
for spot = 1, SPOTS do
    local kept = log.text():find(said[spot], 1, true) ~= nil
    play.equal(kept, spot > SPOTS - KEPT, "whether the word on spot " .. spot .. " is kept")
end
play.quit()
