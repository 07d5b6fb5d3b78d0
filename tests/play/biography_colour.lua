-- A colour opened in a typed text is closed when the typing ends: the fighter's biography, typed over with a phrase
-- in the menus' gold ("^G") and left open, comes back from the panel with the colour's end ("^-") after it, so that
-- the gold runs no further; a text that closes its colour itself comes back as it was typed.
-- display

local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann"
local OPEN = "Brann fears only ^Gthe dark below"
local CLOSED = "Brann keeps ^Gthe gate^- of the village"
local END_OF_COLOUR = "^-"

local function done(button, menu)
    menus.click(button)
    menus.waitForTop(menu)
end

-- The biography typed over with `text` and taken with Done: what the panel shows when it is opened again.
local function typed(text)
    done("customizeBiography", "CHARACTER_BIOGRAPHY")
    local before = _G.recBioEdit
    display.click("recBioEditArea")
    for _ = 1, #before + 2 do display.send("key BackSpace") end
    display.send("type --delay 15 %s", text)
    play.waitFor("the typed biography", function() return _G.recBioEdit == text end, 120)
    done("biographyDone", "CHARACTER_CUSTOMIZE")
    done("customizeBiography", "CHARACTER_BIOGRAPHY")
    local shown = _G.recBioEdit
    done("biographyCancel", "CHARACTER_CUSTOMIZE")
    return shown
end

quest.begin()
member.openRecord(FIGHTER, FIGHTER_NAME)
menus.click("recordCustomize")
menus.waitForTop("CHARACTER_CUSTOMIZE")
play.equal(typed(OPEN), OPEN .. END_OF_COLOUR, "the biography with its colour left open")
play.equal(typed(CLOSED), CLOSED, "the biography that closes its colour")
done("customizeDone", "CHARACTER")
member.leaveRecord()
play.quit()
