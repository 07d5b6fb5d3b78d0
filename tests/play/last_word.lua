-- The scrolls of holding and of the last word, by clicks, in the cellar's fight. In the village the thief takes both
-- from the conjurer's barrel and readies the first; down at the vermin's hole he reads it at the kobold archer, and
-- the log tells that the kobold is held: while it lasts none of his arrows hits. Then the thief readies the second and reads
-- it at him, and the kobold, who has far fewer than sixty hit points, falls at the word.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local cellar = require "cellar"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local QUICK_SLOT = "personal2" -- the thief's third quick slot
local HOLDING, LAST_WORD = "Scroll of holding", "Scroll of the last word"
local KOBOLD = "kobold"
local READING = 90 -- frames: the walk into reach, the reading and the word's landing
local WATCHED = 150 -- frames the held kobold is watched, well within the hold's half minute
local FALLING = 90 -- frames: the kobold's fall

local function reading() return member.holding(THIEF, QUICK_SLOT) end
local function readAtTheKobold(scroll)
    member.useAt(THIEF, scroll, function() play.clickOn(KOBOLD, true) end, reading(), READING)
end
local function koboldHits() return log.linesWith("Hit by Kobold archer") end
-- The game's count of the kobolds that fell.
local function koboldsFallen() return Zorbelin_GetScriptVarInt("kobold_Dead_Kaputz") end

quest.begin()
barrel.open(THIEF)
barrel.take("SCHOLDC", "the scroll of holding")
barrel.close()
member.readyFromPack(THIEF, QUICK_SLOT, "SCHOLDC", "the scroll of holding", "BASILSK", "the basilisk's eyes")
barrel.open(THIEF)
barrel.take("SCLASTW", "the scroll of the last word")
barrel.close()

cellar.downToTheLair()
readAtTheKobold(HOLDING)
play.waitFor("the kobold to be held", function() return log.said("Kobold archer: Held") end, 60)
display.keep("last_word_held")
local hits = koboldHits()
play.frames(WATCHED)
play.equal(koboldHits(), hits, "the held kobold's hits")
play.equal(koboldsFallen(), 0, "the kobolds fallen before the word")

member.moveItem(THIEF, "SCLASTW", "the scroll of the last word", member.findInPack(THIEF, "SCLASTW", LAST_WORD),
    QUICK_SLOT)
readAtTheKobold(LAST_WORD)
play.waitFor("the kobold to fall", function() return koboldsFallen() == 1 end, FALLING)
display.keep("last_word_spoken")
play.quit()
