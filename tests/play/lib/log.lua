-- The message log as the player reads it: its lines without their colours.

local log = {}

function log.text() return ((worldMessageBoxText or ""):gsub("%^0x" .. ("%x"):rep(8), ""):gsub("%^%-", "")) end

function log.said(text) return log.text():find(text, 1, true) ~= nil end

-- How many lines of the log have this text.
function log.linesWith(text)
    local count = 0
    for line in log.text():gmatch("[^\n]+") do
        if line:find(text, 1, true) then count = count + 1 end
    end
    return count
end

return log
