#include <cstdio>

#include "world/objects/ai_base.h"

CString CGameAIBase::DecodeSpell(int32_t number) {
    const char* prefix = number >= 1000 && number < 2000   ? "SPPR"
                         : number >= 2000 && number < 3000 ? "SPWI"
                         : number >= 3000 && number < 4000 ? "SPIN"
                         : number >= 4000 && number < 5000 ? "SPCL"
                                                           : "MARW";
    char name[16];
    std::snprintf(name, sizeof name, "%s%03d", prefix,
                  static_cast<int>(number % 1000 + (number < 0 ? 1000 : 0)) % 1000);
    return name;
}
