// The two cases of Latin, Greek, Cyrillic and Armenian letters.
#pragma once

// A character that has no other case is given back as it is.
char32_t CapitalOf(char32_t code);
char32_t SmallLetterOf(char32_t code);
