// Messages that change script variables, an object's scripts, and the pace at which it runs them.
#pragma once

#include "net/messages/message.h"
#include "world/objects/variable.h"

// A variable that is missing is created with the value, whatever the operation.
struct CMessageSetVariable final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_VARIABLE> {
    enum Operation : uint8_t { SET = 0, ADD = 1 };

    CMessageSetVariable() = default;
    CMessageSetVariable(CString scope, CString name, int32_t value, Operation operation, int32_t source, int32_t target)
        : MessageOf(source, target),
          m_scope(std::move(scope)),
          m_name(std::move(name)),
          m_value(value),
          m_operation(operation) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CString m_scope;
    CString m_name;
    int32_t m_value = 0;
    Operation m_operation = SET;
};

// The whole record, and without telling achievements, menus or the campaign.
struct CMessageSetVariableAll final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_VARIABLE_ALL> {
    CMessageSetVariableAll() = default;
    CMessageSetVariableAll(CString scope, const CVariable& variable, int32_t source, int32_t target)
        : MessageOf(source, target), m_scope(std::move(scope)), m_variable(variable) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CString m_scope;
    CVariable m_variable;
};

struct CMessageUpdateScript final : MessageOf<MSG_SUBTYPE_CMESSAGE_UPDATE_SCRIPT> {
    CMessageUpdateScript() = default;
    CMessageUpdateScript(const CResRef& script, int16_t level, int32_t source, int32_t target)
        : MessageOf(source, target), m_script(script), m_level(level) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_script;
    int16_t m_level = 0;
};

// For the visible area, whichever the target's is.
struct CMessageSetAreaScript final : MessageOf<MSG_SUBTYPE_CMESSAGE_SET_AREA_SCRIPT> {
    CMessageSetAreaScript() = default;
    CMessageSetAreaScript(const CResRef& script, int16_t slotCode, int32_t source, int32_t target)
        : MessageOf(source, target), m_script(script), m_slotCode(slotCode) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_script;
    int16_t m_slotCode = 0;  // as scripts give it, which is not the level
};

struct CMessageDreamScriptResRef final : NameMessage<MSG_SUBTYPE_CMESSAGE_SET_DREAM_SCRIPT_RESREF> {
    using NameMessage::NameMessage;
    void Run() override;
};

struct CMessageDisableAI final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_DISABLEAI, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetAISpeed final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_AISPEED, uint8_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetCommandPause final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_COMMAND_PAUSE, int16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageSetInCutScene final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_IN_CUT_SCENE, bool, int32_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};
