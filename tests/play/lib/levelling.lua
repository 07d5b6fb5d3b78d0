-- A character's next level by clicks and keys: the experience that a script of the world gives him, his record's
-- Level up button, and the record once the level-up has closed on it.

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"

local levelling = {}

local function record() return _G.characters[_G.currentID] end

-- From the record of the member first in the party, `made`, which owes no level-up yet: back in the world, where he
-- is given what he lacks of `experience`.
function levelling.earn(made, experience)
    play.check(not characterScreen:IsLevelUpButtonClickable(), "a level-up without the experience")
    display.click("recordBack")
    menus.waitForTop("WORLD_ACTIONBAR")
    C:Eval(("AddExperienceCreature(Myself, %d)"):format(experience - made.level.xp), 0)
    play.frames(30)
end

-- His record again, and its Level up button, which opens the proficiencies' panel with what the level brings.
function levelling.open()
    chargen_.record()
    play.waitFor("the Level up button", function() return characterScreen:IsLevelUpButtonClickable() end)
    display.click("recordLevelUp")
    menus.waitForTop("CHARGEN_PROFICIENCIES")
    play.check(_G.chargen.levelingUp, "the panel is not a level-up's")
end

-- The record that the level-up comes back to, once it shows that level.
function levelling.raised(level)
    menus.waitForTop("CHARACTER")
    return play.waitFor("the record after the level-up", function()
        return record() and record().level.current == level and record()
    end)
end

return levelling
