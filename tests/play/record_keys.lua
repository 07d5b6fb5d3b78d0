-- The record's keys, by keys alone. In the village the portrait keys show each member's record in turn; the rest key
-- asks first, as the option to confirm everything wants, and No leaves the hour as it was. Escape leaves the record
-- for the world; opened again, its rest key and Rest sleep the night through, and the party wakes in the world.
-- display
-- start: --set "Game Options" "Over Confirm Everything" 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PARTY = {"Brann", "Isolde", "Corvin", "Maren"} -- by portrait
local HOUR = 300 * 15 -- ticks: the game's hour
local PATIENCE = 1800 -- frames: a night's rest

local function record() return _G.characters[_G.currentID] end

local function press(key)
    display.send("key %s", key)
    play.frames(2)
end

local function showing(name)
    play.waitFor("the record of " .. name, function() return record() and record().name == name end)
end

quest.begin()
Zorbelin_OnPortraitLClick(0)
play.frames(2)
press("c")
menus.waitForTop("CHARACTER")
showing(PARTY[1])

-- Each portrait's key, and back to the first.
for slot = #PARTY, 1, -1 do
    press(tostring(slot))
    showing(PARTY[slot])
end
display.keep("record_keys_portraits")

-- The rest key asks; No keeps the hour.
local before = timer:GetCurrentTime()
press("r")
menus.waitForTop("POPUP_TWOBUTTON")
display.keep("record_keys_rest_question")
menus.click("popupNo")
menus.waitForTop("CHARACTER")
play.frames(30)
play.check(timer:GetCurrentTime() < before + HOUR, "No to the rest let the hours pass")

-- Escape leaves the record for the world; the record's key opens it again.
press("Escape")
menus.waitForTop("WORLD_ACTIONBAR")
press("c")
menus.waitForTop("CHARACTER")
showing(PARTY[1])

-- Rest sleeps the night, its dream included.
press("r")
menus.waitForTop("POPUP_TWOBUTTON")
menus.click("popupYes")
play.waitFor("the night's rest", function()
    return timer:GetCurrentTime() > before + 7 * HOUR or Zorbelin_GetCurrentScreenName() == "CHAPTER"
end, PATIENCE)
if Zorbelin_GetCurrentScreenName() == "CHAPTER" then menus.click("chapterDone") end
play.waitFor("the rest's end", function() return timer:GetCurrentTime() > before + 7 * HOUR end, PATIENCE)

-- The rest ends in the world.
menus.waitForTop("WORLD_ACTIONBAR")
play.quit()
