-- The campaign's debug shortcuts of engine mode 3, by keys with the pointer on the protagonist: Control and Z call
-- every companion that the campaign has files for, and they join him, the one who has joined already once more; Control, Shift and Z make him a caster who
-- knows every mage's and priest's spell of the campaign, each memorised and ready.
-- sample: sample3
-- display
-- start: --set "Program Options" "Debug Mode" 1

local campaign_start = require "campaign_start"
local display = require "display"
local member = require "member"
local play = require "play"

local NAME = "Cheater"
-- The companions of the campaign's files, in the order in which they come.
local COMPANIONS = {"DEDEZA", "ZEZAR"}
local PATIENCE = 600 -- frames
local COPIES = 10 -- of each spell, memorised

local function partySize()
    local size = 0
    for slot = 0, 5 do
        if (Zorbelin_GetPortraitTooltip(slot) or "") ~= "" then size = size + 1 end
    end
    return size
end

-- The pointer comes to him as a player's would, from beside him.
local function withPointerOnHim(keys)
    Zorbelin_LookAtObjectInWorld(NAME)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(NAME)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    display.send("mousemove %d %d", x + 40, y)
    display.send("mousemove %d %d", x, y)
    display.send(keys)
end

campaign_start.newGame(NAME)
display.focus()
local alone = partySize()

withPointerOnHim("key ctrl+z")
play.waitFor("the companions to join", function() return partySize() == alone + #COMPANIONS end, PATIENCE)

-- The spells of every level of both books, counted from the record.
local function spellsOf(record, book)
    local count = 0
    for _, level in ipairs(record[book] or {}) do count = count + #level end
    return count
end
withPointerOnHim("keydown shift key ctrl+z keyup shift")
play.frames(5)
local known = member.fromRecord(0, NAME, function(record)
    local first = ((record.mageSpells or {})[1] or {})[1] or {}
    return {mage = spellsOf(record, "mageSpells"), priest = spellsOf(record, "priestSpells"),
            hasBooks = record.hasMageBook and record.hasClericBook, ready = first.castableCount}
end)
play.check(known.hasBooks, "he keeps no mage's and priest's books")
play.check(known.mage > 0, "he knows no mage's spell")
play.check(known.priest > 0, "he knows no priest's spell")
play.equal(known.ready, COPIES, "the ready copies of his first spell")
play.quit()
