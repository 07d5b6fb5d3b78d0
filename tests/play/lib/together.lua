-- For the programs of a game of several machines (run_together.sh): each tells the others where it has come to, by a
-- word left in the folder that they share, and waits for theirs.

local play = require "play"

local together = {}

-- This program's name in the game's "programs" file.
together.me = os.getenv("PLAY_PROGRAM")

local function path(word) return ("%s/%s"):format(os.getenv("PLAY_SHARED"), word) end

function together.tell(word)
    assert(io.open(path(word), "w")):close()
end

function together.heard(word)
    local file = io.open(path(word), "r")
    if file then file:close() end
    return file ~= nil
end

-- A text for the others, under a word of its own: it is there for them once they have heard the word.
function together.put(word, text)
    local file = assert(io.open(path(word .. ".text"), "w"))
    file:write(text)
    file:close()
    together.tell(word)
end

function together.get(word)
    local file = assert(io.open(path(word .. ".text"), "r"))
    local text = file:read("*a")
    file:close()
    return text
end

-- Frames go on while it waits, so the session is served.
function together.await(word, frames)
    play.waitFor("the word " .. word, function() return together.heard(word) end, frames or 3600)
end

return together
