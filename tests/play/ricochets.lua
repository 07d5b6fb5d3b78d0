-- Stray magic that a script has the mage cast before the inn. The ricochet flies north at the inn's wall, glances off
-- it and comes straight back, smoking, past her and on to the fighter who stands behind her, whom it could never
-- have reached on its way out. The scatter bursts among the party on one of them only, as its single die allows; the
-- roaming light bursts three times on the mage, each time from a new place about her; the star's four sparks go out
-- to points and strike nobody; the darts, cast at the fighter, are three sparks at once, and all three strike him.
-- While the ricochet flies with what it carries, a quick save is refused.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"

local MAGE, MAGE_NAME = 1, "Isolde" -- the portrait slots
local FIGHTER, FIGHTER_NAME = 0, "Brann"
local BEFORE_THE_INN = {x = 540, y = 450} -- the inn's south-east wall runs some 90 pixels north of here
local BEHIND_HER = {x = 540, y = 540}
local IN_THE_INN = {x = 540, y = 250}
local PATIENCE = 600 -- frames

local RICOCHET = "Struck by a ricochet!"
local SCATTER = "Caught by the scatter!"
local ROAMING = "Caught by the roaming light!"
local STAR = "Touched by a star's spark!"
local DART = "Struck by a dart!"
local DARTS = 3
local CANNOT_SAVE = "You cannot save the game now."

local function at(point) return ("[%d.%d]"):format(point.x, point.y) end
local function cast(spell, point) C:Eval(('ForceSpellPointNamed("%s", %s, 1)'):format(spell, at(point)), MAGE) end
local function struck(name, text) return log.linesWith(name .. ": " .. text) end

quest.begin()
C:Eval(("JumpToPoint(%s)"):format(at(BEFORE_THE_INN)), MAGE)
C:Eval(("JumpToPoint(%s)"):format(at(BEHIND_HER)), FIGHTER)
play.waitFor("the mage before the inn", function() return play.standsNear(MAGE_NAME, BEFORE_THE_INN) end, PATIENCE)
play.waitFor("the fighter behind her", function() return play.standsNear(FIGHTER_NAME, BEHIND_HER) end, PATIENCE)

-- The ricochet: out past the mage, off the wall and back.
cast("WL3BOUNC", IN_THE_INN)
play.waitFor("the ricochet's first blow", function() return struck(MAGE_NAME, RICOCHET) > 0 end, PATIENCE)
display.focus()
display.send("key q")
play.equal(struck(FIGHTER_NAME, RICOCHET), 0, "the fighter's blows while the ricochet flies out")
play.waitFor("the ricochet back from the wall", function() return struck(FIGHTER_NAME, RICOCHET) > 0 end, PATIENCE)
play.waitFor("the save's refusal", function() return log.said(CANNOT_SAVE) end, PATIENCE)

-- The scatter's one die spends one hit, whoever stands about it.
cast("WL3SCATR", BEFORE_THE_INN)
play.waitFor("the scatter", function() return log.linesWith(SCATTER) > 0 end, PATIENCE)
play.frames(90)
play.equal(log.linesWith(SCATTER), 1, "the scatter's hits")

-- The roaming light, three bursts at three places about the mage, each wide enough to reach her.
cast("WL3ROAM", BEFORE_THE_INN)
play.waitFor("the roaming light's three bursts", function() return struck(MAGE_NAME, ROAMING) >= 3 end, PATIENCE)
play.frames(90)
play.equal(struck(MAGE_NAME, ROAMING), 3, "the roaming light's bursts on the mage")

-- The star's sparks fly at points, and what they carry reaches no one.
cast("WL3RAYS", BEFORE_THE_INN)
play.frames(120)
play.equal(log.linesWith(STAR), 0, "those touched by the star's sparks")

-- The darts, at the fighter.
C:Eval('ForceSpellNamed("WL3DARTS", "fighter", 1)', MAGE)
play.waitFor("the darts", function() return struck(FIGHTER_NAME, DART) >= DARTS end, PATIENCE)
play.frames(60)
play.equal(log.linesWith(DART), DARTS, "the darts' blows")
play.quit()
