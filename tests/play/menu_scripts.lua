-- What a game's menu scripts ask of the engine beyond what the sample's own menus do, asked from the menus' Lua as they
-- would ask it. On the title: a menu moved by its offset, one menu faded into another and back, a fade to a menu that
-- does not exist, a menu of shaped buttons that a click reaches only inside their outlines, with hints that show when
-- the scripts ask and a pane that glows, a list whose rows grow to their text over a picture and that tells how far it
-- has scrolled, and goes on when the script it tells fails, words that answer a click once the button is let go, a pair
-- of buttons of which one is chosen, the resources of a type listed, which listed sessions ask for a password, the
-- platform's services that this one lacks (the cloud, an account, a browser), and the player's name for a session kept
-- while no session takes it. In the village: lines put into the log with and without a speaker, the game's time written
-- out, a token filled in, the party's pointer, formation and running changed and read back, the portraits' health bars
-- hidden and shown, a note written into the journal and struck out, the record's Level up for a member who owes none, a
-- flash placed in the mage's book and taken away, a walk called off, the view locked on a walker and let go, a text
-- screen started, the pouch opened from the inventory by its name, the world map shut back onto the area map, the
-- action bar's buttons read, the elder's errand accepted by the number of its reply, and a rest that passes the time.
-- display

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"
local talk = require "talk"

-- On the title
local FADE = 30 -- frames: a fade darkens in four and brightens in four
local SHIFT_TO_CORNER = 80 -- pixels: the screen's middle 20 pixels in from the shapes' square's corner
local HINT_REACH = 60 -- pixels about a label where its hint shows
local GLOW_LOOKS, GLOW_STEP = 6, 7 -- looks at the glass, and frames between them
local SHORT_LINE = "The mill wheel turns."
local LONG_LINE = ("The mill wheel turns, and the river runs on under the bridge to the sea. "):rep(3)
local LIST_HEIGHT = 180 -- pixels, as the menu gives it
local CREST_BLUE = 1000 -- pixels of the crest's blue field, of some 5000
local PASSWORD_FLAG = 2 -- of a session's flags
local CLOUD_FAILED = -1

-- In the village
local FORECAST = 64400 -- "The sky promises <US4_WEATHER> today."
local PICK_POINT = 1 -- the pointer's modes: choosing a point, and the ordinary one
local NORMAL = 0
local NOTE = "Ask the miller about the barley."
local MAGE = 1 -- the portrait slot
local SPARKLE = "TEMPLATE_mageMemorizationSparkle" -- the mage's book's flash over a slot
local SPARKLE_BAM = "SPGFLSHG"
local SPARKLE_NUMBER = 7 -- more than the book makes of its own
local HEALTH_BARS_HIDDEN = 0 -- the bit of the health bars' settings
local HEALTH_BAR = {x = 78, y = 6, width = 8, height = 84} -- the fighter's, in the portraits' menu
local BUTTON_COUNT = 12
local FIRESIDE = {x = 330, y = 680} -- a world point across the green from where the party sets off
local BY_THE_WELL = {x = 690, y = 870} -- a world point south of where the party sets off
local SETTING_OFF = 30 -- frames: a few steps
local STILL = 2 -- screen pixels: as far as one who stands may seem to move
local LOOKS = 60 -- looks, each some frames
local FAR = 100 -- screen pixels: well short of the fire
local POUCH, DRAUGHT = "POUCH", "POTION"
local ACCEPT = "We will bring your ledger back."
local AN_HOUR = 4500 -- game ticks

menus.waitForTop("START")

-- ---- The title

-- An offset that is nil stays; one that is left out is stored as 0.
local x, y = Zorbelin_GetOffset("START")
Zorbelin_SetOffset("START", x + 12, nil)
local movedX, movedY = Zorbelin_GetOffset("START")
play.equal(movedX, x + 12, "the title's offset across")
play.equal(movedY, y, "the title's offset down, kept")
Zorbelin_SetOffset("START", x)
play.equal(select(2, Zorbelin_GetOffset("START")), 0, "the offset left out")
Zorbelin_SetOffset("START", x, y)
play.equal(Zorbelin_GetOffset("US4_NO_SUCH_MENU"), nil, "the offset of a menu that does not exist")

