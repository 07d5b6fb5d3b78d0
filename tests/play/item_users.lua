-- Who may use a thing, as its page in the inventory says, in the village. A script gives the fighter two keepsakes:
-- the reeve's seal, which no chaotic or evil hand may hold, names on its page every alignment that it shuts out; the
-- widow's ring, which the table of items' users keeps for one alone, names him and nobody else; the diviner's lens,
-- for diviners alone, names them by their school where it lists the mages who may use it. A kobold who asks
-- after the party's things, in a conversation with the fighter, sees the mage's magical ring and the healing draughts
-- in the party's packs.
-- display

local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"
local talk = require "talk"

local FIGHTER = 0 -- the portrait slot
local SEAL, RING, LENS = "CR3SEAL", "CR3RING", "RU4LENS"
local SHUT_OUT = {"Chaotic good", "Chaotic neutral", "Chaotic evil", "Neutral evil", "Lawful evil"}
local LET_IN = {"Lawful good", "Neutral good", "Lawful neutral"}
local SEES, BLIND, BYE = "Magic on the lady", "I see nothing", "Farewell."

local function has(text, part) return text:find(part, 1, true) ~= nil end

quest.begin()
C:Eval(('CreateItem("%s",0,0,0)\nCreateItem("%s",0,0,0)\nSetGlobal("cr3Given","GLOBAL",1)'):format(SEAL, RING), FIGHTER)
play.waitFor("the keepsakes", function() return Zorbelin_GetScriptVarInt("cr3Given") == 1 end)

play.choose(FIGHTER)
inventory.open()
local seal = play.check(inventory.itemIn(play.check(member.packSlotOf(SEAL), "the seal in the pack")), "the seal")
local ring = play.check(inventory.itemIn(play.check(member.packSlotOf(RING), "the ring in the pack")), "the ring")
inventory.close()

play.check(has(seal.description, "Not usable by:"), "the seal's page: " .. seal.description)
for _, alignment in ipairs(SHUT_OUT) do
    play.check(has(seal.description, alignment), "the seal's page leaves out " .. alignment .. ": " .. seal.description)
end
for _, alignment in ipairs(LET_IN) do
    play.check(not has(seal.description, alignment), "the seal's page shuts out " .. alignment)
end
play.check(has(ring.description, "Usable by:\nTam"), "the ring's page: " .. ring.description)
play.check(not has(ring.description, "Not usable by:"), "the ring's page shuts out others: " .. ring.description)

-- The lens: diviners, and fighters who are diviners too, may use it, and no plain mage.
C:Eval(('GiveItemCreate("%s", Myself, 0, 0, 0)'):format(LENS), FIGHTER)
local lens = play.waitFor("the lens in the pack", function()
    play.choose(FIGHTER)
    inventory.open()
    local slot = member.packSlotOf(LENS)
    local item = slot and inventory.itemIn(slot)
    inventory.close()
    return item
end, 20)
play.check(has(lens.description, "Usable by:\nFighter / Diviner\nDiviner"), "the lens's page: " .. lens.description)
play.check(not has(lens.description, "Mage"), "the lens's page lets the plain mage in: " .. lens.description)

-- One who asks after the party's things sees the mage's magical ring and the healing draughts in their packs.
C:Eval('CreateCreatureObject("kobold",Player1,0)\nChangeEnemyAlly("kobold",NEUTRAL)\n' ..
    'ActionOverride("kobold",SetDialog("CR3ASKS"))\nSetGlobal("cr3Asker","GLOBAL",1)', FIGHTER)
play.waitFor("the one who asks", function() return Zorbelin_GetScriptVarInt("cr3Asker") == 1 end)
play.frames(30)
C:Eval('PlayerDialog("kobold")', FIGHTER)
play.waitFor("the talk", function() return Zorbelin_GetCurrentScreenName() == "WORLD_DIALOG" end)
play.waitFor("what he sees", function() return talk.said(SEES) end)
play.check(not talk.said(BLIND), "he sees nothing")
talk.answer(BYE)
talk.over()
play.quit()
