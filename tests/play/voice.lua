-- The record's portrait, colours, voice and biography, by clicks and keys. On the fighter's customize panel a
-- portrait stepped to, forward and back round the list, is his until the customize panel's Cancel, and another stays
-- his after its Done. A colour picked from the palette shows on the colours' swatch, and Cancel takes it back. The voice panel lists the
-- sample's gruff voice; its lines are heard one a press, the row saying so, and Done gives it to him. The biography panel takes a text
-- typed over his own, and shows it when it is opened again. A quick save holds both, and once it is loaded again the
-- biography panel shows his new text still. The standard voice chosen then takes his own away, and the next quick save
-- has none.
-- display

local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann"
local VOICE = "GRUFF"
local BIOGRAPHY = "Brann keeps the gate of the village and fears only the dark below it."
local SAVED = "Game saved."
local QUICK_SAVE = "save/000000001-Quicksave/TAVOSH.GAM"

local function customize()
    member.openRecord(FIGHTER, FIGHTER_NAME)
    menus.click("recordCustomize")
    menus.waitForTop("CHARACTER_CUSTOMIZE")
end

local function done(button, menu)
    menus.click(button)
    menus.waitForTop(menu)
end

local function openBiography()
    done("customizeBiography", "CHARACTER_BIOGRAPHY")
    return _G.recBioEdit
end

-- The colour that an item of the colours' panel shows at its middle.
local function swatch(name) return table.concat({display.color(display.pointOn(name))}, " ") end

quest.begin()

-- The portrait: the list of the portraits of men begins again after its last, both ways.
local function portraitShown() return (createCharScreen:GetCurrentPortrait() or ""):upper() end
local function stepPortraits(buttons)
    done("customizePortrait", "CHARGEN_PORTRAIT")
    local shown = {portraitShown()}
    for _, button in ipairs(buttons) do
        menus.click(button)
        shown[#shown + 1] = portraitShown()
    end
    done("portraitDone", "CHARACTER_CUSTOMIZE")
    return shown
end
local function portraitOnRecord() return _G.characters[_G.currentID].portrait:upper() end

customize()
local ownPortrait = portraitOnRecord()
local shown = stepPortraits({"portraitNext", "portraitPrevious", "portraitPrevious"})
play.check(shown[1] ~= shown[2] and shown[3] == shown[1] and shown[4] ~= shown[1], "the portraits " ..
    table.concat(shown, ", "))
play.equal(portraitOnRecord(), shown[4], "the record's portrait once stepped to the last")
done("customizeCancel", "CHARACTER")
play.equal(portraitOnRecord(), ownPortrait, "the record's portrait after Cancel")
menus.click("recordCustomize")
menus.waitForTop("CHARACTER_CUSTOMIZE")
local chosen = stepPortraits({"portraitNext"})[2]
done("customizeDone", "CHARACTER")
play.equal(portraitOnRecord(), chosen, "the record's portrait after Done")
member.leaveRecord()

-- The colours: his clothes' major colour, picked from the far end of the palette, and the whole customizing undone.
customize()
done("customizeColors", "CHARACTER_COLOR")
local own = swatch("colorRange2")
display.click("colorPalette", 0.95)
play.waitFor("the picked colour on the swatch", function() return swatch("colorRange2") ~= own end, 30)
display.keep("voice_colors")
done("colorDone", "CHARACTER_CUSTOMIZE")
done("customizeCancel", "CHARACTER")
menus.click("recordCustomize")
menus.waitForTop("CHARACTER_CUSTOMIZE")
done("customizeColors", "CHARACTER_COLOR")
play.equal(swatch("colorRange2"), own, "the swatch once the customizing is cancelled")
done("colorCancel", "CHARACTER_CUSTOMIZE")
done("customizeCancel", "CHARACTER")
member.leaveRecord()

-- The voice: its row, two lines heard, and Done.
customize()
done("customizeVoice", "CHARACTER_SOUND")
-- Every sound of the game's is listed by its name less the last letter: the voice is down the list, some turns of
-- the scroll bar's arrow away.
local x, y, width, height = Zorbelin_GetAreaScreen("soundList")
play.waitFor("the voice's row", function()
    menus.select(VOICE)
    if _G.list_GUIREC_20_5[_G.list_GUIREC_20_5_idx] == VOICE then return true end
    display.send("mousemove %d %d click 1", x + width - 2, y + height - 6)
end, 60)
play.equal(_G.list_GUIREC_20_5[_G.list_GUIREC_20_5_idx], VOICE, "the chosen row")
display.keep("voice_panel")
-- Each press is a line of the voice heard, and the chosen row says so.
for _ = 1, 2 do
    menus.click("soundPlay")
    play.waitFor("a line of the voice", function() return play.hears(VOICE) end, 60)
    play.waitFor("the line to end", function() return not play.hears(VOICE) end, 300)
end
play.check(Zorbelin_FindItemWithText("heard"), "the chosen row does not say that its line was heard")
display.keep("voice_heard")
done("soundDone", "CHARACTER_CUSTOMIZE")

-- The biography: his own text, typed over, and Done.
local biography = openBiography()
display.click("recBioEditArea")
for _ = 1, #biography + 2 do display.send("key BackSpace") end
display.send("type --delay 15 %s", BIOGRAPHY)
play.waitFor("the typed biography", function() return _G.recBioEdit == BIOGRAPHY end, 120)
display.keep("voice_biography")
done("biographyDone", "CHARACTER_CUSTOMIZE")
play.equal(openBiography(), BIOGRAPHY, "the biography opened again")
done("biographyCancel", "CHARACTER_CUSTOMIZE")
done("customizeDone", "CHARACTER")
member.leaveRecord()

-- The quick save holds the voice; once it is loaded the biography is his still.
display.send("key q")
play.waitFor("the save's message", function() return (_G.worldMessageBoxText or ""):find(SAVED, 1, true) end, 120)
local file = play.check(play.read(play.home(QUICK_SAVE)), "no quick save")
play.check(file:find(VOICE, 1, true), "the quick save lacks the voice")
local saved = timer:GetCurrentTime()
play.waitFor("the world to go on", function() return timer:GetCurrentTime() > saved + 30 end, 600)
local later = timer:GetCurrentTime()
display.send("key ctrl+l")
play.waitFor("the quick load", function() return timer:GetCurrentTime() < later end, 300)
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
customize()
play.equal(openBiography(), BIOGRAPHY, "the biography after the load")
display.keep("voice_loaded")
done("biographyCancel", "CHARACTER_CUSTOMIZE")

-- The standard voice, the list's first row.
done("customizeVoice", "CHARACTER_SOUND")
menus.select("DEFAULT")
play.equal(_G.list_GUIREC_20_5_idx, 1, "the chosen row")
menus.click("soundPlay")
done("soundDone", "CHARACTER_CUSTOMIZE")
done("customizeDone", "CHARACTER")
member.leaveRecord()
os.remove(play.home(QUICK_SAVE))
display.send("key q")
play.waitFor("the second quick save", function() return play.read(play.home(QUICK_SAVE)) end, 120)
play.check(not play.read(play.home(QUICK_SAVE)):find(VOICE, 1, true), "the quick save keeps the gruff voice")
play.quit()
