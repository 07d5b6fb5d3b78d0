-- A bard's song, by clicks and keys. The title menu's New Party is filled by creation with a bard and a fighter; in
-- the first area the bard's Sing takes up the song, and the log says so. Each round he sings, the whole party bears
-- the mark of the song, the singer and his companion alike, on their records, and a verse each round keeps it there.
-- Sing again ends the song, and a round later the mark is gone from both.
-- display
-- start: --set "Program Options" Tooltips 1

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
-- Frames: a round of 100 ticks of game time, which passes at some 15 ticks to 36 frames, and a look at the records
-- between two of them.
local ROUND = 240
local LOOK = 30

local function look(name) display.keep("bard_song_" .. name) end

local function marked(slot)
    return member.fromRecord(slot, PARTY[slot], function(record) return record.statusEffects[SONG] ~= nil end)
end

-- Looks at the member's record now and then until it bears the mark, or does not, as asked.
local function waitForMark(slot, bears, what)
    play.waitFor(what, function()
        play.frames(LOOK)
        return marked(slot) == bears
    end, 2 * ROUND / LOOK)
end

-- The bard, made on creation's panels: his spells learnt and memorised as they come.
local function makeTheBard()
    chargen_.identity("Human", "Bard", "Neutral good")
    chargen_.next("CHARGEN_ABILITIES")
    chargen_.leave("abilityDone", "CHARGEN_ABILITIES")
    chargen_.next("CHARGEN_PROFICIENCIES")
    chargen_.spendProficiencySlots()
    chargen_.leave("proficienciesDone", "CHARGEN_PROFICIENCIES")
    while Zorbelin_GetCurrentScreenName() == "CHARGEN_CHOOSE_SPELLS" do
        for row, entry in ipairs(chargen.choose_spell) do
            if chargen.extraSpells == 0 then break end
            if not entry.known then
                chargen_.choose("chooseSpellsList", chargenSpellRow(row), function() return chargen.extraSpells end)
            end
        end
        menus.click("chooseSpellsDone")
        play.frames(2)
    end
    while Zorbelin_GetCurrentScreenName() == "CHARGEN_MEMORIZE_MAGE" do
        for _ = 1, 20 do
            if chargen.extraSpells == 0 then break end
            menus.click("memorizeMagePlus")
        end
        menus.click("memorizeMageDone")
        play.frames(2)
    end
    chargen_.looksAndName(PARTY[BARD])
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
    play.equal(partyImport.character[slot + 1].name, name, "the name in place " .. slot)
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
play.choose(BARD)
menus.click(play.actionBarButton(SING))
play.waitFor("the song begun", function()
    play.frames(10)
    return log.said(SINGS)
end, 30)
-- The first verse comes at the turn of his round, and each lasts the round until the next.
for slot, name in pairs(PARTY) do waitForMark(slot, true, name .. " to bear the mark of the song") end
look("singing")
-- Verse after verse: two rounds on, the marks of the first are long gone, and each bears the mark of a later one.
play.frames(2 * ROUND)
for slot, name in pairs(PARTY) do waitForMark(slot, true, name .. " to bear the mark of a later verse") end

-- Sing again ends it.
play.choose(BARD)
menus.click(play.actionBarButton(SING))
play.waitFor("the song ended", function()
    play.frames(10)
    return log.said(STOPS)
end, 30)
for slot, name in pairs(PARTY) do waitForMark(slot, false, "the mark of the song to leave " .. name) end
play.frames(ROUND)
for slot, name in pairs(PARTY) do play.check(not marked(slot), name .. " bears the song after it has ended") end
play.quit()
