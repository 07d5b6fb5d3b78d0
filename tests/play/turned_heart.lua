-- The turned heart in the campaign, from the console. The companion of the start area joins the protagonist, and
-- her record tells her chaotic and good. The turned heart is forced on her, and her record tells her chaotic and evil.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local member = require "member"
local play = require "play"

local NAME = "Turner"
local COMPANION, COMPANION_NAME = 1, "Zezar" -- her portrait
local CHAOTIC_GOOD, CHAOTIC_EVIL = 0xF00387, 0xF00386 -- the names of the alignments, as the record gives them
local PATIENCE = 600 -- frames: the walk to her, and the turning

local function alignment()
    return member.fromRecord(COMPANION, COMPANION_NAME, function(record) return record.alignment end)
end

campaign_start.newGame(NAME)
play.frames(20)
play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, PATIENCE)
play.frames(30)
play.equal(alignment(), CHAOTIC_GOOD, "her alignment before")
C:Eval('ReallyForceSpellNamed("EFTURN", "ZEZAR", 1)', 0)
play.waitFor("her heart to turn", function()
    play.frames(10)
    return alignment() == CHAOTIC_EVIL
end, PATIENCE / 10)
play.quit()
