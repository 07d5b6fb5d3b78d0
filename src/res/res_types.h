// The kinds of resource: the number each has in archives and packets, and its file extension.
#pragma once

#include <string_view>

enum ResType : int {
    RES_NONE = 0,
    RES_BMP = 1,
    RES_MVE = 2,
    RES_TGA = 3,
    RES_WAV = 4,
    RES_WFX = 5,
    RES_PLT = 6,
    RES_BAM = 1000,
    RES_WED = 1001,
    RES_CHU = 1002,
    RES_TIS = 1003,
    RES_MOS = 1004,
    RES_ITM = 1005,
    RES_SPL = 1006,
    RES_BCS = 1007,
    RES_IDS = 1008,
    RES_CRE = 1009,
    RES_ARE = 1010,
    RES_DLG = 1011,
    RES_2DA = 1012,
    RES_GAM = 1013,
    RES_STO = 1014,
    RES_WMP = 1015,
    RES_EFF = 1016,
    RES_BS = 1017,
    RES_CHR = 1018,
    RES_VVC = 1019,
    RES_VEF = 1020,
    RES_PRO = 1021,
    RES_BIO = 1022,
    RES_WBM = 1023,
    RES_GUI = 1026,
    RES_SQL = 1027,
    RES_PVRZ = 1028,
    RES_GLSL = 1029,
    RES_TOT = 1030,
    RES_TOH = 1031,
    RES_MENU = 1032,
    RES_LUA = 1033,
    RES_TTF = 1034,
    RES_PNG = 1035,
    RES_INI = 2050,
    RES_SRC = 2051,
    RES_MAZE = 2052,
};

// The extension has no dot, and its case does not matter. RES_NONE for an unknown one.
int chExtToType(std::string_view extension);

// In lower case; empty for an unknown type.
const char* chTypeToExt(int type);
