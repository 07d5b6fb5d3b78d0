-- The draughts of the drinker's lot, from the conjurer's barrel by the inn, each drunk from the thief's pack by
-- clicks. Good fortune puts sixty gold pieces in the party's purse, raises its reputation on the record by two, and
-- writes on the village's map that fortune smiled there. The fleet foot takes him down the village street in little
-- more than half the time he took before, and the quickened hand gives his portrait the icon of the greater haste.
-- The other self makes the man a woman and his heart chaotic and evil on his record, and when its minute is up he is
-- himself again.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"
local village_map = require "village_map"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local GIFT = 60 -- gold pieces
local REPUTATION_GAIN = 2
local NOTE = "Here fortune smiled on us"
local IMPROVED_HASTE_ICON = "110"
local WOMAN = "Female"
local CHAOTIC_EVIL = "Chaotic evil"

local BY_THE_BARREL = {x = 540, y = 414} -- where he drinks the draughts, having taken them
local REACH = 40 -- of a point that one stands at
local AT_THE_START = {x = 660, y = 590} -- where the first saved game puts him
local DOWN_THE_STREET = {x = 640, y = 860}
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 900 -- frames: a walk down the village street
local PROBE = 12 -- frames
local LOOK_AGAIN = 60 -- frames between looks at the record
local LOOKS = 30 -- of them: more than the minute of the other self

local function text(value) return type(value) == "number" and Zorbelin_FetchString(value) or value end

local function fromRecord(read) return member.fromRecord(THIEF, THIEF_NAME, read) end

local function reputation()
    return fromRecord(function(record)
        return tonumber(record.proficiencies.reputation.current:match("%((%-?%d+)%)"))
    end)
end

local function identity()
    return fromRecord(function(record) return {gender = text(record.gender), alignment = text(record.alignment)} end)
end

local function drink(res, what)
    barrel.open(THIEF)
    barrel.take(res, what)
    barrel.close()
    member.useFromPack(THIEF, res)
    play.frames(10)
    -- Back to the view of the village street that the game starts with, about the fighter.
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(5)
end

local function walkTo(point) return member.framesToWalk(THIEF, THIEF_NAME, point, NOWHERE, PATIENCE, PROBE) end

quest.begin()

-- Good fortune: the purse and the reputation; its note waits for the end, since the map zooms the view out.
local gold = game:GetPartyGold()
local standing = reputation()
drink("POTFORT", "the draught of good fortune")
play.waitFor("the gift in the purse", function() return game:GetPartyGold() == gold + GIFT end, 60)
play.equal(reputation(), standing + REPUTATION_GAIN, "the party's reputation on the record")

-- The fleet foot: the walk down the street, before and after.
walkTo(AT_THE_START)
local unhurried = walkTo(DOWN_THE_STREET)
drink("POTFLET", "the draught of the fleet foot")
walkTo(AT_THE_START)
local fleet = walkTo(DOWN_THE_STREET)
play.check(fleet * 4 < unhurried * 3, ("the fleet walk took %d frames, the unhurried one %d"):format(fleet, unhurried))

-- The quickened hand.
drink("POTQUIK", "the draught of the quickened hand")
play.check(fromRecord(function(record) return record.statusEffects[IMPROVED_HASTE_ICON] end),
    "the icon of the greater haste on the thief's portrait")

-- The other self, and himself again.
local own = identity()
play.check(own.gender ~= WOMAN and own.alignment ~= CHAOTIC_EVIL, "the thief starts a chaotic evil woman")
drink("POTSELF", "the draught of the other self")
local other = identity()
play.equal(other.gender, WOMAN, "the gender on the record")
play.equal(other.alignment, CHAOTIC_EVIL, "the alignment on the record")
display.keep("fortunes_other_self")
local again
play.waitFor("the other self to be spent", function()
    play.frames(LOOK_AGAIN)
    again = identity()
    return again.gender == own.gender
end, LOOKS)
play.equal(again.gender, own.gender, "the gender once the draught is spent")
play.equal(again.alignment, own.alignment, "the alignment once the draught is spent")

-- The note of good fortune on the village's map.
village_map.open()
play.waitFor("the note on the map", function() return village_map.notes():find(NOTE, 1, true) ~= nil end, 60)
display.keep("fortunes_note")
for _, note in pairs(_G.mapnoteSettings) do
    if Zorbelin_FetchString(note.text or -1):find(NOTE, 1, true) then
        local at = note.worldCoord
        play.check(math.abs(at.x - BY_THE_BARREL.x) <= REACH and math.abs(at.y - BY_THE_BARREL.y) <= REACH,
            ("the note stands at %d, %d, not where he drank"):format(at.x, at.y))
    end
end
village_map.close()
play.quit()
