#include "support/game/test_objects.h"

#include "net/transport/network.h"

void ObjectsTest::SetUp() {
    m_game.AddResource("instant.ids", "IDS V1.0\n36 Continue\n61 StartTimer\n86 SetInterrupt\n110 LeaveAreaLUA\n");
    m_game.AddResource("nodecode.ids", "IDS V1.0\n134 AttackReevaluate\n");
    m_game.AddResource("lasttrig.ids", "IDS V1.0\n82 Opened\n");
    m_game.Start();
    m_area = &MakeTestArea("AR0100");
    Game().m_worldTime.m_bActive = true;
}

CGameSprite& ObjectsTest::PlaceCreature(uint8_t allegiance, CPoint point) {
    CGameSprite& creature = Place<CGameSprite>(point);
    creature.SetAIType(CAIObjectType(allegiance, 1, 1, 1, 0, CAIObjectType::SEX_MALE, 0, creature.GetId()));
    // Alive: without hit points or abilities it would die at its first rebuild.
    CCreatureFileHeader& file = creature.m_baseStats;
    file.m_hitPoints = file.m_maxHitPoints = 10;
    for (uint8_t* ability : {&file.m_strength, &file.m_intelligence, &file.m_wisdom, &file.m_dexterity,
                             &file.m_constitution, &file.m_charisma})
        *ability = 10;
    return creature;
}

CGameSprite& ObjectsTest::PlaceMember(int slot, CPoint point) {
    CGameSprite& member = PlaceCreature(CAIObjectType::EA_PC, point);
    Game().m_party.members.push_back(member.GetId());
    Game().m_party.characterSlots.at(slot) = member.GetId();
    return member;
}

void ObjectsTest::OpenSession(bool host) {
    Network().m_bSessionOpen = true;
    Network().m_bIsHost = host;
    Network().m_nLocalPlayerID = 1;
}

CAIAction MakeAction(int16_t id, int32_t param1, int32_t param2) { return CAIAction(id, {}, param1, param2); }

CAIAction MakeAimedAction(int16_t id, const CGameObject& target, int32_t param1) {
    CAIAction action = MakeAction(id, param1);
    action.m_target = CAIObjectType::WithInstance(target.GetId());
    return action;
}

int16_t RunAction(CGameAIBase& actor, CAIAction action) {
    actor.m_curAction = std::move(action);
    actor.m_nActionTicks = 0;
    return actor.ExecuteAction();
}

CAIObjectType MakeSelector(const CAIObjectType::SpecialCase& functions) {
    CAIObjectType selector;
    selector.SetSpecialCase(functions);
    return selector;
}

std::unique_ptr<CAIScript> MakeScript(const std::vector<TestBlock>& blocks) {
    auto script = std::make_unique<CAIScript>();
    for (const TestBlock& block : blocks) {
        CAIResponseSet responses;
        responses.Add({.m_nWeight = 100, .m_actionList = block.actions});
        script->Add({block.triggers}, std::move(responses));
    }
    return script;
}
