// Identifier lists for the script tests, with one action "A<shape>" and one trigger "T<shape>" for every shape.
#pragma once

#include <gtest/gtest.h>

#include "support/installation.h"
#include "world/script/script_file.h"

class ScriptTest : public testing::Test {
protected:
    ScriptTest();

    // The one statement of the text; its errors stay in m_compiler.
    CAIAction CompileAction(std::string_view text);
    CAITrigger CompileTrigger(std::string_view text);

    ScopedResources m_resources;
    CAIScriptFile m_compiler;
};

// The id and the fields that are set: "t=" and "u=" the targets, "i=" "j=" "k=" the integers, "s=" and "z=" the
// strings.
CString Describe(const CAIAction& action);
CString Describe(const CAITrigger& trigger);
// Name, [identifiers] and <function codes>, each if it is set.
CString Describe(const CAIObjectType& selector);
