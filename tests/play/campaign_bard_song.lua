-- A bard's song in the campaign of engine mode 3, which holds the common battle song (BARDSONG). Tamsin the minstrel
-- joins the protagonist and takes up her song; no kit and no stone give her a tune of her own, so each verse is the
-- common song: the protagonist bears its mark on his record, round after round, and never the mark of the engine's
-- own song, which a bard sings only where the installation has no common one.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local member = require "member"
local play = require "play"

local NAME = "Listener"
local MINSTREL = "TAMSIN"
local PROTAGONIST = 0 -- the portrait slot
local COMMON_SONG, OWN_SONG = "42", "40" -- the marks on a record of the common song and of the engine's own
local ROUND = 240 -- frames, and more
local LOOK = 30

local function marks()
    return member.fromRecord(PROTAGONIST, NAME, function(record)
        return {common = record.statusEffects[COMMON_SONG] ~= nil, own = record.statusEffects[OWN_SONG] ~= nil}
    end)
end

campaign_start.newGame(NAME)
play.frames(20)
local before = game:GetNumCharacters()
C:CreateCreature(MINSTREL)
play.frames(10)
C:Eval(('ActionOverride("%s", JoinParty())'):format(MINSTREL), 0)
play.waitFor("the minstrel to join", function()
    play.frames(10)
    return game:GetNumCharacters() == before + 1
end, 60)
play.check(not marks().common, "the protagonist bears the common song before it is sung")

C:Eval(('ActionOverride("%s", BattleSong())'):format(MINSTREL), 0)
play.waitFor("the common song's mark on the protagonist", function()
    play.frames(LOOK)
    return marks().common
end, 2 * ROUND / LOOK)
display.keep("campaign_bard_song")
-- Verse after verse: two rounds on, each later verse has renewed the mark, and the engine's own song was never sung.
play.frames(2 * ROUND)
play.waitFor("the mark of a later verse", function()
    play.frames(LOOK)
    return marks().common
end, 2 * ROUND / LOOK)
play.check(not marks().own, "the protagonist bears the mark of the engine's own song")
play.quit()
