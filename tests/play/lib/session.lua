-- For the play tests of a session: the lobby's buttons, a character made or imported into a slot of the lobby, and a
-- character written to a file from the first start's game so that another game can import it.

local display = require "display"
local menus = require "menus"
local play = require "play"
local together = require "together"

local session = {}

-- A button that opens a menu, clicked again while the other machine keeps the screen from taking input.
function session.open(button, menu)
    for _ = 1, 20 do
        menus.click(button)
        for _ = 1, 30 do
            if Zorbelin_GetCurrentScreenName() == menu then
                play.frames()
                return
            end
            play.frames()
        end
    end
    error(("%s did not open %s: %s is on top"):format(button, menu, Zorbelin_GetCurrentScreenName()))
end

local PATIENCE = 3600 -- frames: another machine's work, over the network

-- The lobby's line for a character slot, counted from 1.
function session.slot(slot) return _G.multiplayer and _G.multiplayer.character and _G.multiplayer.character[slot] or {} end

-- A permission of the player of that lobby place, counted from 1, as the host's permissions menu shows it.
function session.grant(playerPlace, permission)
    session.open("mpPermissions", "MP_PERMISSIONS")
    for _ = 1, 6 do
        if _G.mpPermissionSlot == playerPlace then break end
        menus.click("mpPermissionPlayer")
    end
    play.equal(_G.mpPermissionSlot, playerPlace, "the player of the permissions menu")
    if not _G.mpPermission(permission) then menus.click("mpPermission" .. permission) end
    play.waitFor("the permission " .. permission, function() return _G.mpPermission(permission) end)
    menus.click("mpPermissionsDone")
    menus.waitForTop("MULTIPLAYER")
end

-- The host gives a character slot to the player of that lobby place.
function session.assign(slot, playerPlace)
    session.open("mpChange" .. slot, "MP_MODIFYCHARACTER")
    session.open("mpAssign", "MP_PICKPLAYER")
    menus.click("mpPick" .. playerPlace)
    menus.waitForTop("MULTIPLAYER")
end

-- A slot's Create leads to character creation.
function session.create(slot)
    play.waitFor("slot " .. slot .. " to be changeable", function() return _G.mpSlotChangeable(slot) end, PATIENCE)
    session.open("mpChange" .. slot, "MP_MODIFYCHARACTER")
    menus.click("mpCreate")
    menus.waitForTop("CHARGEN")
end

-- A slot made ready, as its player clicks Ready. The host clears the players' choices whenever it takes the party in
-- hand, and a click that came while it held it was not taken: a player who still finds the slot not ready clicks
-- again, once the lobby has shown it so for a while (the panel's table follows the click some frames late, and a
-- click on a ready slot would take the choice back).
local READY_AGAIN = 120 -- frames
function session.ready(slot)
    play.waitFor("slot " .. slot .. "'s Ready", function() return session.slot(slot).readyclickable end, PATIENCE)
    menus.click("mpReady" .. slot)
    local notReadyFor = 0
    play.waitFor("slot " .. slot .. " ready", function()
        local character = session.slot(slot)
        if character.ready then return true end
        notReadyFor = notReadyFor + 1
        if notReadyFor >= READY_AGAIN and character.readyclickable then
            menus.click("mpReady" .. slot)
            notReadyFor = 0
        end
    end, PATIENCE)
end

