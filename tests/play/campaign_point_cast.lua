-- A spell that a script of the campaign of engine mode 3 casts at a point, in the start area. The protagonist's script
-- casts the stories of the bones at a spot on the green, not at anyone, while a script has the village's song playing:
-- the menus go and the music holds while they are told, and then the menus come back and the song goes on. Cast again
-- as he would cast it himself, keeping it for another time, it is told again. A spell that the area's own script casts
-- at a spot gives out what it gives as it begins, to each of the party.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local PROTAGONIST = 0 -- the portrait slot
local BONES = "SPIN103"
local GIFT, GIFT_EACH = "RU5GIFT", 7 -- a spell whose casting gives each of the party gold pieces
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local ON_THE_GREEN = "[700.600]"
local BAR_MIDDLE = {x = 560, y = 736} -- the action bar's dark middle, or the ground when the menus are hidden
local PATIENCE = 600 -- frames
local VILLAGE_SONG = 1 -- its row in the song list

local function barShown() return display.brightness(BAR_MIDDLE.x, BAR_MIDDLE.y) < 150 end

campaign_start.newGame("Teller")
play.frames(20)
play.check(barShown(), "the action bar is not where it is looked for")
C:Eval(("StartSong(%d)"):format(VILLAGE_SONG), 0)
play.waitFor("the village's song", function() return musicGetSongPlaying() == VILLAGE_SONG end, 1800)
C:Eval(('ForceSpellPointNamed("%s", %s, 1)'):format(BONES, ON_THE_GREEN), PROTAGONIST)
play.waitFor("the world to stop and the menus to go", function() return not barShown() end, PATIENCE)
play.check(musicPaused(), "the song plays on while the bones tell their stories")
play.waitFor("the menus to come back", barShown, PATIENCE)
play.check(not musicPaused(), "the song is still held once the stories are told")
play.equal(musicGetSongName(), "village", "the song once the stories are told")

-- Cast as he would cast it himself, at the spot, keeping the power for another time: the same telling.
C:Eval(('SpellPointNoDecNamed("%s", %s)'):format(BONES, ON_THE_GREEN), PROTAGONIST)
play.waitFor("the menus to go for his own casting", function() return not barShown() end, PATIENCE)
play.waitFor("the menus to come back after it", barShown, PATIENCE)

-- The area's own script casts the gift of the stones at the spot: as it begins, each of the party gets its gold.
local gold = game:GetPartyGold()
local given = GIFT_EACH * game:GetNumCharacters()
C:Eval(('ForceSpellPointNamed("%s", %s, 1)'):format(GIFT, ON_THE_GREEN), AREA_SCRIPT)
play.waitFor("the gift of the stones in the purse", function() return game:GetPartyGold() == gold + given end, PATIENCE)
play.frames(30)
play.equal(game:GetPartyGold(), gold + given, "the purse after the gift, given once to each")
play.quit()
