// The rules and presentation that differ in engine mode 3. Its one object, g_OVK, is null in the other modes, and the
// answer to whatever it would have been asked is then "no".
#pragma once

#include <cstdint>
#include <string_view>

class CAIObjectType;
class CGameArea;
class CGameObject;
class CResRef;
class CString;
class LuaTable;
struct CSaveGameSlot;

class COstravelle {
public:
    // The protagonist and the seven companions.
    enum CharacterId {
        CHARACTER_NONE = -1,
        CHARACTER_ZORUREZI,
        CHARACTER_ROVOV,
        CHARACTER_VUZAR,
        CHARACTER_ZEZAR,
        CHARACTER_DEDEZA,
        CHARACTER_VEVOV,
        CHARACTER_ZODEZ,
        CHARACTER_VEZERI,
        CHARACTER_COUNT
    };

    // Answers in every engine mode.
    static CharacterId OVGetCharacterIDFromScriptName(std::string_view scriptName);

    // The protagonist's range of sight, in fog cells. In spite of the name it stores nothing.
    int32_t SetZorureziExploreRange();
    bool IsCharacterInParty(const CAIObjectType& creature);

    // A script has set or changed that global variable.
    void GlobalChanged(const CString& name);
    // Adds what the campaign shows of a saved game to its table in the list of saves.
    void PushSaveInfo(const CSaveGameSlot& slot, LuaTable& table);

    void SetBestiaryKnown(int32_t entry);
    // A companion's own text reference for a kind of feedback line, by script name; -1 when it has none.
    uint32_t GetFeedback(const CString& scriptName, int32_t kind) const;

    // ---- Areas

    void AreaFirstAIUpdate(CGameArea* area);
    bool IsInZevezuz(const CGameObject* object);
    bool IsMortuary(const CResRef& area);
};

extern COstravelle* g_OVK;
