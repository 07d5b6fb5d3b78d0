#include "writers/fonts.h"

#include "foundation/files.h"
#include "foundation/log.h"

Bytes ReadDejaVu(std::string_view face) {
    const CString path = "/usr/share/fonts/truetype/dejavu/DejaVu" + CString(face) + ".ttf";
    std::optional<Bytes> font = ReadFile(path);
    if (!font) Log("Cannot read %s; it comes with the package fonts-dejavu-core", path.c_str());
    return std::move(font).value_or(Bytes());
}
