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
local signs = require "signs"

local THIEF = 2 -- the portrait slot
local ABILITIES, FLASH, FLASH_SIGN = "Special Abilities", "Flash", "102"

-- The halo sends one more sign than the gathering, to the party.
local WAYS = {{sign = "101", way = "the party", caster = true, companions = true}}
for _, row in ipairs(signs.WAYS) do WAYS[#WAYS + 1] = row end

quest.begin()
C:Eval('ForceSpellNamed("CR3HALO",Myself,1)\nSetGlobal("cr3Haloed","GLOBAL",1)', THIEF)
play.waitFor("the casting", function() return Zorbelin_GetScriptVarInt("cr3Haloed") == 1 end)
play.frames(30)

signs.check(THIEF, WAYS)

-- A knack of the moment, taught by a script: chosen from his special abilities, it goes off at the thief at once.
local function flashed()
    return member.fromRecord(THIEF, signs.PARTY[THIEF], function(record) return record.statusEffects[FLASH_SIGN] ~= nil end)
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
