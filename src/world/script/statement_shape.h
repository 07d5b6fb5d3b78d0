// Statement shapes. An entry of the ACTION or TRIGGER list carries a signature, "Wait(I:Seconds*)"; the kinds of its
// parameters give its shape, and the shape alone tells the compiler and the decompiler which field each argument is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/geometry.h"
#include "foundation/string.h"
#include "world/script/object_type.h"

struct StatementShape {
    static constexpr int16_t NO_SHAPE = -1;
    static constexpr int UNCOUNTED = -1;
    static constexpr size_t MAX_PARAMETERS = 5;
    // A variable is compiled as one string, its scope ("GLOBAL", "LOCALS", an area's name) and then its name.
    static constexpr int SCOPE_LENGTH = 6;

    enum class Strings : uint8_t {
        Apart,
        NameAndArea,  // the first two are a variable, when the signature labels them so
        Variable,     // the same for two actions, whatever their labels
        PaddedVariableAndText,
        TwoVariables,
    };

    // What becomes of a statement when one of its arguments is empty.
    struct Check {
        enum Outcome : uint8_t { GoOn, DropArguments, DropStatement };

        const char* message = nullptr;  // null: an empty argument is fine
        Outcome outcome = GoOn;
    };
    using Checks = std::array<Check, MAX_PARAMETERS>;

    enum Flags : uint8_t {
        LISTED_ACTION = 0x1,  // the decompiler prints the arguments
        LISTED_TRIGGER = 0x2,
        SEEK_QUOTES = 0x4,     // a string after the first begins at the next quote, wherever that is
        POINT_TO_CLOSE = 0x8,  // the point runs up to a closing parenthesis, not a comma
    };

    int16_t code = NO_SHAPE;
    // Kind letters. Signatures must have exactly these, or, with a "+", begin with those before it.
    std::string_view pattern;
    Strings strings = Strings::Apart;
    uint8_t flags = 0;
    Checks actionChecks = {};
    std::optional<Checks> triggerChecks;  // none: no trigger can have this shape

    // Null when the signature has no shape.
    static const StatementShape* Of(std::string_view signature);
    static const StatementShape* OfAction(std::string_view signature, int16_t id);

    // The kinds of the arguments that are read, in order.
    CString Kinds() const;
    // How many arguments a statement should have. A nested action brings commas of its own, so that is UNCOUNTED.
    int Count() const;
};

// A statement's arguments by kind, each kind in the order written.
struct StatementArguments {
    std::array<CAIObjectType, 2> objects;
    std::array<int32_t, 3> integers = {};
    std::array<CString, 4> strings;
    CPoint point;
    std::string_view nestedAction;
};
