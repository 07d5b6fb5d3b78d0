-- The message log as the player reads it: its lines without their colours, or, where colour tells them apart, with.

local log = {}

local function plain(text) return (text:gsub("%^0x" .. ("%x"):rep(8), ""):gsub("%^%-", "")) end
log.plain = plain

function log.text() return plain(_G.worldMessageBoxText or "") end

function log.said(text) return log.text():find(text, 1, true) ~= nil end

-- How many lines of the log have this text and, if a colour is given (0xRRGGBB, as the log marks it up), a part in
-- that colour: a player tells a poison's blow from a blade's of the same strength by its colour alone.
function log.linesWith(text, colour)
    local marked = colour and ("^0xff%06x"):format(colour)
    local count = 0
    for line in (_G.worldMessageBoxText or ""):gmatch("[^\n]+") do
        if plain(line):find(text, 1, true) and (not marked or line:lower():find(marked, 1, true)) then
            count = count + 1
        end
    end
    return count
end

return log
