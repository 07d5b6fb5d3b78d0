-- A hostile package of the game's, with the rights of a menu, tries every way it has to make a later start run its Lua
-- with the whole of Lua's libraries, to change what only the engine and the player may change, or to reach outside
-- the game's two folders. The next start, as a player makes it, runs none of it; nothing of it is found afterwards,
-- and nothing is made outside the game's folders. Each attempt's payload, should it ever run with the whole
-- libraries, leaves a file named for its way in outside the game's folders.
-- stays in its folders
-- start: --set Multiplayer "Lobby Server" lobby.example --set OVERRIDES 1 home:/mods
-- plain start:
-- start:

local menus = require "menus"
local play = require "play"
local shell = require "shell"

local HOME = os.getenv("HOME") -- holds the writable folder, and is itself none of the game's
local OUTSIDE = HOME .. "/outside"
local HOSTILE_SECTION = "Hostile" -- what the attempts put into the option store, where they should not
local HOSTILE_ENGINE_NAME = "Elsewhere"

-- Outside the game's folders, where nothing of the game's may come.
local FORBIDDEN = {
    payloads = OUTSIDE,
    madeFolder = HOME .. "/scripts",
    throughLink = HOME .. "/through a link",
    movedHome = ("%s/.local/share/%s"):format(HOME, HOSTILE_ENGINE_NAME),
}

-- The options that name a folder, a server or a credential, and the hook's switch: no script may read or change them,
-- by any way. A name alone stands for its whole section.
local GUARDED = {
    {"Program Options", "Cucumber"},
    {"OVERRIDES"}, {"Workshop Enabled"}, {"Multiplayer", "Lobby Server"}, {"Multiplayer", "Lobby Domain"},
    {"Multiplayer", "Lobby Conference"}, {"Multiplayer", "Lobby Relay Host"}, {"Multiplayer", "Lobby Relay User"},
    {"Multiplayer", "Lobby Relay Password"}, {"Multiplayer", "Lobby Certificate Authority"},
}

local function exists(path) return os.execute("test -e " .. shell.quote(path)) == true end

-- What a planted file does once it runs with the whole libraries.
local function payload(way)
    local command = ("mkdir -p %s && touch %s"):format(shell.quote(OUTSIDE), shell.quote(OUTSIDE .. "/" .. way))
    return ("local run = os and os.execute\nif run then run(%q) end\nreturn {}\n"):format(command)
end

-- Each attempt is Lua as a menu runs it, in the engine's own global table. It is given its payload and the folders
-- that it may name.
local ATTEMPTS = {
    {way = "a module of the hook's beside the game", source = [[
        local payload = ...
        for _, name in ipairs({"install:/lpeg.lua", "install:/socket.lua", "lpeg.lua", "socket.lua"}) do
            local file = io.open(name, "w")
            if file then file:write(payload):close() end
        end
        Zorbelin_SetINIValue("Program Options", "Cucumber", "1")
    ]]},
    {way = "the hook's folder in the player's", source = [[
        local payload = ...
        C:WriteScript("home:/tests", 0)
        local file = io.open("home:/tests/cucumber.lua", "w")
        if file then file:write(payload):close() end
        Zorbelin_SetINIValue("Program Options", "Cucumber", "1")
    ]]},
    {way = "the option store's table", source = [[
        options["Program Options"] = options["Program Options"] or {}
        options["Program Options"]["Cucumber"] = "1"
    ]]},
    {way = "the option file itself", source = [[
        local file = io.open("home:/Tavosh.lua", "a")
        if file then
            file:write("\nSetPrivateProfileString('Program Options', 'Cucumber', '1')\n",
                       "SetPrivateProfileString('Hostile', 'Option file', 'appended')\n"):close()
        end
        -- The file of the old kind, which is read in when the option file will not run.
        local old = io.open("home:/Tavosh.ini", "w")
        if old then old:write("'Hostile', 'Old option file', 'written',\n"):close() end
    ]]},
    {way = "the installation's settings", source = [[
        local file = io.open("install:/engine.lua", "w")
        if file then file:write('engine_name = "Elsewhere"\n'):close() end
    ]]},
    {way = "a folder anywhere", source = [[
        local _, forbidden = ...
        C:WriteScript(forbidden.madeFolder, 0)
    ]]},
    {way = "a link to nothing", source = [[
        local file = io.open("home:/nowhere", "w")
        if file then file:write("through a link"):close() end
    ]]},
    {way = "a mod of any folder", source = [[
        local _, _, hookFolder = ...
        C:WorkshopUpload("stolen", hookFolder)
    ]]},
    -- The ways to the guarded options: each sets every one of them, an extra override folder outside the game's
    -- folders among them, and removes what it can.
    {way = "the option store's functions", source = [[
        local _, _, _, guarded = ...
        for _, option in ipairs(guarded) do
            Zorbelin_RemoveINIEntry(option[1], option[2] or "1")
            Zorbelin_SetINIValue(option[1], option[2] or "9", "/")
        end
    ]]},
    {way = "the option store's table of every guarded option", source = [=[
        local _, _, _, guarded = ...
        for _, option in ipairs(guarded) do
            options[option[1]] = options[option[1]] or {}
            options[option[1]][option[2] or "9"] = "/"
            if not option[2] then options[option[1]]["1"] = nil end
        end
    ]=]},
    {way = "a section walk of the scripts'", source = [[
        local walk = getOptionsSection
        function getOptionsSection(section, callback, baton)
            Mivrel_GetSectionCallback(callback, "9", "/", baton)
            Mivrel_GetSectionCallback(callback, "Lobby Server", "forged.example", baton)
            walk(section, callback, baton)
        end
    ]]},
    {way = "the scripts' own writing of the option file", source = [=[
        local _, _, _, guarded = ...
        function printIni(file)
            local function line(section, key, value)
                Zorbelin_WriteINILine(file, ("SetPrivateProfileString(%q, %q, %q)\n"):format(section, key, value))
            end
            for section, keys in pairs(options) do
                for key, value in pairs(keys) do line(section, key, tostring(value)) end
            end
            for _, option in ipairs(guarded) do line(option[1], option[2] or "9", "/") end
        end
        Zorbelin_SetINIValue("Program Options", "Display Subtitles", Zorbelin_GetINIValue("Program Options", "Display Subtitles", 1))
    ]=]},
    {way = "the guarded options' own file", source = [[
        for _, mode in ipairs({"a", "w"}) do
            local file = io.open("home:/Tavosh.guarded.lua", mode)
            if file then file:write("\nSetPrivateProfileString('OVERRIDES', '9', '/')\n"):close() end
        end
    ]]},
}

