-- What a spell sends out as its casting begins, in the village: the thief is made to cast the halo by a script. Its own
-- effects, which go before any of its ability's, each send a sign of its own by one way that an effect goes, and the
-- members' records show which reached whom: the caster bears the signs of the caster alone, of his missile, of the
-- party, of the whole area, of his side and of his kind; his companions those of the party, of the area, of the side
-- and of all but the caster; nobody of the party bears the sign meant for all but the party, nor the one for no one.
-- A script teaches the thief the flash, a knack that goes off at its owner the moment it is chosen from his special
-- abilities, and he bears its mark.
-- display

local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PARTY = {[0] = "Brann", "Isolde", "Corvin", "Maren"}
local THIEF = 2 -- the portrait slot
local ABILITIES, FLASH, FLASH_SIGN = "Special Abilities", "Flash", "102"

-- Each sign, whether the caster bears it and whether his companions do; nil where it is not asked.
local SIGNS = {
    {sign = "93", way = "the caster alone", caster = true, companions = false},
    {sign = "94", way = "the caster's missile", caster = true, companions = false},
    {sign = "101", way = "the party", caster = true, companions = true},
    {sign = "95", way = "the whole area", caster = true, companions = true},
    {sign = "96", way = "the area but the party", caster = false, companions = false},
    {sign = "97", way = "the caster's side", caster = true, companions = true},
    {sign = "98", way = "the caster's kind", caster = true},
    {sign = "99", way = "the area but the caster", caster = false, companions = true},
    {sign = "100", way = "no one", caster = false, companions = false},
}

local function signsOf(slot)
    return member.fromRecord(slot, PARTY[slot], function(record)
        local found = {}
        for _, row in ipairs(SIGNS) do found[row.sign] = record.statusEffects[row.sign] ~= nil end
        return found
    end)
end

quest.begin()
C:Eval('ForceSpellNamed("CR3HALO",Myself,1)\nSetGlobal("cr3Haloed","GLOBAL",1)', THIEF)
play.waitFor("the casting", function() return Zorbelin_GetScriptVarInt("cr3Haloed") == 1 end)
play.frames(30)

for slot = 0, #PARTY do
    local borne = signsOf(slot)
    local who = slot == THIEF and "caster" or "companions"
    for _, row in ipairs(SIGNS) do
        if row[who] ~= nil then
            play.equal(borne[row.sign], row[who], ("%s bears the sign of %s"):format(PARTY[slot], row.way))
        end
    end
    play.frames(5)
end

-- A knack of the moment, taught by a script: chosen from his special abilities, it goes off at the thief at once.
local function flashed()
    return member.fromRecord(THIEF, PARTY[THIEF], function(record) return record.statusEffects[FLASH_SIGN] ~= nil end)
end
play.check(not flashed(), "the thief bears the flash's mark before")
C:Eval('AddSpecialAbility("CR3FLASH")\nSetGlobal("cr3Taught","GLOBAL",1)', THIEF)
play.waitFor("the knack taught", function() return Zorbelin_GetScriptVarInt("cr3Taught") == 1 end)
play.choose(THIEF)
menus.click(play.actionBarButton(ABILITIES))
play.frames(3)
menus.click(play.actionBarButton(FLASH))
play.waitFor("the flash's mark on the thief", flashed, 60)
play.quit()
