-- The player's option file, damaged, is kept aside under another name and the game starts without it; an option file
-- of the old kind beside it is read instead, its options taken in and written anew in the file of today. A game whose
-- scripts write the file write it through the handle that they are given, and nothing else does. A damaged script of
-- the game's is told of, and the game goes on.
-- display
-- start:
-- start:
-- override: fa4synt.lua fa4fail.lua

local menus = require "menus"
local play = require "play"

local DAMAGED = "SetPrivateProfileString('Game Options', ((( this is no option file\n"
local OLD = "'Program Options', 'FrOldOption', '7',\n'Window', 'FrPlace', 'kept',\n"

menus.waitForTop("START")

if play.start == 1 then
    play.equal(Zorbelin_GetINIValue("Program Options", "FrOldOption", -1), -1, "the old option before it is read")
    -- Written as late as can be, so that no change of this start's writes the file over again.
    play.frames(30)
    assert(io.open(play.home("Tavosh.ini"), "w")):write(OLD):close()
    assert(io.open(play.home("Tavosh.lua"), "w")):write(DAMAGED):close()
    play.quit()
end

play.equal(play.read(play.home("Tavosh.lua.broken")), DAMAGED, "the damaged file kept aside")
play.equal(Zorbelin_GetINIValue("Program Options", "FrOldOption", -1), 7, "the old file's number")
play.equal(Zorbelin_GetINIString("Window", "FrPlace", ""), "kept", "the old file's text")
play.waitFor("the options written anew", function()
    local now = play.read(play.home("Tavosh.lua")) or ""
    return now:find("FrOldOption", 1, true) and not now:find("(((", 1, true)
end, 300)

-- A game whose scripts write the file themselves, through the handle that they are given for it: only that handle
-- writes, and the file holds what the scripts wrote.
local WRITTEN = "SetPrivateProfileString('Program Options','FrWritten','by the scripts')\n"
function _G.printIni(file)
    Zorbelin_WriteINILine({}, "-- not through the handle given\n")
    Zorbelin_WriteINILine(file, WRITTEN)
end
Zorbelin_WriteINILine(nil, "-- not while the file is shut\n")
Zorbelin_SetINIValue("Program Options", "FrChanged", 1)
play.waitFor("the scripts' own file", function() return play.read(play.home("Tavosh.lua")) == WRITTEN end, 300)

-- A script of the game's that cannot be read runs not at all, and one that fails half-way runs up to its failure; the
-- game goes on after both.
Zorbelin_DoFile("fa4synt")
play.equal(_G.fa4BrokenScriptRan, nil, "what ran of the script that cannot be read")
Zorbelin_DoFile("fa4fail")
play.equal(_G.fa4FailingScriptBegan, true, "the failing script's beginning")
play.equal(_G.fa4FailingScriptEnded, nil, "what ran of the failing script after its failure")
play.frames(3)
menus.waitForTop("START")
play.quit()
