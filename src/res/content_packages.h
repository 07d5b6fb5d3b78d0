// Content that is sold apart, so that the load screen can say which package a saved game lacks.
#pragma once

#include <cstdint>

#include "foundation/string.h"

struct ContentPackage {
    CString name;
    uint32_t displayName = 0;  // string reference
};

// The packages are the rows of the rule table "DLC", counted from 1. Any other id gives an unnamed package.
int DLCGetCount();
ContentPackage DLCGet(int id);

// The package named like the archive that was last found missing. 0 when none has gone missing or no package has that
// name; -1 when the archive's path has no folder or no extension.
int dimmGetMissingBiffDLCId();
