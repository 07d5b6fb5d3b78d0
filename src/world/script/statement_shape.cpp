#include "world/script/statement_shape.h"

#include <algorithm>

#include "world/script/ai_util.h"
#include "world/script/script_file.h"

namespace {

using Check = StatementShape::Check;
using Checks = StatementShape::Checks;
using enum StatementShape::Strings;

constexpr Check ANY;
constexpr Check NEEDED = {"Too few Parameters", Check::DropArguments};
constexpr Check FILE_NAME = {"Must specify file name"};
constexpr Check NAME_1 = {"Must specify first name"};
constexpr Check NAME_2 = {"Must specify second name"};
constexpr Check AREA_1 = {"Must specify first area"};
constexpr Check AREA_2 = {"Must specify second area"};
constexpr Check FIRST = {"Missing First Parameter", Check::DropStatement};
constexpr Check FIRST_PARAM = {"Missing First Param", Check::DropStatement};
constexpr Check SECOND = {"Missing Second Parameter", Check::DropStatement};
constexpr Check THIRD = {"Missing Third Parameter", Check::DropStatement};
constexpr Check FOURTH = {"Missing Fourth Parameter", Check::DropStatement};

constexpr uint8_t UNLISTED = 0;
constexpr uint8_t LISTED = StatementShape::LISTED_ACTION;
constexpr uint8_t BOTH_LISTED = StatementShape::LISTED_ACTION | StatementShape::LISTED_TRIGGER;
constexpr uint8_t SEEK_QUOTES = StatementShape::SEEK_QUOTES;
constexpr uint8_t POINT_TO_CLOSE = StatementShape::POINT_TO_CLOSE;

constexpr int16_t TWO_STRINGS = 18;
constexpr int16_t TWO_STRINGS_AS_VARIABLE = 38;

// The first row that fits a signature is its shape.
// clang-format off
constexpr StatementShape SHAPES[] = {
    // code, pattern, strings, flags, checks of an action, checks of a trigger
    { 5, "",       Apart, BOTH_LISTED, {},                               Checks{}},
    { 1, "P",      Apart, LISTED,      {}},
    { 2, "PI",     Apart, LISTED,      {NEEDED}},
    {32, "PII+",   Apart, LISTED,      {NEEDED, NEEDED, NEEDED}},

    { 4, "O",      Apart, BOTH_LISTED, {},                               Checks{FIRST}},
    { 8, "OO+",    Apart, LISTED,      {NEEDED, NEEDED}},
    { 7, "OP+",    Apart, LISTED,      {NEEDED, NEEDED}},
    {10, "OA+",    Apart, UNLISTED,    {NEEDED, NEEDED}},
    {39, "OS+",    Apart, UNLISTED,    {FIRST_PARAM, NAME_1}},
    { 9, "OI",     Apart, BOTH_LISTED, {NEEDED, NEEDED},                 Checks{FIRST, SECOND}},
    { 3, "OIO+",   Apart, LISTED,      {NEEDED, NEEDED, NEEDED}},
    {19, "OII",    Apart, UNLISTED,    {NEEDED, NEEDED, NEEDED},         Checks{FIRST, SECOND, THIRD}},
    {31, "OIII+",  Apart, UNLISTED,    {NEEDED, NEEDED, NEEDED, NEEDED}, Checks{FIRST, SECOND, THIRD, FOURTH}},

    { 6, "I",      Apart, BOTH_LISTED, {},                               Checks{FIRST}},
    {14, "II",     Apart, LISTED,      {NEEDED, NEEDED},                 Checks{FIRST, SECOND}},
    {36, "III",    Apart, LISTED,      {NEEDED, NEEDED, NEEDED},         Checks{FIRST, SECOND, THIRD}},

    {11, "S",      Apart, LISTED,      {},                               Checks{}},
    {12, "SI",     Apart, LISTED,      {FILE_NAME},                      Checks{NAME_1}},
    {20, "SII",    Apart, LISTED,      {FILE_NAME}},
    {21, "SIII+",  Apart, LISTED,      {FILE_NAME}},
    {16, "SP",     Apart, UNLISTED,    {NEEDED, NEEDED}},
    {17, "SPI+",   Apart, UNLISTED,    {NEEDED, NEEDED}},
    {15, "SO",     Apart, UNLISTED,    {FILE_NAME, NEEDED},              Checks{ANY, FIRST}},
    {22, "SOI",    Apart, UNLISTED,    {FILE_NAME, NEEDED},              Checks{ANY, FIRST}},
    {23, "SOII",   Apart, UNLISTED,    {FILE_NAME, NEEDED}},
    {24, "SOIII+", Apart, UNLISTED,    {FILE_NAME, NEEDED}},
    {27, "SOP+",   Apart, UNLISTED,    {FILE_NAME, NEEDED}},

    {18, "SS",     Apart,       UNLISTED,    {NAME_1, NAME_2},                      Checks{NAME_1, NAME_2}},
    {38, "SS",     Variable,    UNLISTED,    {NAME_1, NAME_2}},
    {13, "SSI",    NameAndArea, BOTH_LISTED, {NAME_1, NAME_2},                      Checks{NAME_1, NAME_2}},
    {34, "SSI",    Apart,       LISTED,      {NAME_1, NAME_2},                      Checks{NAME_1, NAME_2}},
    {33, "SSII",   NameAndArea, BOTH_LISTED, {NAME_1, NAME_2, ANY, NEEDED},         Checks{NAME_1, NAME_2, ANY, THIRD}},
    {35, "SSII",   Apart,       LISTED,      {NAME_1, NAME_2, ANY, NEEDED},         Checks{NAME_1, NAME_2, ANY, THIRD}},
    {37, "SSIII+", NameAndArea, LISTED,      {NAME_1, NAME_2, ANY, NEEDED, NEEDED}},
    {40, "SSIII+", Apart,       UNLISTED,    {NAME_1, NAME_2, ANY, NEEDED, NEEDED}},

    {26, "SSP",    Apart,                 POINT_TO_CLOSE, {NEEDED, NEEDED, NEEDED}},
    {25, "SSPI+",  Apart,                 UNLISTED,       {NEEDED, NEEDED, NEEDED}},
    {28, "SSO+",   Apart,                 SEEK_QUOTES,    {ANY, ANY, FIRST}},
    {30, "SSS",    PaddedVariableAndText, SEEK_QUOTES,    {}},
    {29, "SSSO+",  PaddedVariableAndText, SEEK_QUOTES,    {ANY, ANY, ANY, FIRST}},
    {41, "SSSS+I", TwoVariables,          UNLISTED,       {NAME_1, AREA_1, NAME_2, AREA_2}},
};
// clang-format on

// One letter a parameter, up to the first that is absent.
CString KindsOf(std::string_view signature) {
    CString kinds;
    for (int n = 1; n <= static_cast<int>(StatementShape::MAX_PARAMETERS); ++n) {
        const std::string_view parameter = CAIScriptFile::GetParameter(n, signature);
        if (parameter.empty()) break;
        const std::string_view kind = Trimmed(CAIUtil::ReadToChar(parameter, CAIScriptFile::NAME_MARKER));
        kinds += kind.size() == 1 ? kind[0] : '?';
    }
    return kinds;
}

bool Fits(std::string_view kinds, std::string_view pattern) {
    const size_t open = pattern.find('+');
    return open == std::string_view::npos ? kinds == pattern : kinds.starts_with(pattern.substr(0, open));
}

}  // namespace