-- The title fades into the page about the game, which takes its place, and back.
Zorbelin_TransitionMenu("ABOUT")
play.check(Zorbelin_GetTransitionInProgress(), "the fade to the page about the game has not begun")
play.waitFor("the fade to end", function() return not Zorbelin_GetTransitionInProgress() end, FADE)
play.equal(Zorbelin_GetCurrentScreenName(), "ABOUT", "the top menu after the fade")
play.check(not Zorbelin_IsMenuOnStack("START"), "the title stayed under the page it faded into")
Zorbelin_TransitionMenu("START")
play.waitFor("the fade back", function() return not Zorbelin_GetTransitionInProgress() end, FADE)
play.equal(Zorbelin_GetCurrentScreenName(), "START", "the top menu after the fade back")

-- A fade to a menu that does not exist closes the top one at once.
Zorbelin_PushMenu("ABOUT")
play.frames(2)
play.equal(Zorbelin_GetCurrentScreenName(), "ABOUT", "the page pushed")
Zorbelin_TransitionMenu("US4_NO_SUCH_MENU")
play.check(not Zorbelin_GetTransitionInProgress(), "a fade began to a menu that does not exist")
play.equal(Zorbelin_GetCurrentScreenName(), "START", "the top menu after a fade to nothing")

-- A click reaches a shaped button only inside its outline. Both cover the whole square: its middle lies inside one,
-- and with the menu moved, a point near its corner inside the other.
Zorbelin_PushMenu("US4_SHAPES")
menus.waitForTop("US4_SHAPES")
for _, case in ipairs({{0, "middle"}, {SHIFT_TO_CORNER, "corner"}}) do
    _G.us4Clicked = nil
    Zorbelin_SetOffset("US4_SHAPES", case[1], case[1])
    play.frames(2)
    Zorbelin_ClickScreen()
    play.waitFor("the " .. case[2] .. " button", function() return _G.us4Clicked end, 10)
    play.equal(_G.us4Clicked, case[2], "the button clicked, with the menu moved by " .. case[1])
end
Zorbelin_SetOffset("US4_SHAPES", 0, 0)

-- Its hints show while the scripts ask for them, without the pointer over them; its pane of glass glows and fades.
local function about(name)
    local x, y, width, height = Zorbelin_GetAreaScreen(name)
    return {x = x - HINT_REACH, y = y - HINT_REACH, width = width + 2 * HINT_REACH, height = height + 2 * HINT_REACH}
end
local function lightAbout(name) return (display.light(about(name))) end
local function lightOf(name)
    local x, y, width, height = Zorbelin_GetAreaScreen(name)
    return (display.light({x = x, y = y, width = width, height = height}))
end
local function unhinted() return {lightAbout("us4Hint"), lightAbout("us4HintOnTop")} end
local before = play.waitFor("the menu to stand still", function()
    local first = unhinted()
    play.frames(3)
    local second = unhinted()
    return first[1] == second[1] and first[2] == second[2] and first
end, 60)
_G.us4Hinting = true
play.frames(3)
play.check(lightAbout("us4Hint") ~= before[1], "no hint shows beside its label")
play.check(lightAbout("us4HintOnTop") ~= before[2], "no hint shows over the rest")
_G.us4Hinting = false
local glows = {}
for _ = 1, GLOW_LOOKS do
    glows[lightOf("us4Glass")] = true
    play.frames(GLOW_STEP)
end
play.check(next(glows, next(glows)), "the pane of glass does not glow and fade")

Zorbelin_PopMenu("US4_SHAPES")
menus.waitForTop("START")

-- A list's rows grow to the text they hold, over a picture: a line that wraps makes the list taller than one that
-- does not.
Zorbelin_PushMenu("US4_LINES")
menus.waitForTop("US4_LINES")
_G.us4LineRows = {SHORT_LINE, SHORT_LINE}
local short = Zorbelin_GetListHeight("us4Lines")
_G.us4LineRows[2] = LONG_LINE
local tall = Zorbelin_GetListHeight("us4Lines")
play.check(short > 0 and tall > short,
    ("the list is %d pixels with a short line, %d with a long one"):format(short, tall))
play.frames(3)
local x, y, width, height = Zorbelin_GetAreaScreen("us4Lines")
local blue = display.count({x = x, y = y, width = width, height = height},
    function(red, _, blueness) return blueness > red + 60 end)
play.check(blue > CREST_BLUE, "the crest under the rows has " .. blue .. " blue pixels")
display.keep("menu_scripts_lines")
play.waitFor("the list to tell how far it has scrolled", function() return _G.us4Scrolled end, 10)
play.equal(_G.us4Scrolled.height, LIST_HEIGHT, "the height that the list tells")
play.equal(_G.us4Scrolled.offset, 0, "how far the list has scrolled")
-- A script of the list's that fails leaves the list as it was, and it is asked again in the next frame.
_G.us4Scrolled = nil
_G.us4ScrollFails = true
local calls = _G.us4ScrollCalls
play.waitFor("the failing script to be asked again", function() return _G.us4ScrollCalls > calls + 2 end, 10)
play.equal(_G.us4Scrolled, nil, "what a failing script told")
_G.us4ScrollFails = false
play.waitFor("the list to tell again", function() return _G.us4Scrolled end, 10)

