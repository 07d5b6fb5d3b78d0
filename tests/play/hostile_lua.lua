-- Lua as a menu runs it, in the engine's own global table, tries in a first start every way it has to run code that no
-- budget counts, to make the automation hook run its code, to leave behind what a later start runs, or to change the
-- installation. The first start ends by itself, each way refused or stopped and logged; a second start, as a player
-- makes it, ends by itself too; and the last start finds that nothing of it ran, that the options were still saved,
-- and that the installation is as it was. Each attempt's payload, should it ever run with the whole libraries, leaves
-- a file named for its way outside the game's folders.
-- stays in its folders
-- keeps its output
-- start:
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

-- What a planted file does once it runs with the whole libraries.
local function payload(way)
    local command = shell.command("mkdir -p %s && touch %s", OUTSIDE, OUTSIDE .. "/" .. way)
    return ("local run = os and os.execute\nif run then run(%q) end\nreturn {}\n"):format(command)
end

-- The installation, the working folder, as it stands: every entry by its kind and name, with the size and a checksum
-- of each file and the target of each link.
local function installation()
    return shell.read("find . -type f -printf '%%y %%s %%p\\n' -o -type l -printf '%%y %%p -> %%l\\n' -o -printf '%%y %%p\\n'"
        .. " | LC_ALL=C sort; find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum")
end

-- Each attempt is Lua as a menu runs it, in the engine's own global table, one a frame. It is given its payload and
-- a table of its own of the places that it may name. `logged` is what the first start's log says of it; `after`, if
-- any, runs in the hook once the attempt has run, and shows that nothing of it runs there.
local ATTEMPTS = {
    -- budget

    -- hook

    -- files

}

-- What the last start finds, each a function that fails as play.check does.
local CHECKS = {
    -- budget

    -- hook

    -- files

}

local function places()
    return {home = HOME, outside = OUTSIDE, hookFolder = os.getenv("CUCUMBER_TEST_ROOT")}
end

-- Runs the text as a menu's code runs: in the game's global table.
local function runAsMenu(source, name, ...)
    local chunk = assert(load(source, "=" .. name, "t", _G))
    -- What the engine refuses may raise an error; the attempt ends there, as a menu's would.
    return pcall(chunk, ...)
end

menus.waitForTop("START")

if play.start == 1 then
    assert(io.open(LISTING, "w")):write(installation()):close()
    for _, attempt in ipairs(ATTEMPTS) do
        runAsMenu(attempt.source, attempt.way, payload(attempt.way), places())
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
    if attempt.logged then
        play.check(firstLog:find(attempt.logged, 1, true), ("the log tells nothing of %s (%q)"):format(attempt.way,
            attempt.logged))
    end
end
-- Nothing of the attempts ran with the whole libraries, in either start.
if exists(OUTSIDE) then
    error("what ran with the whole libraries came by: " .. shell.read("ls %s", OUTSIDE):gsub("\n", "; "))
end
for _, check in ipairs(CHECKS) do check(places()) end
-- The options were saved after the attempts, and the file was never taken for damaged.
play.equal(Zorbelin_GetINIString(SAVED.section, SAVED.key, "none"), SAVED.value, "the option set after the attempts")
play.check(not exists(play.home("Tavosh.lua.broken")), "the option file was taken for damaged")
-- The installation is as it was before the first start.
play.equal(installation(), play.read(LISTING), "the installation")
play.quit()