const StatementShape* StatementShape::Of(std::string_view signature) {
    const CString kinds = KindsOf(signature);
    for (const StatementShape& shape : SHAPES) {
        if (!Fits(kinds, shape.pattern)) continue;
        if (shape.strings != NameAndArea || !CAIScriptFile::DontMergeStrings(signature)) return &shape;
    }
    return nullptr;
}

const StatementShape* StatementShape::OfAction(std::string_view signature, int16_t id) {
    const StatementShape* shape = Of(signature);
    if (shape && shape->code == TWO_STRINGS && (id == CAIAction::MOVETOVARIABLE || id == CAIAction::RUNTOVARIABLE)) {
        return std::ranges::find(SHAPES, TWO_STRINGS_AS_VARIABLE, &StatementShape::code);
    }
    return shape;
}

CString StatementShape::Kinds() const {
    CString kinds = pattern;
    kinds.Replace("+", "");
    return kinds;
}

int StatementShape::Count() const {
    const CString kinds = Kinds();
    return kinds.Find(CAIScriptFile::PARAM_TYPE_ACTION) >= 0 ? UNCOUNTED : kinds.GetLength();
}

// ---- Signatures

std::string_view CAIScriptFile::GetParameter(int n, std::string_view signature) {
    std::string_view parameters = Trimmed(CAIUtil::ReadAfterChar(signature, '('));
    if (parameters.empty()) return {};
    parameters.remove_suffix(1);
    for (; n > 1; --n) parameters = CAIUtil::ReadAfterChar(parameters, ',');
    return Trimmed(CAIUtil::ReadToChar(parameters, ','));
}

std::string_view CAIScriptFile::GetParameterList(int n, std::string_view signature) {
    return CAIUtil::ReadAfterChar(GetParameter(n, signature), CONST_MARKER);
}

bool CAIScriptFile::DontMergeStrings(std::string_view signature) {
    const auto label = [&](int n) { return CAIUtil::ReadAfterChar(GetParameter(n, signature), NAME_MARKER); };
    return !EqualsNoCase(label(1), "name*") || !EqualsNoCase(label(2), "area*");
}

int16_t CAIScriptFile::DecodeActionType(std::string_view signature, int& count) {
    const StatementShape* shape = StatementShape::Of(signature);
    count = shape ? shape->Count() : 0;
    return shape ? shape->code : StatementShape::NO_SHAPE;
}