-- Words answer a click once the button is let go, wherever the pointer has moved meanwhile.
local wordsX, wordsY = display.pointOn("us4Words")
display.send("mousemove %d %d mousedown 1", wordsX, wordsY)
display.send("mousemove %d %d", wordsX + 6, wordsY + 4)
play.equal(_G.us4Read, 0, "the words answered before the button was let go")
display.send("mouseup 1")
play.waitFor("the words to answer", function() return _G.us4Read == 1 end, 10)

-- Of a group of buttons one is chosen: the first that is drawn, until another is clicked.
play.equal(_G.us4Choice, Zorbelin_GetMenuItemByName("us4First"), "the button chosen at first")
menus.click("us4Second")
play.frames(2)
play.equal(_G.us4Choice, Zorbelin_GetMenuItemByName("us4Second"), "the button chosen by a click")
Zorbelin_PopMenu("US4_LINES")
menus.waitForTop("START")

-- Each name of a type comes in a row of its own.
local tables = Zorbelin_GetFilesOfType("2DA")
local names = {}
for _, row in ipairs(tables) do names[row[1]:upper()] = true end
play.check(#tables > 10 and names.SONGLIST, "the tables listed are " .. #tables)

-- The connection screen's sessions, as it lists them for the menus: whether one asks for a password.
_G.mp_sessions = {{flags = PASSWORD_FLAG}, {flags = 0}}
for session, wanted in ipairs({PASSWORD_FLAG, 0}) do
    Zorbelin_GetPasswordRequired(session)
    play.equal(_G.passwordReq, wanted, "the password asked for by session " .. session)
end
Zorbelin_GetPasswordRequired(#_G.mp_sessions + 1)
play.equal(_G.passwordReq, 0, "the password asked for by a session that is not listed")

-- The platform's services, which this one lacks: no cloud to load saves from, no account to sign in to, no browser.
Zorbelin_SetCloudEnabled(1)
play.equal(Zorbelin_GetINIValue("Program Options", "Cloud Saves Enabled", 0), 1, "cloud saves, turned on")
Zorbelin_UpdateCloudSaveState()
play.equal(_G.cloudLoadState, CLOUD_FAILED, "the cloud's saves")
Zorbelin_SetCloudEnabled(0)
play.equal(Zorbelin_GetINIValue("Program Options", "Cloud Saves Enabled", 1), 0, "cloud saves, turned off")
Zorbelin_SetGooglePlaySigninState()
play.equal(Zorbelin_GooglePlaySignedIn(), 0, "signed in to the platform's service")
play.equal(Zorbelin_SignInOutButtonEnabled(), 0, "the button to sign in")
Zorbelin_LaunchURL("https://example.org/")
play.equal(Zorbelin_GetCurrentScreenName(), "START", "the top menu after a link was followed")

-- The name that the player goes by in a session is kept among the options, trimmed; with no session joined, there is
-- none to play it in, which the player is told.
connectionScreen:SetPlayerName("  Tamsin ")
play.equal(Zorbelin_GetINIString("Multiplayer", "Player Name", ""), "Tamsin", "the player's name")
menus.waitForTop("CONNECTION_ERROR")
menus.click("connectionErrorDone")
menus.waitForTop("START")
play.equal(multiplayerScreen:GetEngineState(), 0, "the session screen's state")
play.equal(saveScreen:GetEngineState(), -1, "the save screen's state before any save")

-- ---- The village

menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)

-- The log takes the last argument only.
Zorbelin_DisplayString("unheard", "The menus speak for themselves.")
play.waitFor("the log's line without a speaker", function() return log.said("The menus speak for themselves.") end, 30)
play.check(not log.said("unheard"), "the log took an argument before the last")
worldScreen:DisplayText("Brann", "The menus speak for Brann.")
play.waitFor("the line with a speaker", function() return log.said("Brann: The menus speak for Brann.") end, 30)

-- The time written out, and a line whose word the scripts choose.
play.check(Zorbelin_GetTimeString():match("^Day %d+, %d+:%d%d$"), "the time is " .. Zorbelin_GetTimeString())
Zorbelin_SetToken("US4_WEATHER", "drizzle")
play.equal(Zorbelin_FetchString(FORECAST), "The sky promises drizzle today.", "the forecast")

-- The party's settings that the menus change.
play.equal(game:IsClient(), false, "a game of one machine is a client")
play.equal(game:GetMissionPackInfoZQJ(), false, "the sample is a bonus campaign")
game:SetAlwaysRun(true)
play.equal(game:GetAlwaysRun(), true, "always running")
game:SetAlwaysRun(false)
play.equal(game:GetAlwaysRun(), false, "always running, undone")
local formation = game:GetFormation()
game:SetFormation(formation + 1)
play.equal(game:GetFormation(), formation + 1, "the formation")
game:SetFormation(formation)
game:SetState(PICK_POINT)
play.equal(game:GetState(), PICK_POINT, "the pointer's mode")
game:SetState(NORMAL)
play.equal(game:GetState(), NORMAL, "the pointer's mode, back")
play.equal(e:GetDriveModeEnabled(), false, "the drive mode")
-- What the menus ask of settings and buttons that this engine does not have changes nothing.
e:SetDisableBrightest(1)
Zorbelin_HighlightJournalButton()
play.frames(2)
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the top menu after asks for what is not there")
play.check(not worldScreen:CheckIfPaused(), "asks for what is not there paused the game")

-- A note the player writes into the journal, under the time written out as the scripts ask for it, and strikes out
-- again.
Zorbelin_OnAddUserEntry(NOTE)
local note = play.waitFor("the note in the journal", function()
    for strref in pairs(_G.journalEntries) do
        if Zorbelin_FetchString(strref) == NOTE then return strref end
    end
end, 30)
play.check((_G.journalEntries[note].timeText or ""):match("^Day %d+, %d+:%d%d$"),
    "the note's time is " .. tostring(_G.journalEntries[note].timeText))
Zorbelin_OnRemoveUserEntry(note)
play.frames(2)
play.equal(_G.journalEntries[note], nil, "the note struck out")

-- The record's Level up, which the menus ask for, does nothing for a member who owes no level; nor does a refresh of
-- the export's panel, with no file chosen.
play.choose(0)
menus.press("c")
menus.waitForTop("CHARACTER")
play.frames(5)
play.equal(Zorbelin_CanLevelUp(0), 0, "the fighter may rise a level")
Zorbelin_LevelUp()
Zorbelin_UpdateCharacterRecordExportPanel()
play.frames(5)
play.equal(Zorbelin_GetCurrentScreenName(), "CHARACTER", "the top menu after a level-up that is not owed")
menus.click("recordBack")
menus.waitForTop("WORLD_ACTIONBAR")

-- The mage's book shows a flash that its scripts place, until they take it away.
play.choose(MAGE)
menus.press("w")
menus.waitForTop("MAGE")
play.frames(5)
play.equal(Zorbelin_FindItemWithBam(SPARKLE_BAM, 0), nil, "a flash in the book before it was placed")
Zorbelin_InstanceAtPoint(SPARKLE, SPARKLE_NUMBER, 40, 40)
play.frames(2)
play.check(Zorbelin_FindItemWithBam(SPARKLE_BAM, 0), "the flash placed in the book")
Zorbelin_DestroyAnimation(SPARKLE, SPARKLE_NUMBER)
play.frames(2)
play.equal(Zorbelin_FindItemWithBam(SPARKLE_BAM, 0), nil, "the flash taken away")
menus.press("w")
menus.waitForTop("WORLD_ACTIONBAR")

-- The portraits' health bars hide, and show again. Their menu stands at the right edge, halfway down.
local function healthBarLight()
    local screenWidth, screenHeight = Zorbelin_GetScreenSize()
    local offsetX, offsetY, width, height = Zorbelin_GetMenuArea("WORLD_PORTRAITS")
    local left, top = screenWidth - width + offsetX, math.floor((screenHeight - height) / 2) + offsetY
    return (display.light({x = left + HEALTH_BAR.x, y = top + HEALTH_BAR.y, width = HEALTH_BAR.width,
        height = HEALTH_BAR.height}))
end
local shown = healthBarLight()
game:ToggleHealthbar(HEALTH_BARS_HIDDEN)
play.frames(3)
play.check(healthBarLight() < shown * 3 / 4, "the fighter's health bar did not hide")
game:ToggleHealthbar(HEALTH_BARS_HIDDEN)
play.frames(3)
play.equal(healthBarLight(), shown, "the light of the fighter's health bar, shown again")

-- The action bar: its talk button, none outside it, and the last one pressed.
play.choose(0)
play.check(buttonArray:GetButtonEnabled(0), "the talk button is not enabled")
play.check(not buttonArray:GetButtonEnabled(-1) and not buttonArray:GetButtonEnabled(BUTTON_COUNT),
    "a button outside the bar is enabled")

-- A walk called off stops the member where he is.
play.clickGround(FIRESIDE)
play.waitFor("the walk", function() return Zorbelin_IsPlayerMoving() end, 60)
play.frames(SETTING_OFF)
game:CancelCurrentAction()
local function whereHeIs()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(2)
    return play.screenPointOf("fighter")
end
play.waitFor("the walk to stop", function()
    local before = whereHeIs()
    play.frames(15)
    return play.apart(before, whereHeIs()) <= STILL
end, LOOKS)
local him = whereHeIs()
Zorbelin_HoverMouseOver(FIRESIDE.x, FIRESIDE.y)
play.frames(2)
local fireX, fireY = Zorbelin_GetMousePosition()
play.check(play.apart(him, {x = fireX, y = fireY}) > FAR, "the fighter went on to the fire")

-- With the view locked on him, it follows him as he walks; unlocked, it stays where it is.
worldScreen:LockScrollSelected()
play.clickGround(BY_THE_WELL)
play.frames(SETTING_OFF * 3)
local width, height = Zorbelin_GetScreenSize()
local followed = play.screenPointOf("fighter")
play.check(math.abs(followed.x - width / 2) < FAR and math.abs(followed.y - height / 2) < FAR,
    ("the view did not follow him: he stands at %d, %d"):format(followed.x, followed.y))
worldScreen:LockScrollSelected()

-- A text screen that the scripts start, and the world again when it is done.
chapterScreen:StartTextScreen("CHPTXT1")
menus.waitForTop("CHAPTER")
menus.click("chapterDone")
menus.waitForTop("WORLD_ACTIONBAR")

-- A bag that the inventory's scripts open, by its name, for the chosen member: the pouch's store, with the draught it
-- holds.
menus.press("i")
menus.waitForTop("INVENTORY")
play.frames(5)
Zorbelin_OpenInventoryContainer(POUCH)
menus.waitForTop("STORE_BUYSELL")
local function holdsTheDraught()
    for _, row in ipairs(_G.store and _G.store.storeItems or {}) do
        if row.item and row.item.res and row.item.res:upper() == DRAUGHT then return true end
    end
end
play.waitFor("the draught in the pouch", holdsTheDraught, 30)
Zorbelin_UpdateStoreMainPanel()
play.check(holdsTheDraught(), "the pouch emptied by a refresh of its panel")
-- Shut, it leaves the player in the inventory, as a bag opened there does.
menus.click("storeDone")
menus.waitForTop("INVENTORY")
menus.click("inventoryBack")
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the world to go on", function() return not worldScreen:CheckIfPaused() end, 30)

-- The world map, opened from the area map for looking only, is shut by the scripts, back on the area map.
menus.press("m")
menus.waitForTop("AREA_MAP")
menus.click("mapWorld")
menus.waitForTop("WORLD_MAP")
play.frames(5)
worldMapScreen:StopWorldMap(false)
menus.waitForTop("AREA_MAP")
menus.click("mapDone")
menus.waitForTop("WORLD_ACTIONBAR")
play.waitFor("the view to zoom back", function() return not worldScreen:IsAutoZooming() end, 300)

-- The elder's errand, taken up by the number of its reply.
talk.to("elder", 0)
local row = play.waitFor("the elder's replies", function()
    for index, choice in ipairs(_G.worldPlayerDialogChoices or {}) do
        if choice.text:find(ACCEPT, 1, true) then return index end
    end
end)
Zorbelin_SelectDialogueOption(row)
play.waitFor("the errand", function() return Zorbelin_GetScriptVarInt("CellarLedger") == 1 end, 600)
talk.over()

-- The bar remembers the last of its buttons that was pressed: after the talk button, the one beside it.
play.equal(buttonArray:GetLastButtonId(), 0, "the last button pressed, to talk")
menus.click("actionBar1")
play.frames(2)
play.equal(buttonArray:GetLastButtonId(), 1, "the last button pressed")

-- A rest that the menus ask for passes the time; a rest may bring a dream, which the player reads and leaves.
local beforeTheRest = timer:GetCurrentTime()
game:RestParty()
play.waitFor("the rest", function()
    if Zorbelin_GetCurrentScreenName() == "CHAPTER" then menus.click("chapterDone") end
    return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime() >= beforeTheRest + AN_HOUR
end, 600)

play.quit()
