#include "foundation/letter_case.h"

namespace {

// Every `step`-th character from `first` to `last` is a capital, whose small letter lies `distance` further on.
// Of a capital's two small letters, the first listed is its usual one.
struct CaseRun {
    char32_t first;
    char32_t last;
    int step;
    int distance;
};

constexpr CaseRun CASE_RUNS[] = {
    {U'A', U'Z', 1, 32},    {U'À', U'Ö', 1, 32},    {U'Ø', U'Þ', 1, 32},     {U'Ā', U'Į', 2, 1},
    {U'Ĳ', U'Ķ', 2, 1},     {U'Ĺ', U'Ň', 2, 1},     {U'Ŋ', U'Ŷ', 2, 1},      {U'Ÿ', U'Ÿ', 1, -121},
    {U'Ź', U'Ž', 2, 1},     {U'Ơ', U'Ƥ', 2, 1},     {U'Ư', U'Ư', 1, 1},      {U'Ǎ', U'Ǜ', 2, 1},
    {U'Ǟ', U'Ǯ', 2, 1},     {U'Ǹ', U'Ȟ', 2, 1},     {0x386, 0x386, 1, 38},   {0x388, 0x38A, 1, 37},
    {0x38C, 0x38C, 1, 64},  {0x38E, 0x38F, 1, 63},  {0x391, 0x3A1, 1, 32},   {0x3A3, 0x3AB, 1, 32},
    {0x3A3, 0x3A3, 1, 31},  {0x400, 0x40F, 1, 80},  {0x410, 0x42F, 1, 32},   {0x460, 0x480, 2, 1},
    {0x48A, 0x4BE, 2, 1},   {0x4C1, 0x4CD, 2, 1},   {0x4D0, 0x52E, 2, 1},    {0x531, 0x556, 1, 48},
    {0x1E00, 0x1E94, 2, 1}, {0x1EA0, 0x1EFE, 2, 1}, {0xFF21, 0xFF3A, 1, 32}, {U'I', U'I', 1, U'ı' - U'I'},
};

char32_t WithCase(char32_t code, bool upper) {
    for (const CaseRun& run : CASE_RUNS) {
        const char32_t capital = upper ? code - run.distance : code;
        if (capital >= run.first && capital <= run.last && (capital - run.first) % run.step == 0) {
            return upper ? capital : capital + run.distance;
        }
    }
    return code;
}

}  // namespace

char32_t CapitalOf(char32_t code) { return WithCase(code, true); }
char32_t SmallLetterOf(char32_t code) { return WithCase(code, false); }
