#include "res/res_types.h"

#include "foundation/containers.h"

namespace {

struct Kind {
    int type;
    const char* extension;
};

constexpr Kind KINDS[] = {
    {RES_BMP, "bmp"},   {RES_MVE, "mve"}, {RES_TGA, "tga"},   {RES_WAV, "wav"},   {RES_WFX, "wfx"}, {RES_PLT, "plt"},
    {RES_BAM, "bam"},   {RES_WED, "wed"}, {RES_CHU, "chu"},   {RES_TIS, "tis"},   {RES_MOS, "mos"}, {RES_ITM, "itm"},
    {RES_SPL, "spl"},   {RES_BCS, "bcs"}, {RES_IDS, "ids"},   {RES_CRE, "cre"},   {RES_ARE, "are"}, {RES_DLG, "dlg"},
    {RES_2DA, "2da"},   {RES_GAM, "gam"}, {RES_STO, "sto"},   {RES_WMP, "wmp"},   {RES_EFF, "eff"}, {RES_BS, "bs"},
    {RES_CHR, "chr"},   {RES_VVC, "vvc"}, {RES_VEF, "vef"},   {RES_PRO, "pro"},   {RES_BIO, "bio"}, {RES_WBM, "wbm"},
    {RES_GUI, "gui"},   {RES_SQL, "sql"}, {RES_PVRZ, "pvrz"}, {RES_GLSL, "glsl"}, {RES_TOT, "tot"}, {RES_TOH, "toh"},
    {RES_MENU, "menu"}, {RES_LUA, "lua"}, {RES_TTF, "ttf"},   {RES_PNG, "png"},   {RES_INI, "ini"}, {RES_SRC, "src"},
    {RES_MAZE, "maze"},
};

}  // namespace

int chExtToType(std::string_view extension) {
    const Kind* kind = FindIf(KINDS, [&](const Kind& each) { return EqualsNoCase(each.extension, extension); });
    return kind ? kind->type : RES_NONE;
}

const char* chTypeToExt(int type) {
    const Kind* kind = FindIf(KINDS, [&](const Kind& each) { return each.type == type; });
    return kind ? kind->extension : "";
}
