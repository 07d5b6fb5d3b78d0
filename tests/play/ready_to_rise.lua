-- What the world screen tells its menus of the one chosen and of the hour: whether the member chosen may rise a level
-- now, as the record's Level up button would have it for him (the record, once open, says whether its member may be
-- changed): the fighter may once the experience for it is his, and the mage, chosen instead, may not. And the game's
-- time as the clock shows it, which goes on with the game's hours.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1
local NEXT_LEVEL = 6000 -- experience: enough for the sample's fighter to rise
local SECONDS_PER_HOUR, TICKS_PER_DAY = 300, 108000 -- of the game

quest.begin()
play.choose(FIGHTER)
play.check(not worldScreen:SelectedReadyToLevelUp(), "the fighter may rise before his experience")
C:Eval(("AddExperienceCreature(Myself, %d)"):format(NEXT_LEVEL), FIGHTER)
play.frames(30)
display.send("key c")
menus.waitForTop("CHARACTER")
display.click("recordBack")
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the fighter ready to rise", function() return worldScreen:SelectedReadyToLevelUp() end, 120)
play.choose(MAGE)
play.waitFor("the mage chosen", function() return not worldScreen:SelectedReadyToLevelUp() end, 60)
play.choose(FIGHTER)
play.waitFor("the fighter chosen again", function() return worldScreen:SelectedReadyToLevelUp() end, 60)

-- The clock's words: the day counted from 1 and the hour, and an hour later the next hour.
local function dayAndHour()
    local day, hour = worldScreen:GetCurrentTimeString():match("^Day (%d+), hour (%d+)$")
    return tonumber(day), tonumber(hour)
end
local day, hour = dayAndHour()
play.check(day and hour, "the time is told as " .. worldScreen:GetCurrentTimeString())
play.equal(day, math.floor(timer:GetCurrentTime() / TICKS_PER_DAY) + 1, "the day told")
C:Eval(("PassTime(%d)"):format(SECONDS_PER_HOUR), FIGHTER)
play.waitFor("the hour after", function() return select(2, dayAndHour()) == (hour + 1) % 24 end, 120)

-- The interface's own questions of the machine: no other drawing library, and a pointer that may be drawn twice as
-- large.
play.equal(e:HasDirectX(), false, "another drawing library")
play.equal(e:SupportsDblSizeCursor(), true, "the large pointer")
play.quit()