-- The name panel takes the name by the keyboard, as a player types it.
local function typeName(name)
    display.click("charNameEditArea")
    play.waitFor("the name's field to have the keys", function() return Zorbelin_TextEditHasFocus() == 1 end, 60)
    display.send("key End")
    if (_G.charNameEdit or "") ~= "" then display.send("key --repeat %d BackSpace", #_G.charNameEdit) end
    display.send("type %s", name)
    play.waitFor("the name typed", function() return _G.charNameEdit == name end)
    menus.click("nameDone")
end

local function pick(text, done)
    menus.select(text)
    menus.click(done)
end

-- Each step's panel, as a player who takes what it offers first would answer it.
local STEPS = {
    CHARGEN_GENDER = function() menus.click("genderMale") menus.click("genderDone") end,
    CHARGEN_PORTRAIT = function() menus.click("portraitDone") end,
    CHARGEN_RACE = function() pick("Human", "racesDone") end,
    CHARGEN_CLASS = function() pick("Fighter", "classDone") end,
    CHARGEN_KIT = function() menus.click("kitDone") end,
    CHARGEN_ALIGNMENT = function() pick("Neutral good", "alignmentDone") end,
    CHARGEN_ABILITIES = function() menus.click("abilityDone") end,
    CHARGEN_PROFICIENCIES = function()
        -- A row reads as its name and its stars.
        for row = 1, #_G.chargen.proficiency do
            if _G.chargen.extraProficiencySlots == 0 then break end
            local entry = _G.chargen.proficiency[row]
            menus.select(Zorbelin_FetchString(entry.name) .. "  " .. string.rep("+", entry.value or 0))
            menus.click("proficiencyPlus")
        end
        menus.click("proficienciesDone")
    end,
    CHARACTER_COLOR = function() menus.click("colorDone") end,
    CHARGEN_CUSTOMSOUNDS = function() menus.click("customSoundDone") end,
}

-- From creation's main panel: Next, and each step's panel as it comes (one may open the next itself), until the
-- character is complete and accepted.
function session.make(name)
    for _ = 1, 30 do
        local panel = Zorbelin_GetCurrentScreenName()
        if panel == "CHARGEN" then
            if createCharScreen:IsChargenComplete() then break end
            menus.click("chargenNext")
            play.waitFor("a step's panel", function() return Zorbelin_GetCurrentScreenName() ~= "CHARGEN" end, 60)
        elseif panel == "CHARGEN_NAME" then
            typeName(name)
        else
            play.check(STEPS[panel], "no answer for the panel " .. panel)
            play.frames()
            STEPS[panel]()
            play.waitFor("the panel " .. panel .. " to close", function()
                return Zorbelin_GetCurrentScreenName() ~= panel
            end, 60)
        end
        play.frames()
    end
    play.check(createCharScreen:IsChargenComplete(), "the character is not complete")
    menus.click("chargenAccept")
end

-- Creation's Import, and the row of the file list that `find` gives within `patience` frames, taken; creation's main
-- panel comes back.
local function importFile(what, find, patience)
    menus.click("chargenImport")
    menus.waitForTop("POPUP_TWOBUTTON")
    menus.click("popupYes")
    menus.waitForTop("CHARACTER_SELECT")
    local row = play.waitFor(what, find, patience)
    menus.select(row.name)
    menus.click("characterFileDone")
    menus.waitForTop("CHARGEN")
end

-- Creation's Import takes a character file; the colours, the voice and the name follow.
function session.import(file, name)
    -- The list names the characters of the files, and this player has written one.
    importFile("the file " .. file, function() return _G.character_select and _G.character_select[1] end)
    session.make(name)
end

-- Creation's Import takes the file of the character of that name, which the list names as "NAME - ...".
function session.importCharacter(name)
    importFile("the file of " .. name, function()
        for _, entry in ipairs(_G.character_select or {}) do
            if entry.name:sub(1, #name + 3) == name .. " - " then return entry end
        end
    end, 60)
end

-- The record's Export: the file's name typed into its panel, and Done.
function session.exportRecord(file)
    menus.click("recordExport")
    menus.waitForTop("CHARACTER_EXPORT")
    display.click("exportName")
    display.send("type %s", file)
    play.waitFor("the name typed", function() return _G.characterExportCharacterEdit == file end)
    menus.click("exportDone")
    menus.waitForTop("CHARACTER")
    play.check(play.read(play.home("characters/" .. file .. ".chr")), "no character file " .. file)
end

-- From the title: the first start's game, the member of that portrait slot (the first by default) written to a
-- character file, and back to the title. `look`, if given, sees his record first.
function session.export(file, slot, look)
    menus.waitForTop("START")
    menus.click("startContinue")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    display.focus()
    Zorbelin_OnPortraitLClick(slot or 0)
    play.frames(2)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    local record = play.waitFor("the record", function() return _G.characters[_G.currentID] end)
    if look then look(record) end
    session.exportRecord(file)
    menus.click("recordBack")
    menus.waitForTop("WORLD_ACTIONBAR")
    display.send("key Escape")
    menus.waitForTop("ESC_MENU")
    menus.click("escQuit")
    menus.waitForTop("START")
end

-- ---- A game of two machines, from the title to the world

local CLIENT_PLACE = 2 -- the client's place in the lobby's list of players
local MODIFY_CHARS = 7

-- How many machines the game is played on: the host and a client, or a third beside them, which joins once the
-- client has, so that it takes the third place in the lobby and the third slot of the party. It writes the first
-- start's second member to a file and makes her "Cato" from it.
session.machines = tonumber(os.getenv("PLAY_MACHINES")) or 2
session.THIRD = {place = 3, slot = 3, name = "Cato", file = "CATO", member = 1}

-- The permissions that the host grants the player of a lobby place: the same for every client, given as a list, or
-- for each place its own, given as a table of lists by place.
local function permissionsOf(permissions, place)
    permissions = permissions or {}
    if type(permissions[1]) == "number" then return permissions end
    return permissions[place] or {}
end

-- The title's Multiplayer, the direct connection picked, and the connection screen's page to host from, with the
-- session's name and password filled in.
function session.toHostDirectly()
    menus.waitForTop("START")
    menus.click("startMultiplayer")
    -- No lobby provider was used last: the player picks the direct connection.
    menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
    menus.click("providerDirect")
    -- A direct connection asks for an address to join; the host goes back to host instead.
    menus.waitForTop("CONNECTION_IP")
    menus.click("addressBack")
    menus.waitForTop("CONNECTION")
    _G.connectionSessionNameEdit = "Village"
    _G.connectionSessionPasswordEdit = "secret"
end

-- The host has confirmed a saved game to load: the lobby comes up, with each slot holding the party's member of that
-- name, in order.
function session.awaitLoadedParty(party)
    play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
    for slot, name in ipairs(party) do
        play.waitFor("slot " .. slot .. " to hold " .. name, function()
            return (session.slot(slot).name or ""):find(name, 1, true)
        end)
    end
end

-- Whether the connection screen is signed on to the online lobby: its page of sessions hides the direct connection's
-- button once the lobby is there.
function session.lobbyReached() return Zorbelin_GetMenuItemByName("providerDirect") == nil end

-- The row of the lobby's list that shows the game of that name, if any.
function session.rowOf(name)
    for row = 1, 4 do
        if _G.connectionGameName(row):find("^" .. name) then return row end
    end
end

-- The host's part in the online lobby: a new game of that name, hosted with a password.
function session.hostInTheLobby(name)
    menus.waitForTop("START")
    menus.click("startMultiplayer")
    menus.waitForTop("CONNECTION")
    play.waitFor("the online lobby", session.lobbyReached, 3600)
    _G.connectionSessionNameEdit = name
    _G.connectionSessionPasswordEdit = "secret"
    menus.click("connectionHostNew")
    play.waitFor("the party's lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
    together.tell("hosting")
end

-- The client's part in the online lobby: the game of that name, chosen from the list once it is there and joined with
-- that password. Answers how many seconds the game took to be listed.
function session.joinFromTheList(name, password)
    menus.waitForTop("CONNECTION")
    play.waitFor("the online lobby", session.lobbyReached, 3600)
    local since = os.time()
    local row = play.waitFor("the host's game in the list", function() return session.rowOf(name) end, 7200)
    local listed = os.time() - since
    menus.click("connectionGame" .. row)
    menus.waitForTop("CONNECTION_PASSWORD")
    _G.connectionPasswordPasswordEdit = password
    menus.click("passwordJoin")
    return listed
end

local SESSION_ENDED = 0xF00000 + 1186

-- The host's part as it leaves its room: `leave` ends the session, and the host is back on the session's page, told
-- that its session has ended, keeping a picture of the message under that name if one is given. Its room goes with its
-- connection to the lobby, while the program runs on until the client has seen the room gone.
function session.leaveTheRoom(leave, picture)
    leave()
    play.waitFor("the end of the session", function() return Zorbelin_GetCurrentScreenName() == "POPUP_INFO" end, 3600)
    play.equal(_G.TEXT_popup_info, SESSION_ENDED, "the message")
    if picture then display.keep(picture) end
    menus.click("popupInfoDone")
    menus.waitForTop("CONNECTION")
    together.tell("host_left")
    together.await("client_done", 7200)
end

-- The client's part once the host has said that it left: the session ends, the client is back on the session's page,
-- and within that many seconds the lobby's list no longer shows the game of that name.
function session.seeTheRoomGone(name, within)
    together.await("host_left", 7200)
    local left = os.time()
    play.waitFor("the session's page", function()
        if Zorbelin_GetCurrentScreenName() == "POPUP_INFO" then menus.click("popupInfoDone") end
        return Zorbelin_GetCurrentScreenName() == "CONNECTION" and session.lobbyReached()
    end, 3600)
    while os.time() - left < within do
        play.frames(30)
    end
    play.check(session.rowOf(name) == nil, "the host's game is still listed")
    together.tell("client_done")
end

-- The host's part once the client is in the lobby: the client may make characters, with the permissions named
-- besides, and gets the second slot; the host makes the first slot's character itself; once both are ready, it starts
-- the game, keeping a picture of the ready lobby under that name.
function session.makeThePartyAndStart(permissions, picture)
    session.grant(CLIENT_PLACE, MODIFY_CHARS)
    for _, permission in ipairs(permissionsOf(permissions, CLIENT_PLACE)) do session.grant(CLIENT_PLACE, permission) end
    session.assign(2, CLIENT_PLACE)
    play.waitFor("the second slot given", function() return session.slot(2).controlled == "Clio" end)
    together.tell("slot_given")
    local third = session.THIRD
    if session.machines >= 3 then
        session.grant(third.place, MODIFY_CHARS)
        for _, permission in ipairs(permissionsOf(permissions, third.place)) do session.grant(third.place, permission) end
        session.assign(third.slot, third.place)
        play.waitFor("the third slot given", function() return session.slot(third.slot).controlled == third.name end)
        together.tell("third_slot_given")
    end

    -- The first slot's character is the host's own, made here.
    session.create(1)
    session.make("Hale")
    menus.waitForTop("MULTIPLAYER")
    session.ready(1)

    together.await("client_ready", 36000)
    play.waitFor("the client's character ready", function() return session.slot(2).ready end)
    play.check(session.slot(2).name:find("Clio", 1, true), "the second slot holds " .. session.slot(2).name)
    if session.machines >= 3 then
        together.await("third_ready", 36000)
        play.waitFor("the third's character ready", function() return session.slot(third.slot).ready end)
        local name = session.slot(third.slot).name
        play.check(name:find(third.name, 1, true), "the third slot holds " .. name)
    end
    display.keep(picture)
    play.waitFor("the start", function() return _G.multiplayer.donebuttonclickable end)

    -- The host starts; the client follows by itself, and both come to the world.
    menus.click("mpStart")
    menus.waitForTop("WORLD_ACTIONBAR")
    together.tell("host_started")
end

-- The host's start from a lobby whose players are ready: its world comes, with the window's focus, and the others hear
-- WORD.
function session.startWhenReady(word)
    play.waitFor("the start", function() return _G.multiplayer.donebuttonclickable end, 3600)
    menus.click("mpStart")
    menus.waitForTop("WORLD_ACTIONBAR")
    play.frames(30)
    display.focus()
    together.tell(word)
end

-- The client's part once it is given its slot: the character it wrote to a file, imported as "Clio" and readied; the
-- game starts by the host's word.
function session.importAndFollow()
    together.await("slot_given", 7200)
    session.create(2)
    session.import("CLIO", "Clio")
    menus.waitForTop("MULTIPLAYER")
    session.ready(2)
    together.tell("client_ready")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 36000)
    together.await("host_started")
end

-- The host's part by address: a new game, hosted through the connection screen with a password, and the party made
-- with the player who joins.
function session.hostNewGame(permissions)
    session.toHostDirectly()
    display.keep("two_host_connection")
    menus.click("connectionHostNew")
    play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end)
    together.tell("hosting")

    together.await("joined")
    play.waitFor("the client in the lobby", function() return _G.mpPlayers[2] and _G.mpPlayers[2].name == "Clio" end)
    if session.machines >= 3 then
        together.await("third_joined")
        local third = session.THIRD
        play.waitFor("the third in the lobby", function()
            return _G.mpPlayers[third.place] and _G.mpPlayers[third.place].name == third.name
        end)
    end
    display.keep("two_host_lobby")
    session.makeThePartyAndStart(permissions, "two_host_ready")
end

-- From the connection screen's page of the address: the address typed, the host's refusal answered with the
-- password, and the lobby reached. `picture`, if given, keeps the page that asks for the password.
function session.typeAddressAndJoin(address, picture)
    _G.connectionAddressEdit = address
    menus.click("addressJoin")
    -- A typed address carries no word of a password: the host's refusal asks for one.
    menus.waitForTop("CONNECTION_PASSWORD")
    if picture then display.keep(picture) end
    _G.connectionPasswordPasswordEdit = "secret"
    menus.click("passwordJoin")
    play.waitFor("the lobby", function() return Zorbelin_GetCurrentScreenName() == "MULTIPLAYER" end, 3600)
end

-- The client's part by address: it writes a character of the first start's game to a file, joins by the address, is
-- asked for the password after a refusal and admitted, and imports that character into the slot that the host gives
-- it.
function session.joinByAddress()
    if together.me == "third" then return session.joinAsThird() end
    session.export("CLIO")

    menus.click("startMultiplayer")
    menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
    menus.click("providerDirect")
    menus.waitForTop("CONNECTION_IP")
    together.await("hosting")
    session.typeAddressAndJoin(" 127.0.0.1 ", "two_client_password")
    together.tell("joined")
    play.waitFor("the host in the lobby", function() return _G.mpPlayers[1] and _G.mpPlayers[1].name == "Hosta" end)
    display.keep("two_client_lobby")
    session.importAndFollow()
end

-- The third machine's part by address, as the client's: it joins once the client has, and makes its character from
-- the first start's second member in the slot that the host gives it next.
function session.joinAsThird()
    local third = session.THIRD
    session.export(third.file, third.member)

    menus.click("startMultiplayer")
    menus.waitForTop("CONNECTION_WAITING_FOR_PROVIDER")
    menus.click("providerDirect")
    menus.waitForTop("CONNECTION_IP")
    together.await("joined")
    session.typeAddressAndJoin(" 127.0.0.1 ")
    together.tell("third_joined")
    play.waitFor("the host in the lobby", function() return _G.mpPlayers[1] and _G.mpPlayers[1].name == "Hosta" end)

    together.await("third_slot_given", 7200)
    session.create(third.slot)
    session.import(third.file, third.name)
    menus.waitForTop("MULTIPLAYER")
    session.ready(third.slot)
    together.tell("third_ready")
    play.waitFor("the world", function() return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" end, 36000)
    together.await("host_started")
end

-- ---- Where everybody stands, as this machine has it

-- The view's corner in the world once `centre` has centred it: where the world's origin lies on the screen tells it
-- roughly, and a point in the middle of the view exactly, with the pointer away from the edges, which scroll. The
-- origin mostly lies beyond the top left of the screen, where the pointer scrolls the view towards it for as long as
-- it rests there, by as much as a few hundred pixels a frame on a slow machine: before the view is centred again the
-- pointer comes back to a point a quarter of the screen up and left of the middle, which stays inside however far
-- the view went.
local function viewCorner(centre)
    centre()
    Zorbelin_HoverMouseOver(0, 0)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    local width, height = Zorbelin_GetScreenSize()
    local middle = {x = math.floor(width / 2) - x, y = math.floor(height / 2) - y}
    Zorbelin_HoverMouseOver(middle.x - math.floor(width / 4), middle.y - math.floor(height / 4))
    play.frames(2)
    centre()
    Zorbelin_HoverMouseOver(middle.x, middle.y)
    play.frames(2)
    x, y = Zorbelin_GetMousePosition()
    return middle.x - x, middle.y - y
end

-- Where the member of that portrait stands, as this machine has it: the world point of its feet, in the middle of the
-- view once the view has been centred on them.
function session.whereStands(portrait)
    local x, y = viewCorner(function()
        Zorbelin_OnPortraitDblClick(portrait)
        play.frames(2)
    end)
    local width, height = Zorbelin_GetScreenSize()
    return {x = x + math.floor(width / 2), y = y + math.floor(height / 2)}
end

-- A line for each: the party's members by their portraits, the others by their script names, each where the view
-- is once it has been centred on them.
function session.whereEverybodyIs(portraits, names)
    local lines = {}
    for portrait = 0, portraits - 1 do
        local centre = function()
            Zorbelin_OnPortraitDblClick(portrait)
            play.frames(2)
        end
        lines[#lines + 1] = ("portrait %d: %d %d"):format(portrait, viewCorner(centre))
    end
    for _, name in ipairs(names) do
        local centre = function()
            Zorbelin_LookAtObjectInWorld(name)
            play.frames(2)
        end
        lines[#lines + 1] = ("%s: %d %d"):format(name, viewCorner(centre))
    end
    return table.concat(lines, "\n")
end

-- The pointer finds a place to a pixel or two: two machines agree on it when they see it within less than a search
-- map cell (16 by 12).
local NEAR_ENOUGH = 4

local function agree(mine, theirs)
    local there = {}
    for who, x, y in theirs:gmatch("([^\n]+): (%-?%d+) (%-?%d+)") do there[who] = {tonumber(x), tonumber(y)} end
    for who, x, y in mine:gmatch("([^\n]+): (%-?%d+) (%-?%d+)") do
        local other = there[who]
        if not other or math.abs(other[1] - x) > NEAR_ENOUGH or math.abs(other[2] - y) > NEAR_ENOUGH then return false end
    end
    return true
end

-- Once everybody stands still here, what this machine sees is told to the others under `word`, and it must agree with
-- what the other machine told under `theirs`: each may still be catching up with the other's last steps.
function session.agreeWhereEverybodyIs(word, theirs, portraits, names)
    local mine = session.whereEverybodyIs(portraits, names)
    for _ = 1, 30 do
        play.frames(30)
        local now = session.whereEverybodyIs(portraits, names)
        if agree(now, mine) then break end
        mine = now
    end
    together.put(word, mine)
    together.await(theirs)
    for _ = 1, 30 do
        if agree(mine, together.get(theirs)) then return mine end
        play.frames(30)
        mine = session.whereEverybodyIs(portraits, names)
        together.put(word, mine)
    end
    error(("the machines disagree on where everybody is:\nhere\n%s\nthere\n%s"):format(mine, together.get(theirs)))
end

-- The village's folk, by their script names.
session.VILLAGERS = {"elder", "smith", "innkeep", "acolyte", "gardener", "fisher"}

-- A member of the party, by its portrait, sent by a click of `click` until it sets off: the client's character is its
-- player's once the host has handed it over, a moment after the start.
local function sendOff(portrait, name, click)
    play.waitFor(name .. " to set off", function()
        play.choose(portrait)
        click()
        play.frames(5)
        return Zorbelin_IsPlayerMoving()
    end, 60)
end

-- The client's part in the world: its character, by its portrait, walks to a spot of the world by a click; once it
-- stands there, both machines see everybody (the party's first members and the others by their names) where the
-- other does.
function session.walkTo(portrait, name, spot, portraits, names)
    sendOff(portrait, name, function() play.clickGround(spot) end)
    play.waitFor(name .. " at the spot", function() return play.standsNear(name, spot) end, 20)
    together.tell("walked")
    return session.agreeWhereEverybodyIs("client_sees", "host_sees", portraits, names)
end

-- The host's part: once the client's character has walked, both machines see everybody where the other does.
function session.seeTheClientWalk(portraits, names)
    together.await("walked", 3600)
    return session.agreeWhereEverybodyIs("host_sees", "client_sees", portraits, names)
end

-- ---- Each member's figure, as this machine draws it

-- A double click on a member's portrait centres the view on the member's feet, once it stands still. Its figure
-- covers a patch above them, between the selection circle about the feet, drawn even where the figure is not, and
-- the name above the head.
local FIGURE = {left = -12, right = 12, top = -60, bottom = -16} -- screen pixels from the middle
local CHANGED = 90 -- of red, green and blue together: a pixel that differs by less is the same ground
local FIGURE_PIXELS = 200 -- a fifth of the patch: a figure covers more than half of it
local STEP_ASIDE = {x = 160, y = 40} -- screen pixels: where a member is sent from the middle, clear of the edges

local function middle()
    local width, height = Zorbelin_GetScreenSize()
    return math.floor(width / 2), math.floor(height / 2)
end

local function figurePatch()
    local x, y = middle()
    return display.rows(x + FIGURE.left, y + FIGURE.top, FIGURE.right - FIGURE.left, FIGURE.bottom - FIGURE.top)
end

-- The view centred on the member of that portrait once it has taken its place, and the picture where it stands. The
-- pointer rests below and to the left, away from the patch and from the edges, which scroll, so that neither it nor
-- a tooltip covers the figure.
function session.lookAtFigure(portrait)
    local centre = function()
        Zorbelin_OnPortraitDblClick(portrait)
        play.frames(2)
    end
    local x, y = viewCorner(centre)
    play.waitFor("portrait " .. portrait .. " to stand still", function()
        play.frames(30)
        local nowX, nowY = viewCorner(centre)
        local still = nowX == x and nowY == y
        x, y = nowX, nowY
        return still
    end, 60)
    centre()
    local middleX, middleY = middle()
    display.send("mousemove %d %d", middleX - STEP_ASIDE.x, middleY + STEP_ASIDE.y * 3)
    play.frames(10)
    return figurePatch()
end

-- The member of that portrait, centred already, sent a few steps aside by a click, as its player would.
function session.stepAside(portrait, name)
    local x, y = middle()
    sendOff(portrait, name, function()
        display.send("mousemove %d %d", x + STEP_ASIDE.x, y + STEP_ASIDE.y)
        display.send("click 1")
    end)
end

local function changedPixels(before) return display.changedPixels(before, figurePatch(), CHANGED) end

-- Once the member walks away from where `lookAtFigure` saw it, with the view left as it was, the ground shows where
-- the figure stood: were the figure not drawn, the patch would stay as it was.
function session.checkFigureWasDrawn(before, who)
    local most = 0
    for _ = 1, 60 do
        most = math.max(most, changedPixels(before))
        if most >= FIGURE_PIXELS then return end
        play.frames(5)
    end
    error(("%s's figure is not drawn: %d pixels changed where it stood as it walked away"):format(who, most))
end

return session
