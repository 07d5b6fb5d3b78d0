-- The draught of the spell trap, by clicks, in the village. The mage speaks her kindly word at the thief, and her
-- book has one fewer ready. She drinks the draught from the conjurer's barrel, and her record bears the trap's mark.
-- The priest prays her mending at the mage: the trap catches it, the mark is gone, and the mage's book has the kindly
-- word ready again, while the priest's has one mending fewer.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local MAGE, THIEF, PRIEST = 1, 2, 3 -- the portrait slots
local MAGE_NAME, PRIEST_NAME = "Isolde", "Maren"
local KINDLY_WORD, KINDLY_WORD_RES = "Kindly Word", "SPWI104"
local MENDING, MENDING_RES = "Mend Wounds", "SPPR101"
local SPELL_TRAP_ICON = "117"
local SPOKEN = 150 -- frames for the word to be spoken and land
local CAUGHT = 150 -- frames for the prayer to be prayed and land, and the trap to give the spell back

local function kindlyWords() return member.castable(MAGE, MAGE_NAME, "mageSpells", KINDLY_WORD_RES) end
local function mendings() return member.castable(PRIEST, PRIEST_NAME, "priestSpells", MENDING_RES) end
local function trapped()
    return member.fromRecord(MAGE, MAGE_NAME, function(record) return record.statusEffects[SPELL_TRAP_ICON] ~= nil end)
end

quest.begin()
local words = kindlyWords()
member.useAtPortrait(MAGE, KINDLY_WORD, THIEF, kindlyWords, SPOKEN)
play.equal(kindlyWords(), words - 1, "the kindly words ready once one is spoken")

barrel.open(MAGE)
barrel.take("POTTRAP", "the draught of the spell trap")
barrel.close()
member.useFromPack(MAGE, "POTTRAP")
play.frames(10)
play.check(trapped(), "the spell trap's mark on the mage's record")

local prayers = mendings()
member.useAtPortrait(PRIEST, MENDING, MAGE, mendings, CAUGHT)
play.equal(mendings(), prayers - 1, "the mendings ready once one is prayed")
play.check(not trapped(), "the spell trap's mark is still on the mage's record")
play.equal(kindlyWords(), words, "the kindly words ready once the trap has caught the mending")
display.keep("spell_trap_caught")
play.quit()
