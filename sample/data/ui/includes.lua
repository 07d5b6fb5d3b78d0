-- The first script that the engine runs, before it reads the menus.

-- Colours are 0xAABBGGRR. A text changes to one with ^ and its letter, and back with ^-.
fontcolors = {
    G = "0xFF78C8F0", -- gold
    P = "0xFFC4DEEC", -- parchment
    D = "0xFF8C9CA8", -- dim
}

styles = {
    banner = {font = "REALMS", point = 46, color = "G"},
    sign = {font = "SNRUNES", point = 30, color = "P", halign = "LEFT", upper = true},
    heading = {font = "REALMS", point = 24, color = "G"},
    -- A member's name over the record, in capitals.
    nameplate = {font = "REALMS", point = 24, color = "G", upper = true},
    button = {font = "REALMS", point = 17, color = "P"},
    label = {font = "STONESML", point = 16, color = "P", halign = "LEFT"},
    body = {font = "STONESML", point = 16, color = "P", halign = "LEFT", valign = "TOP"},
    message = {font = "STONESML", point = 17, color = "P"},
    note = {font = "STONESML", point = 13, color = "D", halign = "RIGHT"},
    caption = {font = "REALMS", point = 18, color = "G", halign = "LEFT"},
    number = {font = "REALMS", point = 30, color = "G", halign = "RIGHT"},
    figure = {font = "REALMS", point = 18, color = "P", halign = "RIGHT"},
    detail = {font = "STONESML", point = 14, color = "P", halign = "LEFT", valign = "TOP"},
}

popupSoundOpen = "GAM_05"
popupSoundClose = "GAM_04"

-- The labels of the menus, by key. English stands in for what another language leaves out.
uiStrings = {}

function addStrings(strings)
    for key, text in pairs(strings) do uiStrings[key] = text end
end

function t(key)
    return uiStrings[key] or key
end

Zorbelin_DoFile("L_en_US")
if uiTranslationFile then Zorbelin_DoFile(uiTranslationFile) end

-- Called when the language has changed. The sample's texts have no tokens that depend on it.
function updateTokens()
end

-- Shows the text of a string reference until it is dismissed.
function popupInfo(strref)
    TEXT_popup_info = strref
    Zorbelin_PushMenu("POPUP_INFO")
end

-- Asks a question that a choice of two answers, each of them a label's key and the function that it calls; the
-- second answer is Cancel, and does nothing, where it is not given.
function popup2Button(text, yes, onYes, no, onNo)
    popupQuestion = {text = text, yes = yes, onYes = onYes, no = no or "CANCEL_BUTTON", onNo = onNo}
    Zorbelin_PushMenu("POPUP_TWOBUTTON")
end

function answerPopup(yes)
    local question = popupQuestion
    popupQuestion = nil
    Zorbelin_PopMenu("POPUP_TWOBUTTON")
    local answer = question and (yes and question.onYes or question.onNo)
    if answer then answer() end
end

-- The engine writes a creature's record here, under its id, for the menus that show it.
characters = {}

-- The start screen opens the title menu itself.
function onInitComplete()
end

-- The keys of the world screen's commands, by the numbers of its bindings counted from 1. A player changes one in the
-- option section "Keymap", under its name, as a key code; ctrl marks the keys pressed with Control.
keybindings = {
    {name = "Inventory", binding = 1, key = "i"},
    {name = "Character Record", binding = 2, key = "c"},
    {name = "Journal", binding = 4, key = "j"},
    {name = "Area Map", binding = 5, key = "m"},
    {name = "Mage Book", binding = 6, key = "w"},
    {name = "Priest Book", binding = 7, key = "p"},
    {name = "Quick Load", binding = 24, key = "l", ctrl = true},
    {name = "Quick Save", binding = 29, key = "q"},
    {name = "Toggle AI", binding = 30, key = "a"},
    {name = "Rest", binding = 32, key = "r"},
    {name = "Spell Menu", binding = 13, key = "s"}, -- the spells' toolbar of the campaign of engine mode 3
    {name = "Select All", binding = 187, key = "="},
    {name = "Zoom In", binding = 188, code = 0x4000004B}, -- Page Up
    {name = "Zoom Out", binding = 189, code = 0x4000004E}, -- Page Down
}
for portrait = 1, 6 do
    table.insert(keybindings, {name = "Portrait " .. portrait, binding = 175 + portrait, key = tostring(portrait)})
end
-- The lobby of a session, reached from the world to hand the party's characters to its players.
table.insert(keybindings, {name = "Character Arbitration", binding = 9, key = "n"})
-- What was said in the conversations so far.
table.insert(keybindings, {name = "Dialog History", binding = 197, key = "h"})
-- The view follows the chosen member as it walks, until the key is pressed again.
table.insert(keybindings, {name = "Lock View", binding = 195, key = "v"})
-- A key of a number that the world screen gives no meaning of its own readies the leader's quick spell that bears
-- the key's text as its name: spellName is the string reference of that text. The mage's darts are on "d".
QUICK_SPELL_KEYS = 51 -- the first such number; the world screen's own go up to 50, then the portraits' from 176
table.insert(keybindings,
             {name = "Spark Darts", binding = QUICK_SPELL_KEYS, key = "d", spellName = ${spells.SPWI101}})

-- The string reference of the spell that a binding's key readies, by its number counted from 1; nil for a key that
-- names none.
function findKeyNameById(id)
    for _, binding in ipairs(keybindings) do
        if binding.binding == id then return binding.spellName end
    end
    return nil
end

-- The engine calls it whenever it reads the options.
function loadKeybindings()
    for _, binding in ipairs(keybindings) do
        local default = binding.code or string.byte(binding.key)
        Zorbelin_SetKey(Zorbelin_GetINIValue("Keymap", binding.name, default), binding.binding, binding.ctrl or false)
    end
end

-- What is said in the movies, drawn over them while the player has subtitles on: the movie, its first and last
-- frames, the text, and its alignment across (2, the middle) and down (1, the bottom).
movies = {
    {"frsong", 0, 9999, ${fr_song.words}, 2, 1},
}

-- The world screen's commands of the party's orders and of the view, by keys of their own: the leader's guard and
-- talk, the thief's skills, the group's stop and attack, the party chosen by pairs and by the front and back three,
-- and the ground's things and the combat log shown and hidden.
for _, binding in ipairs({
    {name = "Guard", binding = 10, key = "g"},
    {name = "Talk", binding = 15, key = "e"},
    {name = "Pick Pockets", binding = 16, key = "u"},
    {name = "Stealth", binding = 17, key = "z"},
    {name = "Find Traps", binding = 18, key = "f"},
    {name = "Stop", binding = 19, key = "o"},
    {name = "Attack", binding = 20, key = "y"},
    {name = "First Pair", binding = 182, key = "7"},
    {name = "Second Pair", binding = 183, key = "8"},
    {name = "Third Pair", binding = 184, key = "9"},
    {name = "Front Three", binding = 185, key = "["},
    {name = "Back Three", binding = 186, key = "]"},
    {name = "Quick Loot", binding = 198, key = "."},
    {name = "Combat Log", binding = 199, key = ","},
}) do
    table.insert(keybindings, binding)
end

-- The title opens with the campaigns page over it, as a game of several campaigns has it, when the player's options
-- ask for that page; the page can then be put away for good.
if Zorbelin_GetINIValue("Program Options", "fa4_campaign_page", 0) ~= 0 then usingVNQStartMenu = true end
