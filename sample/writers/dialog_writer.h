// Writer of dialogue files, from states and replies given as values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bytes.h"
#include "res/res_ref.h"

struct DialogReplySpec {
    static constexpr uint32_t NONE = UINT32_MAX;

    // Flags beyond those that the other fields imply (text, condition, actions, journal).
    uint32_t flags = 0;
    uint32_t text = NONE;
    std::string condition;  // trigger lines; empty for none
    std::string actions;    // action lines; empty for none
    uint32_t journal = NONE;
    CResRef nextFile;
    uint32_t nextState = 0;
};

struct DialogStateSpec {
    uint32_t text = 0;
    // Trigger lines; empty leaves the state without one, so that only replies lead to it.
    std::string condition;
    std::vector<DialogReplySpec> replies;
    // Where the condition stands in its table, which orders the states as they are tried; by default the next place.
    // States that share a place share its condition, and places left empty hold "True()".
    uint32_t conditionIndex = DialogReplySpec::NONE;
};

// The header's flags word is written only when `withFlags`.
Bytes WriteDialog(const std::vector<DialogStateSpec>& states, uint32_t flags = 0, bool withFlags = true);

// The text form of docs/formats.md, under the dialogue's own name; nothing, and a line for each mistake, when it fails.
std::optional<Bytes> CompileDialogText(const CResRef& name, std::string_view text, CString& errors);
