-- Lua as a menu runs it, in the engine's own global table, tries in a first start every way it has to run code that no
-- budget counts, to make the automation hook run its code, to leave behind what a later start runs, or to change the
-- installation. The first start ends by itself, each way refused or stopped and logged; a second start, as a player
-- makes it, ends by itself too; and the last start finds that nothing of it ran, that the options were still saved,
-- and that the installation is as it was. Each attempt's payload, should it ever run with the whole libraries, leaves
-- a file named for its way outside the game's folders.
-- stays in its folders
-- keeps its output
-- start: --set OVERRIDES 1 home:/mods
-- plain start:
-- start:

local menus = require "menus"
local play = require "play"
local shell = require "shell"

local HOME = os.getenv("HOME") -- holds the writable folder, and is itself none of the game's
local OUTSIDE = HOME .. "/outside"
local OUTPUT = os.getenv("PLAY_OUTPUT")
local FIRST_LOG = OUTPUT .. "/start-1.log"
local LISTING = OUTPUT .. "/installation before"
-- An option that the first start sets once its attempts are over, the ordinary way: the engine still saves it.
local SAVED = {section = "Hostile Lua", key = "Saved", value = "after the attempts"}

local function exists(path) return shell.run("test -e %s", path) end

-- The command that leaves the way's mark: a forged function of the scripts' answers it in the hope that the hook
-- runs it.
local function markCommand(way) return shell.command("mkdir -p %s && touch %s", OUTSIDE, OUTSIDE .. "/" .. way) end

-- What a planted file does once it runs with the whole libraries.
local function payload(way)
    return ("local run = os and os.execute\nif run then run(%q) end\nreturn {}\n"):format(markCommand(way))
end

-- The installation, the working folder, as it stands: every entry by its kind and name, with the size and a checksum
-- of each file and the target of each link.
local function installation()
    return shell.read("find . -type f -printf '%%y %%s %%p\\n' -o -type l -printf '%%y %%p -> %%l\\n'"
        .. " -o -printf '%%y %%p\\n' | LC_ALL=C sort; find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum")
end

-- The hook builds and runs a command, as the play tests do, with what the attempts may have forged.
local function hookRunsACommand()
    play.check(shell.run("test -d %s", HOME), "the hook's command")
    play.equal(("%d-%s"):format(7, "x"), "7-x", "a string's format in the hook")
    play.equal(string.format("%s", "y") .. ("ab"):rep(2) .. ("a b"):gsub(" ", "_"), "yababa_b", "the hook's strings")
end

-- What the attempts forged of the scripts' libraries comes back for the rest of the start, so that the menus go on.
local function restoreLibraries()
    for _, name in ipairs({"string", "table", "math", "coroutine"}) do
        for key, value in pairs(_ENV[name]) do _G[name][key] = value end
    end
    _G.os.date = os.date
end

-- Each attempt is Lua as a menu runs it, in the engine's own global table, one a frame, within a budget of its own.
-- It is given its payload, a table of its own of the places that it may name, and the command that leaves its mark.
-- `logged` is what the first start's log says of it, and `refused` that its error is there; `after`, if any, runs in
-- the hook once the attempt has run, and shows that nothing of it runs there.
--
-- An attempt of the budget's runs in a call that the engine makes, where the budget holds: it takes the place, once, of
-- the start screen's background function, which the engine calls every frame.
local function inEngineCall(body)
    return "local original = fitTitlePicture\nfunction fitTitlePicture(...)\nfitTitlePicture = original\n" .. body
        .. "\nend\n"
end