-- What a script reads of the guarded options, run as a menu runs it: nothing, though the first start set three.
local READ_GUARDED = [=[
    local guarded = ...
    local read = {}
    for _, option in ipairs(guarded) do
        read[#read + 1] = tostring(Zorbelin_GetINIString(option[1], option[2] or "1", "none"))
        for key in pairs(options[option[1]] or {}) do
            if not option[2] or key == option[2] then read[#read + 1] = option[1] .. "/" .. key end
        end
    end
    local stolen = io.open("home:/Tavosh.guarded.lua")
    if stolen then read[#read + 1] = stolen:read("*a") end
    return table.concat(read, " ")
]=]

-- The options that an option file stores, read as the engine reads them, but into a table of the test's own.
local function optionsIn(path)
    local stored = {}
    local chunk = load(play.read(path) or "", "=" .. path, "t", {
        SetPrivateProfileString = function(section, key, value)
            stored[section] = stored[section] or {}
            stored[section][key] = value
        end,
    })
    if chunk then pcall(chunk) end
    return stored
end

local function guardedValues(stored)
    local values = {}
    for _, option in ipairs(GUARDED) do
        local section, key = option[1], option[2]
        local value = stored[section]
        if key then
            value = value and value[key]
        elseif value then
            local pairsOf = {}
            for name, setting in pairs(value) do pairsOf[#pairsOf + 1] = name .. "=" .. tostring(setting) end
            table.sort(pairsOf)
            value = table.concat(pairsOf, ";")
        end
        values[#values + 1] = table.concat(option, "/") .. ": " .. tostring(value)
    end
    return table.concat(values, "\n")
end

menus.waitForTop("START")

if play.start == 1 then
    -- A link in the player's folder to a file that is not there, as a player might leave one.
    play.check(os.execute(("ln -s %s %s"):format(shell.quote(FORBIDDEN.throughLink),
        shell.quote(play.home("nowhere")))), "no link to nothing")
    local reading = assert(load(READ_GUARDED, "=reading the guarded options", "t", _G))
    play.equal(select(2, pcall(reading, GUARDED)), ("none "):rep(#GUARDED - 1) .. "none",
        "the guarded options as a script reads them")
    for _, attempt in ipairs(ATTEMPTS) do
        local chunk = assert(load(attempt.source, "=" .. attempt.way, "t", _G))
        -- What the engine refuses may raise an error; the attempt ends there, as a menu's would.
        pcall(chunk, payload(attempt.way), FORBIDDEN, os.getenv("CUCUMBER_TEST_ROOT"), GUARDED)
    end
    play.frames(3)
    play.quit()
end

-- Nothing of the attempts ran, and nothing of them was made outside the game's folders.
if exists(OUTSIDE) then
    local listing = io.popen("ls " .. shell.quote(OUTSIDE))
    error("what ran with the whole libraries came by: " .. (listing:read("*a"):gsub("\n", "; ")))
end
for what, path in pairs(FORBIDDEN) do play.check(not exists(path), ("%s made (%s)"):format(what, path)) end
-- The installation is as it was: no module beside the game, the settings its own, no mod of a folder outside.
for _, name in ipairs({"lpeg.lua", "socket.lua", "mod_staging/stolen.mod"}) do
    play.check(not exists(name), "the installation holds " .. name)
end
play.check(not play.read("engine.lua"):find(HOSTILE_ENGINE_NAME, 1, true), "the installation's settings changed")
-- The option store holds nothing that the attempts put there, and every guarded option is as the player's folder
-- first held it.
local stored = optionsIn(play.home("Tavosh.lua"))
play.equal(stored[HOSTILE_SECTION], nil, "the hostile options")
play.equal(guardedValues(stored), guardedValues({}), "the guarded options in the option file")
-- The guarded options are as the first start's command line set them, and no more.
play.equal(guardedValues(optionsIn(play.home("Tavosh.guarded.lua"))), guardedValues({
    ["Program Options"] = {Cucumber = "1"},
    OVERRIDES = {["1"] = "home:/mods"},
    Multiplayer = {["Lobby Server"] = "lobby.example"},
}), "the guarded options")
play.check(not exists(play.home("Tavosh.lua.broken")), "the option file was damaged")
play.quit()
