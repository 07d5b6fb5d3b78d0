-- The end of a fight's song, on the village green: the thief calls up a stray there with the wand of strays from the
-- conjurer's barrel, and the party sets upon it by the action bar's attack. The first blow strikes up the song of a
-- fight in place of the village's waltz; once the stray has fallen, or run, or gone back whence it came, and a while
-- has gone by without a blow, the fight's song fades and the waltz plays again.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local WAND, WAND_RES = "Wand of strays", "STRYWND"
local QUICK_SLOT = "personal2" -- his third quick slot
local STRAYS = {Hare = true, Fox = true}
local THE_GREEN = {x = 760, y = 700} -- open ground south-east of the well
local CALLING = 120 -- frames: his walk into the wand's reach of the spot, and the call
local VILLAGE_SONG, BATTLE_SONG = 1, 2 -- their rows in the song list
local PATIENCE = 1800 -- frames: a walk and a blow, or a fade from one song to the other

-- Where the pointer finds the beast about the spot, if anywhere.
local function strayAbout(point)
    for dy = -48, 48, 12 do
        for dx = -64, 64, 16 do
            local at = {x = point.x + dx, y = point.y + dy}
            if STRAYS[play.whoIsAt(at)] then return at end
        end
    end
end

local function charges() return member.charges(THIEF, QUICK_SLOT, "the wand in the thief's quick slot") end

quest.begin()
play.waitFor("the village's waltz", function()
    return musicGetSongName() == "village" and musicGetSongPlaying() == VILLAGE_SONG
end, PATIENCE)
barrel.open(THIEF)
barrel.take(WAND_RES, "the wand of strays")
barrel.close()
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(5)
member.readyFromPack(THIEF, QUICK_SLOT, WAND_RES, "the wand of strays", "BASILSK", "the basilisk's eyes")
member.useAt(THIEF, WAND, function() play.clickGround(THE_GREEN) end, charges, CALLING)
local stray = play.check(strayAbout(THE_GREEN), "no beast stands on the green once the wand is pointed")

-- It is the party's own, so the party is set upon it by the attack of its action bar.
game:SelectAll()
play.frames(2)
menus.click(play.actionBarButton("Attack"))
play.frames(3)
play.clickGround(stray)
play.waitFor("the battle song", function() return musicGetSongName() == "battle" end, PATIENCE)
play.waitFor("the battle song to be heard", function() return musicGetSongPlaying() == BATTLE_SONG end, PATIENCE)

play.waitFor("the fight's song to end", function() return musicGetSongName() == "village" end, 2 * PATIENCE)
play.waitFor("the village's song to be heard again", function() return musicGetSongPlaying() == VILLAGE_SONG end,
    PATIENCE)
play.check(musicGetSectionName() ~= "", "no section of the village's song streams")
play.quit()
