// The compiled script: blocks of a condition and a set of weighted responses. Everything is held by value, so adding
// and copying are deep. The Read operations take what stands between an element's markers in the compiled text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "res/res_ref.h"
#include "world/script/action.h"
#include "world/script/trigger.h"

// Triggers that must all hold, OR groups aside. An empty condition always holds.
class CAICondition {
public:
    bool operator==(const CAICondition&) const = default;

    void Add(CAITrigger trigger);
    // Appends the other's triggers.
    void Set(const CAICondition& other);

    // The attacker of the first ATTACKEDBY, else the object of the first trigger, else ANYONE.
    const CAIObjectType& GetCause() const;
    void AllOfType(std::vector<const CAITrigger*>& out, const CAITrigger& pattern) const;

    // Testing an event trigger decodes its selector in place.
    bool Hold(const CAITriggerList& pending, CGameAIBase* object);
    static bool TriggerHolds(CAITrigger& trigger, const CAITriggerList& pending, CGameAIBase* object);

    void Flush(CFile& file) const;
    void FlushToString(CString& text) const;
    void Read(std::string_view text);

    std::vector<CAITrigger> m_triggerList;
};

// Actions to queue, in order.
class CAIResponse {
public:
    static constexpr int16_t UNSET = -1;

    bool operator==(const CAIResponse&) const = default;

    void Add(CAIAction action);
    // Appends the other's actions and takes those of its four numbers that are still unset here.
    void Add(const CAIResponse& other);
    // Takes the other's weight and actions only.
    void Set(const CAIResponse& other);

    void Remove(int16_t id);
    bool InList(int16_t id) const;
    bool InListEnd(int16_t id) const;

    void Flush(CFile& file) const;
    void FlushToString(CString& text) const;
    void Read(std::string_view text);

    int16_t m_nWeight = UNSET;
    int16_t m_nResponseNum = UNSET;   // position in its set, from 1
    int16_t m_nConditionNum = UNSET;  // number of its block, from 1
    int16_t m_nScriptNum = UNSET;     // script slot that produced it
    std::vector<CAIAction> m_actionList;
};

class CAIResponseSet {
public:
    bool operator==(const CAIResponseSet&) const = default;

    // Keeps the weight and the actions only.
    void Add(CAIResponse response);
    // Appends the other's responses and takes its total.
    void Set(const CAIResponseSet& other);

    // Draws a response by weight; null when none is chosen. `object` may be null.
    CAIResponse* Choose(CGameAIBase* object);

    void Flush(CFile& file) const;
    void FlushToString(CString& text) const;
    void Read(std::string_view text);

    std::vector<CAIResponse> m_responseList;
    int32_t m_nWeightTotal = 0;
};

// One IF ... END block.
class CAIConditionResponse {
public:
    bool operator==(const CAIConditionResponse&) const = default;

    void Flush(CFile& file) const;
    void FlushToString(CString& text) const;
    void Read(std::string_view text);

    CAICondition m_condition;
    CAIResponseSet m_responseSet;
};

class CAIScript {
public:
    void Add(CAICondition condition, CAIResponseSet responseSet);

    // The actions of the first block that holds, and of later ones while the actions end in CONTINUE.
    CAIResponse Find(const CAITriggerList& pending, CGameAIBase* object);
    void AllOfType(std::vector<const CAITrigger*>& out, const CAITrigger& pattern) const;

    // Replaces the blocks by those of a resource; a missing one leaves the script empty. A script that the player
    // chose for a party member is looked for among the player scripts first.
    void Read(const CResRef& name, bool playerScript = false);
    void Unmarshal(ByteSpan bytes);

    Bytes Marshal() const;
    bool Flush(const CString& path) const;
    void FlushToString(CString& text) const;

    // Writes a source listing as folder/NAME.baf, with the triggers answered for `owner`.
    bool WriteToDisk(const CString& folder, CGameObject* owner) const;

    CResRef m_cResRef;  // empty for a script built in memory
    std::vector<CAIConditionResponse> m_caList;
};
