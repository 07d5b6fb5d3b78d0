#include <map>

#include "foundation/options.h"
#include "res/dimm.h"
#include "video/font.h"
#include "video/font_face.h"
#include "video/res_font.h"
#include "video/truetype.h"

namespace {

// Fonts that failed to load are kept too, as null, so that a damaged one is read and reported once.
// Never destroyed: at exit the drawing interface, which the fonts' textures go back to, may be gone first.
std::map<CResRef, std::unique_ptr<Font>>& Fonts() {
    static auto* fonts = new std::map<CResRef, std::unique_ptr<Font>>;
    return *fonts;
}

// The font for a script that the game's own fonts lack; the empty name for other languages.
CResRef LanguageFont() {
    constexpr std::pair<const char*, const char*> DEFAULTS[] = {
        {"ko_KR", "NANUM"}, {"zh_CN", "SIMSUN"}, {"ja_JP", "MEIRYO"}, {"ru_RU", "PTSERIF"}, {"uk_UA", "PERMIAN"},
    };
    const CString language = TQGetPrivateProfileString("Language", "Text", "");
    const char* fallback = "";
    for (const auto& [code, font] : DEFAULTS) {
        if (language == code) fallback = font;
    }
    return CResRef(TQGetPrivateProfileString("Fonts", language, fallback));
}

std::unique_ptr<Font> ReadFont(const CResRef& name) {
    CResFont* resource = dimmGet<CResFont>(name);
    if (!resource) return Font::FromCell(name);
    return resource->Demand() ? Font::FromTrueType(resource->GetFile()) : nullptr;
}

}  // namespace

Font* fontLoad(const CResRef& name) {
    if (const auto found = Fonts().find(name); found != Fonts().end()) return found->second.get();
    const bool isTrueType = dimmResourceExists(name, RES_TTF);
    if (!isTrueType && !dimmResourceExists(name, RES_BAM)) return nullptr;

    const CResRef replacement = isTrueType ? LanguageFont() : CResRef();
    std::unique_ptr<Font> font = replacement.IsValid() ? ReadFont(replacement) : nullptr;
    return (Fonts()[name] = font ? std::move(font) : ReadFont(name)).get();
}

void fontUnloadAll() { Fonts().clear(); }

Font* CResFont::GetFont() const { return fontLoad(GetResRef()); }

bool CResFont::Parse(std::span<uint8_t> data) {
    m_file = TrueTypeFile::Open(data);
    return m_file != nullptr;
}

void CResFont::Dump() {
    m_file = nullptr;
    CRes::Dump();
}
