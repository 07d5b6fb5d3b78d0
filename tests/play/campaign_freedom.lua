-- Freedom in a fight, in the campaign's start area. Nine foes come up on the green south of the well, and one of them
-- casts imprisonment at the protagonist's companion: she is shut away, out of the party and out of the world, and the
-- spell starts a fight. He casts freedom at once, but a fight with so many foes about lets no one out at once: freedom
-- keeps her, whom it reaches first, in a maze instead, four seconds at a time while the fight lasts. After that she
-- stands where she stood again, though no longer of the party.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local NAME = "Freer"
local COMPANION = "Zezar"
local FOES = {"OVKFOE", "OVKGIANT", "OVKDEAD", "OVKGUARD", "OVKFOE", "OVKGIANT", "OVKDEAD", "OVKGUARD", "OVKFOE"}
local IMPRISONMENT, FREEDOM = "SPWI986", "SPWI987"
-- World points: hers lies north of everyone else's, so that freedom reaches her first.
local HER_PLACE = {x = 700, y = 520}
local HIS_PLACE = {x = 700, y = 650}
local function foeSpot(i) return {x = 480 + 50 * i, y = 730 + 20 * (i % 2)} end
local MAZE_INSTEAD = 4 * 15 -- game ticks: the stay in the maze that freedom gives in a fight
local PATIENCE = 600 -- frames

campaign_start.newGame(NAME)
play.frames(20)
-- The gardener goes in, so that he neither runs from the foes nor strolls north of her.
C:Eval('ActionOverride("GARDENER", DestroySelf())', 0)
play.clickGround({x = 680, y = 600})
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, PATIENCE)
play.frames(30)
C:Eval(('ActionOverride("ZEZAR", JumpToPoint([%d.%d]))'):format(HER_PLACE.x, HER_PLACE.y), 0)
play.frames(10)
play.choose(0)
play.clickGround(HIS_PLACE)
play.frames(120)
for i, foe in ipairs(FOES) do
    C:CreateCreature(foe)
    play.frames(5)
    C:Eval(('ActionOverride("%s", JumpToPoint([%d.%d]))'):format(foe, foeSpot(i).x, foeSpot(i).y), 0)
    play.frames(5)
end
play.frames(30)
-- Where the pointer finds her, which it looks at again once she is shut away.
local herSpot = play.check(play.whereNear(COMPANION, HER_PLACE), "the companion does not stand where she was sent")
local function sheStands() return play.whoIsAt(herSpot) == COMPANION end

-- A foe shuts her away.
C:Eval(('ActionOverride("OVKFOE", ReallyForceSpellNamed("%s", "ZEZAR", 12))'):format(IMPRISONMENT), 0)
play.waitFor("her to leave the party", function() return game:GetNumCharacters() == 1 end, PATIENCE)

-- Freedom, in the fight: she stays away.
C:Eval(('ReallyForceSpellNamed("%s", "ZORUREZI", 12)'):format(FREEDOM), 0)
local freed = timer:GetCurrentTime()
play.frames(10)
play.check(not sheStands(), "freedom let her out at once in the fight")
display.keep("campaign_freedom_fight")

-- The maze lets her out by itself.
play.waitFor("her to stand again", sheStands, PATIENCE)
local away = timer:GetCurrentTime() - freed
play.check(away >= MAZE_INSTEAD, ("she was back %d ticks after freedom, before the maze's %d"):format(away, MAZE_INSTEAD))
play.equal(game:GetNumCharacters(), 1, "the party once she is free")
display.keep("campaign_freedom_back")
play.quit()
