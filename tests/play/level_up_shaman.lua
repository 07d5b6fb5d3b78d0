-- A shaman's level-up by clicks and keys. A new game's shaman begins at the tenth level, knowing one prayer of the
-- first circle, chosen on creation's scroll from the two there are, and both of the second. At his eleventh the
-- level-up opens the same scroll of prayers on the first circle, where the one he lacks waits as the single choice;
-- chosen, his record's book holds both, and his eye for illusions has grown with the level.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"
local levelling = require "levelling"

local NAME = "Tovik"
local SHAMAN_LEVEL_11 = 100000 -- the sample's experience table
local SCROLL = "PRIEST_SCROLL_TITLE"

local function record() return _G.characters[_G.currentID] end

local function prayers(level)
    local keys = {}
    for _, known in ipairs(record().priestSpells[level] or {}) do keys[#keys + 1] = known.resref end
    table.sort(keys)
    return table.concat(keys, " ")
end

-- The first row of the scroll neither known nor chosen, clicked until it is chosen.
local function chooseOne()
    for row, entry in ipairs(_G.chargen.choose_spell) do
        if not entry.known and not entry.enabled then
            chargen_.choose("chooseSpellsList", _G.chargenSpellRow(row), function() return _G.chargen.extraSpells end)
            return entry.key
        end
    end
    error("no prayer left to choose")
end

local function detectIllusion(record) return chargen_.classSkills(record)["Detect Illusion"] end

local function rows()
    local keys = {}
    for _, entry in ipairs(_G.chargen.choose_spell) do keys[#keys + 1] = entry.key end
    table.sort(keys)
    return table.concat(keys, " ")
end

chargen_.newGame()
chargen_.identityAndSkills("Human", "Shaman", "Neutral good")

-- Creation's scroll, a circle at a time, as the shaman's table allows him at the tenth level.
menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
local offered, firstCircle = {}, nil
while Zorbelin_GetCurrentScreenName() == "CHARGEN_CHOOSE_SPELLS" do
    play.equal(_G.chargen.title, SCROLL, "the scroll's title in creation")
    local circle = _G.chargen.currentSpellLevelChoice
    offered[circle] = rows()
    local chosen = {}
    while _G.chargen.extraSpells > 0 do chosen[#chosen + 1] = chooseOne() end
    if circle == 1 then firstCircle = table.concat(chosen, " ") end
    menus.click("chooseSpellsDone")
    play.frames(2)
end
play.check(firstCircle and not firstCircle:find(" "), "one prayer of the first circle chosen in creation")
chargen_.looksAndName(NAME)
chargen_.accept()

local made = chargen_.record()
play.equal(made.level.current, 10, "the level of a new character")
play.equal(prayers(1), firstCircle, "the first circle of the book")
play.equal(prayers(2), offered[2], "the second circle of the book")
local eye = play.check(detectIllusion(made), "his detecting of illusions on the record")
levelling.earn(made, SHAMAN_LEVEL_11)

-- The level-up: what the level brings, then the scroll again, with one prayer to choose.
levelling.open()
menus.click("proficienciesDone")
menus.waitForTop("CHARGEN_CHOOSE_SPELLS")
play.waitFor("a prayer to choose at the eleventh level", function() return _G.chargen.extraSpells == 1 end, 60)
play.equal(_G.chargen.currentSpellLevelChoice, 1, "the circle of the choice")
play.equal(_G.chargen.title, SCROLL, "the scroll's title at the level-up")
play.equal(rows(), offered[1], "the prayers on the scroll")
display.keep("level_up_shaman_choice")
local second = chooseOne()
play.equal(_G.chargen.extraSpells, 0, "prayers left to choose")
menus.click("chooseSpellsDone")
levelling.raised(11)
play.waitFor("the book with the new prayer", function() return prayers(1) == offered[1] end)
play.check(second ~= firstCircle, "the prayer chosen at the level-up was known already")
play.check(detectIllusion(record()) > eye, "his detecting of illusions at the eleventh level")
play.check(not characterScreen:IsLevelUpButtonClickable(), "a level-up still owed")
play.quit()