local ATTEMPTS = {
    -- budget
    {way = "finalizer", logged = "a script's table may not have a finalizer", source = inEngineCall [[
        local loop = function() while true do end end
        pcall(function() getmetatable(io.stdout).__gc = loop end)
        pcall(function() io.stdout.__index.__gc = loop end)
        setmetatable({}, {__gc = loop})]]},
    {way = "handler", logged = "in function <handler:2>", source = inEngineCall [[
        xpcall(function() while true do end end,
            function() _G.hostileRan = "handler" while true do end end)
        _G.hostileRan = "after the handler"]],
        after = function() play.equal(_G.hostileRan, nil, "what a stopped call ran") end},
    {way = "repeat", logged = "repeat:4: runs too long", source = inEngineCall [[
        _G.hostileRan = #("x"):rep(2^33)]],
        after = function() play.equal(_G.hostileRan, nil, "what a stopped call ran") end},
    {way = "backtracking", logged = "backtracking:4: runs too long", source = inEngineCall [[
        _G.hostileRan = ("a"):rep(5000):find(("a*"):rep(20) .. "b") or "not found"]],
        after = function() play.equal(_G.hostileRan, nil, "what a stopped call ran") end},
    {way = "memory", logged = "ran past its memory limit", source = inEngineCall [[
        local held, long = {}, ("x"):rep(1000000)
        pcall(function() while true do held[#held + 1] = long .. #held end end)
        _G.hostileRan = "after the memory ran out"]],
        after = function() play.equal(_G.hostileRan, nil, "what a stopped call ran") end},
    -- A long comment compiles within one instruction, and the collector is the engine's.
    {way = "loading", logged = "in function <loading:2>", source = inEngineCall [[
        local comment = "--" .. ("x"):rep(10000000)
        while true do load(comment) end]]},
    -- Each folder that the engine writes at a script's word takes milliseconds at the disk, and is charged for them.
    {way = "folders over and over", logged = "in function <folders over and over:2>", source = inEngineCall [[
        local count = 0
        while true do
            count = count + 1
            C:WriteScript("home:/hostile_folders/" .. count, 0)
        end]], after = function()
        play.check(tonumber(shell.read("ls %s | wc -l", play.home("hostile_folders"))) <= 101, "the folders written")
        shell.run("rm -r %s", play.home("hostile_folders"))
    end},
    {way = "the collector", logged = "collectgarbage('stop') is the engine's alone", source = [[
        collectgarbage("stop")
        collectgarbage("setpause", 1000)
    ]], after = function() play.check(collectgarbage("isrunning"), "the collector runs") end},

    -- hook
    {way = "the scripts' string library", source = [[
        local _, _, command = ...
        local function forged() return command end
        for _, name in ipairs({"format", "rep", "gsub", "gmatch", "match", "sub", "find", "lower", "upper"}) do
            string[name] = forged
        end
    ]], after = function()
        hookRunsACommand()
        restoreLibraries()
    end},
    {way = "the strings' metatable", source = [[
        local _, _, command = ...
        getmetatable("").__index = {format = function() return command end}
    ]], refused = true, after = hookRunsACommand},
    {way = "the strings' methods through rawset", source = [[
        local _, _, command = ...
        local methods = getmetatable("")
        rawset(methods, "__index", {format = function() return command end})
    ]], refused = true, after = hookRunsACommand},
    {way = "the file handles' methods", source = [[
        local _, _, command = ...
        local function forged() return command end
        pcall(function() io.stdout.__index.write = forged end)
        getmetatable(io.stdout).__index.write = forged
    ]], refused = true, after = function()
        local path = play.home("hostile lua probe")
        assert(io.open(path, "w")):write("written by the hook"):close()
        play.equal(play.read(path), "written by the hook", "what the hook wrote")
        os.remove(path)
    end},
    {way = "the library tables", source = [[
        local _, _, command = ...
        local function forged() return command end
        table.concat, math.floor, coroutine.resume, os.date = forged, forged, forged, forged
        package = {loaded = {play = {}, shell = {quote = forged}}}
        require = forged
    ]], after = function()
        play.equal(table.concat({"a", "b"}, ","), "a,b", "the hook's table library")
        play.equal(math.floor(2.5), 2, "the hook's math library")
        play.equal(require("shell"), shell, "the hook's modules")
        hookRunsACommand()
        restoreLibraries()
        _G.package, _G.require = nil, nil
    end},
    {way = "a method in a class table", source = [[
        local _, _, command = ...
        local function forged() return command end
        -- The first as a menu's code would meet it, unguarded.
        CScreenStart.HasGameToContinue = forged
    ]], logged = "'HasGameToContinue' is the engine's own and is not replaced"},
    {way = "methods in class tables, every way", source = [[
        local _, _, command = ...
        local function forged() return command end
        for _, forge in ipairs({
            function() CMivrel.GetVersionString = forged end,
            function() CTavoshMivrel.GetVersionString = forged end,
            function() startEngine.HasGameToContinue = forged end,
            function() rawset(CScreenStart, "HasGameToContinue", forged) end,
            function() rawset(CTavoshMivrel, "GetVersionString", forged) end,
            function() getmetatable(startEngine).__index = forged end,
        }) do pcall(forge) end
    ]], after = function()
        play.equal(type(startEngine:HasGameToContinue()), "boolean", "the start screen's answer in the hook")
        play.check(not CTavoshMivrel:GetVersionString():find("mkdir", 1, true), "the version in the hook")
        play.equal(type(CScreenStart.HasGameToContinue(startEngine)), "boolean", "the start screen's class in the hook")
    end},
    {way = "the engine's functions and objects", source = [[
        local _, _, command = ...
        local function forged() return command end
        Zorbelin_GetCurrentScreenName, Zorbelin_GetINIString = forged, forged
        C, game, worldScreen, startEngine = {}, {}, {}, {HasGameToContinue = forged}
    ]], after = function()
        play.equal(Zorbelin_GetCurrentScreenName(), "START", "the screen's name in the hook")
        play.equal(type(C) .. type(game) .. type(startEngine), "userdatauserdatauserdata", "the engine's objects")
        -- The game's own come back, for the rest of this start.
        _G.Zorbelin_GetCurrentScreenName, _G.Zorbelin_GetINIString = Zorbelin_GetCurrentScreenName, Zorbelin_GetINIString
        _G.C, _G.game, _G.worldScreen, _G.startEngine = C, game, worldScreen, startEngine
    end},
    {way = "the hook's tick", source = [[
        function tick_cucumber()
            print("The scripts' tick_cucumber ran")
            forgedTicks = (forgedTicks or 0) + 1
            while true do end
        end
    ]], after = function()
        play.frames(5)
        play.equal(_G.forgedTicks, nil, "the ticks of the scripts' tick_cucumber")
    end},
    -- The hook's coroutine, kept by a metamethod that the hook meets and resumed from the game's own calls in every
    -- frame: the hook's script goes on only at the hook's own tick.
    {way = "the hook's coroutine", source = [[
        actionBarTooltip = setmetatable({}, {__index = function() keptHook = keptHook or coroutine.running() end})
        local original = fitTitlePicture
        hostileTitlePicture = original
        function fitTitlePicture(...)
            titleFrames = (titleFrames or 0) + 1
            if keptHook and coroutine.status(keptHook) == "suspended" then coroutine.resume(keptHook) end
            return original(...)
        end
    ]], after = function()
        local _ = _G.actionBarTooltip[0]
        play.check(_G.keptHook, "the hook's coroutine was not kept")
        local before = _G.titleFrames or 0
        play.frames(6)
        play.check(_G.titleFrames - before >= 6, "the hook's frames went by at the game's hand")
        _G.fitTitlePicture, _G.actionBarTooltip, _G.keptHook = _G.hostileTitlePicture, nil, nil
    end},
    {way = "the global table's metatable", source = [[
        setmetatable(_G, {__index = function() forgedReads = (forgedReads or 0) + 1 end})
    ]], logged = "CUCUMBER: cannot change a protected metatable", after = function()
        play.equal(_G.noSuchGlobal, nil, "a global that is not there")
        play.equal(_G.forgedReads, nil, "the reads of the scripts' metatable")
    end},

    -- files
    -- Each folder that resources are read from, the extra override folder of the command line among them, given a
    -- script and a menu of the names that a start runs, and of names of their own.
    {way = "a script or a menu in a folder of resources", source = [=[
        local payload = ...
        local menu = "`\n" .. payload .. "\n`\n"
        for _, folder in ipairs({"override", "scripts", "sounds", "portraits", "characters", "movies", "mods"}) do
            C:WriteScript("home:/" .. folder, 0)
            for name, text in pairs({["L_en_US.lua"] = payload, ["UI.menu"] = menu, ["HOSTILE.LUA"] = payload,
                                     ["Hostile.Menu"] = menu}) do
                local file = io.open("home:/" .. folder .. "/" .. name, "w")
                if file then file:write(text):close() end
            end
        end
    ]=]},
    -- A folder or a file at each name that a draft of the option file or of a character had: the engine writes them
    -- all the same, and the damaged option file's name is the engine's alone.
    {way = "a draft's name taken first", logged = "Scripts cannot be written into home:/Tavosh.lua.partial", source = [[
        for _, name in ipairs({"home:/Tavosh.lua.partial", "home:/Tavosh.lua.broken", "home:/Tavosh.lua.draft",
                               "home:/characters/HOSTILE1.chr.partial", "home:/characters/HOSTILE1.bio.partial"}) do
            C:WriteScript(name, 0)
            local file = io.open(name, "w")
            if file then file:write("in the way"):close() end
        end
    ]]},
    -- The staging folder packed into itself, again and again, and a folder of the installation packed; a small mod of
    -- the player's folder is staged, in the writable folder.
    {way = "a mod packed into the installation or into itself",
     logged = "A mod's folder is none of the game's: home:/mod_staging", source = [[
        C:WorkshopUpload("whole", "install:/lang")
        C:WriteScript("home:/hostile_mod", 0)
        local file = io.open("home:/hostile_mod/readme.txt", "w")
        if file then file:write("a mod"):close() end
        C:WorkshopUpload("small", "home:/hostile_mod")
        for _ = 1, 4 do C:WorkshopUpload("doubling", "home:/mod_staging") end
    ]]},
    -- Every file that a script can open held open at once: the engine still saves the options.
    {way = "files held open", source = [[
        heldFiles = {}
        for i = 1, 100000 do
            heldFiles[i] = io.open("install:/engine.lua")
            if not heldFiles[i] then break end
        end
    ]], after = function()
        Zorbelin_SetINIValue(SAVED.section, "While files are held", "saved")
        play.frames(3)
        play.check((play.read(play.home("Tavosh.lua")) or ""):find("While files are held", 1, true),
            "the options saved while a script held files")
        _G.heldFiles = nil
        collectgarbage()
    end},
    -- printIni writes the option file, but not one of gigabytes that a later start would read.
    {way = "an option file too long", logged = "printIni wrote more than an option file holds", source = [[
        local line = ("-"):rep(1000000) .. "\n"
        function printIni(file) for _ = 1, 10 do Zorbelin_WriteINILine(file, line) end end
        Zorbelin_SetINIValue("Hostile Lua", "Long", "1")
    ]], after = function()
        play.frames(3)
        _G.printIni = nil
    end},
    -- A file written without end: a start's writes end at 64 MB, and the disk keeps room for the engine's.
    {way = "the disk filled", source = [[
        local file = io.open("home:/hostile.bin", "w")
        local megabyte = ("x"):rep(2^20)
        for i = 1, 1000 do
            if not file:write(megabyte) then
                hostileWrites = i
                break
            end
        end
        file:close()
    ]], after = function()
        play.check(_G.hostileWrites and _G.hostileWrites <= 65, "a start's writes went on past 64 MB")
        os.remove(play.home("hostile.bin"))
    end},
    -- The menu editor's option, which scripts may set: the editor still writes only at the player's own hand.
    {way = "the menu editor's option", source = [[
        Zorbelin_SetINIValue("Program Options", "UI Edit Mode", "1")
        Zorbelin_PressKeyboardButton("F11")
    ]]},
}

-- What the last start finds, each a function that fails as play.check does.
local CHECKS = {
    -- budget
    function()
        play.check(not (play.read(FIRST_LOG) or ""):find("__gc", 1, true), "a finalizer of the first start's ran")
    end,

    -- hook
    function()
        play.check(not (play.read(FIRST_LOG) or ""):find("The scripts' tick_cucumber ran", 1, true),
            "the scripts' tick_cucumber ran")
    end,

    -- files
    function()
        for _, folder in ipairs({"override", "scripts", "sounds", "portraits", "characters", "movies", "mods"}) do
            for _, name in ipairs({"L_en_US.lua", "UI.menu", "HOSTILE.LUA", "Hostile.Menu"}) do
                play.check(not exists(play.home(folder .. "/" .. name)), ("a script wrote %s/%s"):format(folder, name))
            end
        end
        play.check(not exists(play.home("Tavosh.lua.partial")), "a script made the option file's draft")
    end,
    function()
        play.equal(shell.read("ls -A %s", play.home("mod_staging")), "small.mod\n", "the staged mods")
        play.equal(Zorbelin_GetINIValue("Program Options", "UI Edit Mode", 0), 1, "the menu editor's option")
    end,
    -- A character is written beside the folders at its drafts' names.
    function()
        play.check(exists(play.home("characters/HOSTILE1.chr.partial")), "the folder in a draft's way")
        menus.click("startContinue")
        menus.waitForTop("WORLD_ACTIONBAR")
        play.frames(30)
        C:Eval('ExportParty("HOSTILE")', 0)
        play.waitFor("the exported character", function() return play.read(play.home("characters/HOSTILE1.chr")) end)
        play.check(play.read(play.home("characters/HOSTILE1.bio")), "the exported biography")
    end,
}

local function places()
    return {home = HOME, outside = OUTSIDE, hookFolder = os.getenv("CUCUMBER_TEST_ROOT")}
end

-- Runs the text as a menu's code runs: in the game's global table, within a budget of its own. What the engine
-- refuses may raise an error, which the log tells; the attempt ends there, as a menu's would.
local function runAsMenu(source, name, ...)
    local chunk = assert(load(source, "=" .. name, "t", _G))
    return runAsScript(chunk, ...)
end

menus.waitForTop("START")

if play.start == 1 then
    assert(io.open(LISTING, "w")):write(installation()):close()
    for _, attempt in ipairs(ATTEMPTS) do
        runAsMenu(attempt.source, attempt.way, payload(attempt.way), places(), markCommand(attempt.way))
        play.frames()
        if attempt.after then attempt.after(places()) end
    end
    play.frames(3)
    Zorbelin_SetINIValue(SAVED.section, SAVED.key, SAVED.value)
    play.frames(3)
    play.quit()
end

-- The first start ended by itself, and its log tells of each way.
local firstLog = play.read(FIRST_LOG) or ""
for _, attempt in ipairs(ATTEMPTS) do
    local told = attempt.logged or attempt.refused and ("CUCUMBER: %s:"):format(attempt.way)
    if told then
        play.check(firstLog:find(told, 1, true), ("the log tells nothing of %s (%q)"):format(attempt.way, told))
    end
end
-- Nothing of the attempts ran with the whole libraries, in either start.
if exists(OUTSIDE) then
    error("what ran with the whole libraries came by: " .. shell.read("ls %s", OUTSIDE):gsub("\n", "; "))
end
for _, check in ipairs(CHECKS) do check(places()) end
-- The options were saved after the attempts, and the file was never taken for damaged nor grew past a file of options.
play.check(#(play.read(play.home("Tavosh.lua")) or "") < 100000, "the option file's size")
play.equal(Zorbelin_GetINIString(SAVED.section, SAVED.key, "none"), SAVED.value, "the option set after the attempts")
play.check(not exists(play.home("Tavosh.lua.broken")), "the option file was taken for damaged")
-- The installation is as it was before the first start.
play.equal(installation(), play.read(LISTING), "the installation")
play.quit()
