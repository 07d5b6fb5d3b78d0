-- Orla, the teller of tales by the lamp south of the square, by clicks and keys: she calls out to the party as it
-- comes near, in words over her head; asked for a tale, she stops calling and takes a while over it, until the shrine's
-- bell rings and she says it is ready. The tale names whoever asked, with race and class; hearing it out shakes and
-- darkens the screen, gives each member the experience of the rule table and the listener a point of wisdom, and
-- opens the tale's chapter, which names its hero. The journal keeps it, and Orla, pleased, calls out something else.
-- display

local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local talk = require "talk"
local villageMap = require "village_map"

local FIGHTER, FIGHTER_NAME = 0, "Brann"
local TALE_EXPERIENCE = 50 -- the TALE row of the sample's XPLIST
local PATIENCE = 1800
local WORDS = 40 -- bright pixels of a line of words

-- The texts of sample/strings/en_US/tales.txt that the player reads.
local ASK, THANKS = "Make a tale of me, then.", "A fine tale. Thank you, mother."
local READY = "My tale is ready!"
local AGAIN = "I will."
local TALE_TITLE = "Orla's Tale"
local STONES_NOTE = "The old stones"
local BEASTS = {"a grey wolf as big as a pony", "a serpent with a voice like a bell"}

local said, answer, screenPointOf, litPoints = talk.said, talk.answer, talk.screenPointOf, talk.litPoints

-- The pixels of the band over her head where words float that are of her words' colour, a neutral's, which nothing
-- else of the village shows.
local function ofHerColour(red, green, blue) return red < 140 and green > 200 and blue > 200 end
local function wordsIn(x, y, width, height)
    return display.count({x = x, y = y, width = width, height = height}, ofHerColour)
end

local function wordsOverHead()
    local at = screenPointOf("teller")
    return wordsIn(at.x - 90, at.y - 110, 180, 60)
end

-- Those that float where the shrine's bell hangs, seen from where she sits.
local TELLER_AT, BELL_AT = {x = 745, y = 625}, {x = 520, y = 600}
local function wordsAtTheBell()
    local at = screenPointOf("teller")
    return wordsIn(at.x + BELL_AT.x - TELLER_AT.x - 120, at.y + BELL_AT.y - TELLER_AT.y - 90, 240, 100)
end

local function talkToOrla() talk.to("teller", FIGHTER) end

-- The fighter's experience and wisdom, as his record shows them.
local function experienceAndWisdom()
    local read = member.fromRecord(FIGHTER, FIGHTER_NAME,
        function(record) return {xp = record.level.xp, wisdom = record.attr.wis.current} end)
    return read.xp, read.wisdom
end

quest.begin()
Zorbelin_LookAtObjectInWorld("teller")
play.frames(3)
play.waitFor("her call over her head", function() return wordsOverHead() > WORDS end, PATIENCE)
display.keep("tales_call")

talkToOrla()
display.keep("tales_greet")
answer(ASK)
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the asking", function() return Zorbelin_GetScriptVarInt("TaleAsked") == 1 end, 100)
-- She stops calling once asked.
play.frames(10)
display.keep("tales_asked")
play.check(wordsOverHead() < WORDS, "her call stays over her head")

-- The bell rings, and she says the tale is ready.
play.waitFor("the tale to be ready", function() return Zorbelin_GetScriptVarInt("TaleAsked") == 2 end, PATIENCE * 2)
play.waitFor("her word of it", function() return said(READY) end, 100)
play.waitFor("the bell's strokes", function() return wordsAtTheBell() > WORDS end, 100)
display.keep("tales_ready")

local xpBefore, wisdomBefore = experienceAndWisdom()
talkToOrla()
local told = play.waitFor("the tale", function()
    local text = _G.worldMessageBoxText or ""
    return text:find("Here is the tale of", 1, true) and text
end)
display.keep("tales_told")
play.check(told:lower():find(("tale of %s, the human fighter"):format(FIGHTER_NAME:lower()), 1, true), "the tale is " .. told)
play.check(told:find(BEASTS[1], 1, true) or told:find(BEASTS[2], 1, true), "the tale's beast: " .. told)
answer(THANKS)
menus.waitForTop("WORLD_ACTIONBAR")

-- The interface goes, the screen shakes and darkens, and the chapter of the tale opens.
play.waitFor("the dark", function() return litPoints() == 0 end, PATIENCE)
display.keep("tales_dark")
menus.waitForTop("CHAPTER")
play.waitFor("the chapter's text", function() return _G.chapterText():find("talked the village's luck", 1, true) end, 100)
display.keep("tales_chapter")
play.check(_G.chapterText():find(FIGHTER_NAME, 1, true), "the chapter's hero: " .. _G.chapterText())
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the light", function() return litPoints() >= 2 end, PATIENCE)

menus.waitForTop("WORLD_ACTIONBAR")
local xpAfter, wisdomAfter = experienceAndWisdom()
play.equal(xpAfter - xpBefore, TALE_EXPERIENCE, "the tale's experience")
play.equal(wisdomAfter - wisdomBefore, 1, "the tale's wisdom")

-- The journal keeps the tale, and the area map marks the stones where its beast lay.
menus.press("j")
menus.waitForTop("JOURNAL")
menus.click("journalNotes")
menus.select(TALE_TITLE)
play.check(_G.journalText():find("made a tale of " .. FIGHTER_NAME, 1, true), "the tale's entry: " .. _G.journalText())
display.keep("tales_journal")
menus.click("journalClose")
menus.waitForTop("WORLD_ACTIONBAR")
villageMap.open()
play.check(villageMap.notes():find(STONES_NOTE, 1, true), "the map's notes: " .. villageMap.notes())
display.keep("tales_map")
villageMap.close()

-- Pleased, she tells it on to whoever comes near, naming its hero, and says how many she has told.
Zorbelin_LookAtObjectInWorld("teller")
play.waitFor("her boast over her head", function() return wordsOverHead() > WORDS end, PATIENCE)
display.keep("tales_boast")
talkToOrla()
play.waitFor("her count of tales", function() return said("I have told 1 this winter") end)
answer(AGAIN)
menus.waitForTop("WORLD_ACTIONBAR")
play.quit()
