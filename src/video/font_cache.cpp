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

// The font asked for last, by its name's key, as long as the map keeps it: every text made, measured or drawn asks
// for its font, mostly the same one, and a search of the map compares names letter by letter.
struct LastFont {
    uint64_t key = 0;
    Font* font = nullptr;
    bool held = false;
};

LastFont& Last() {
    static LastFont last;
    return last;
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

// Reads a font into the map; null, with nothing kept, for a name that is neither a TrueType font nor a picture font.
Font* Load(const CResRef& name) {
    const bool isTrueType = dimmResourceExists(name, RES_TTF);
    if (!isTrueType && !dimmResourceExists(name, RES_BAM)) return nullptr;

    const CResRef replacement = isTrueType ? LanguageFont() : CResRef();
    std::unique_ptr<Font> font = replacement.IsValid() ? ReadFont(replacement) : nullptr;
    return (Fonts()[name] = font ? std::move(font) : ReadFont(name)).get();
}

}  // namespace

Font* fontLoad(const CResRef& name) {
    LastFont& last = Last();
    const uint64_t key = name.Key();
    if (last.held && last.key == key) return last.font;

    if (const auto found = Fonts().find(name); found != Fonts().end()) {
        last = {key, found->second.get(), true};
        return last.font;
    }
    return Load(name);  // remembered once the map has found it
}

void fontUnloadAll() {
    Fonts().clear();
    Last() = {};
}

Font* CResFont::GetFont() const { return fontLoad(GetResRef()); }

bool CResFont::Parse(std::span<uint8_t> data) {
    m_file = TrueTypeFile::Open(data);
    return m_file != nullptr;
}

void CResFont::Dump() {
    m_file = nullptr;
    CRes::Dump();
}
