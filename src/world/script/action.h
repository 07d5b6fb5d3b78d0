// One script action with its parameters, as scripts hold it and as objects queue it.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "world/script/action_ids.h"
#include "world/script/object_type.h"

class CAIAction : public CAIActionIds {
public:
    // Set when the action was handed on to the object that m_actor names.
    static constexpr int32_t FLAG_RELAYED = 0x1;

    static const CAIAction NULL_ACTION;

    CAIAction() = default;
    explicit CAIAction(int16_t id) : m_nActionID(id) {}
    CAIAction(int16_t id, const CPoint& dest, int32_t param1, int32_t param2)
        : m_nActionID(id), m_nParam1(param1), m_nParam2(param2), m_ptDest(dest) {}

    bool operator==(const CAIAction&) const = default;

    bool OfType(int16_t id) const { return m_nActionID == id; }

    // Binds the three selectors to the objects that they name for `owner` now.
    void Decode(CGameAIBase* owner);

    // Compiled text. Read takes what stands between the markers.
    void Flush(CFile& file) const;
    void FlushToString(CString& text) const;
    void Read(std::string_view text);

    int16_t m_nActionID = NO_ACTION;
    CAIObjectType m_actor;  // ANYONE without a name: the object that queued the action
    CAIObjectType m_target;
    CAIObjectType m_target2;
    int32_t m_nParam1 = 0;
    int32_t m_nParam2 = 0;
    int32_t m_nParam3 = 0;
    CString m_sString1;
    CString m_sString2;
    CPoint m_ptDest;
    int32_t m_nFlags = 0;  // run time only; not part of the compiled text
};

inline const CAIAction CAIAction::NULL_ACTION;
