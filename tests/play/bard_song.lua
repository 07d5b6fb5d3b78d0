-- A bard's song, by clicks and keys. The title menu's New Party is filled by creation with a bard and a fighter; in
-- the first area the bard's Sing takes up the song, and the log says so. Each round he sings, the whole party bears
-- the mark of the song, the singer and his companion alike, on their records, and a verse each round keeps it there.
-- Sing again ends the song, and a round later the mark is gone from both. Then the bard takes the songstone from the
-- conjurer's barrel and wears it: his song is now the stone's tune, whose sign each of them bears in place of the
-- learnt song's mark, and which is gone again a round after he stops.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local session = require "session"
local chargen_ = require "chargen"

local BARD, FIGHTER = 0, 1 -- the portrait slots
local PARTY = {[BARD] = "Lyre", [FIGHTER] = "Gard"}
local SING = "Sing"
local SINGS = PARTY[BARD] .. ": Sings a battle song"
local STOPS = PARTY[BARD] .. ": Stops singing"
local SONG = "40" -- the mark of the song on a record
local STONE, STONE_NAME, STONE_SIGN = "AMSONG", "the songstone", "41" -- and the mark of the stone's tune
-- Frames: a round of 100 ticks of game time, which passes at some 15 ticks to 36 frames, and a look at the records
-- between two of them.
local ROUND = 240
local LOOK = 30

local function look(name) display.keep("bard_song_" .. name) end

local function marked(slot, mark)
    return member.fromRecord(slot, PARTY[slot], function(record) return record.statusEffects[mark or SONG] ~= nil end)
end

-- Looks at the member's record now and then until it bears the mark, or does not, as asked.
local function waitForMark(slot, bears, what, mark)
    play.waitFor(what, function()
        play.frames(LOOK)
        return marked(slot, mark) == bears
    end, 2 * ROUND / LOOK)
end

-- The bard's Sing, and the log's word of it.
local function sing(word, what)
    local before = log.linesWith(word)
    play.choose(BARD)
    menus.click(play.actionBarButton(SING))
    play.waitFor(what, function()
        play.frames(10)
        return log.linesWith(word) > before
    end, 30)
end

-- The bard, made on creation's panels: his spells learnt and memorised as they come.
local function makeTheBard()
    chargen_.make("Human", "Bard", "Neutral good", PARTY[BARD])
    play.check(chargen_.screen():IsChargenComplete(), "the bard is not complete")
    menus.click("chargenAccept")
end

menus.waitForTop("START")
display.focus()
menus.click("startNewParty")
menus.waitForTop("IMPORTPARTY")
menus.click("partySlot" .. BARD)
menus.waitForTop("CHARGEN")
makeTheBard()
menus.waitForTop("IMPORTPARTY")
menus.click("partySlot" .. FIGHTER)
menus.waitForTop("CHARGEN")
session.make(PARTY[FIGHTER])
menus.waitForTop("IMPORTPARTY")
for slot, name in pairs(PARTY) do
    play.equal(_G.partyImport.character[slot + 1].name, name, "the name in place " .. slot)
end
menus.click("partyDone")
menus.waitForTop("CHARGEN_DIFFICULTY")
menus.click("difficultyNormal")
play.waitFor("the first area", function() return e:GetActiveEngine() == worldScreen end, 1800)
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
play.equal(game:GetNumCharacters(), 2, "the party in the first area")
for slot, name in pairs(PARTY) do play.check(not marked(slot), name .. " bears the song before it is sung") end

-- The song.
sing(SINGS, "the song begun")
-- The first verse comes at the turn of his round, and each lasts the round until the next.
for slot, name in pairs(PARTY) do waitForMark(slot, true, name .. " to bear the mark of the song") end
look("singing")
-- Verse after verse: two rounds on, the marks of the first are long gone, and each bears the mark of a later one.
play.frames(2 * ROUND)
for slot, name in pairs(PARTY) do waitForMark(slot, true, name .. " to bear the mark of a later verse") end

-- Sing again ends it.
sing(STOPS, "the song ended")
for slot, name in pairs(PARTY) do waitForMark(slot, false, "the mark of the song to leave " .. name) end
play.frames(ROUND)
for slot, name in pairs(PARTY) do play.check(not marked(slot), name .. " bears the song after it has ended") end

-- The songstone, worn: its tune in place of the song.
barrel.open(BARD)
barrel.take(STONE, STONE_NAME)
barrel.close()
member.moveItem(BARD, STONE, STONE_NAME, member.findInPack(BARD, STONE, STONE_NAME), "amulet0")
sing(SINGS, "the stone's tune begun")
for slot, name in pairs(PARTY) do waitForMark(slot, true, name .. " to bear the sign of the stone's tune", STONE_SIGN) end
look("songstone")
for slot, name in pairs(PARTY) do play.check(not marked(slot), name .. " bears the learnt song's mark with the stone on") end
sing(STOPS, "the stone's tune ended")
for slot, name in pairs(PARTY) do
    waitForMark(slot, false, "the sign of the stone's tune to leave " .. name, STONE_SIGN)
end
play.quit()
