-- A companion of the campaign of engine mode 3 that a script brings into the start area. Zezar, who waits there, goes
-- out of it; a script of the protagonist's brings her back at a point on the green, where she stands under the
-- pointer; and the scripts know her by her name again: one sends her a few paces on, and she stands there.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local play = require "play"

local PROTAGONIST = 0 -- the portrait slot
local COMPANION, SHOWN = "ZEZAR", "Zezar" -- her script name, and the name over her
local ZEZAR = 6 -- the campaign's party members are numbered from 3
local BROUGHT_TO, SENT_TO = {x = 700, y = 520}, {x = 780, y = 560} -- world points on the green
local LOOKS = 4 -- looks about a point, each some 150 frames

local function at(point) return ("[%d.%d]"):format(point.x, point.y) end
local function standsAt(point) return play.standsNear(SHOWN, point) end

campaign_start.newGame("Caller")
play.frames(20)
play.equal(play.nameOf(COMPANION), SHOWN, "the name over the companion who waits")
C:Eval(('ActionOverride("%s", DestroySelf())'):format(COMPANION), PROTAGONIST)
play.waitFor("the companion gone", function() return play.nameOf(COMPANION) == "" end, LOOKS)

C:Eval(("CreateCampaignMember(%s, %d)"):format(at(BROUGHT_TO), ZEZAR), PROTAGONIST)
play.waitFor("the companion brought back", function() return standsAt(BROUGHT_TO) end, LOOKS)
C:Eval(('ActionOverride("%s", JumpToPoint(%s))'):format(COMPANION, at(SENT_TO)), PROTAGONIST)
play.waitFor("the companion sent on", function() return standsAt(SENT_TO) end, LOOKS)
play.quit()
