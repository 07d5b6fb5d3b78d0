#include "video/tile.h"

#include <algorithm>

#include "res/dimm.h"
#include "video/draw.h"
#include "video/image_formats.h"
#include "video/render_flags.h"
#include "video/res_pvr.h"

namespace {

constexpr CSize TILE_SIZE{CResTileSet::TILE_SIDE, CResTileSet::TILE_SIDE};

ByteSpan EntryOf(const CResTile& tile) { return tile.pRes ? tile.pRes->GetEntry(tile.nIndex) : ByteSpan(); }

bool IsPaletteTile(const CResTile& tile) { return EntryOf(tile).size() == CResTileSet::PALETTE_ENTRY_SIZE; }

// Empty for anything but a palette tile.
Image PaintPaletteTile(const CResTile& tile) {
    if (!IsPaletteTile(tile)) return {};
    ByteReader reader(EntryOf(tile));
    const auto palette = reader.Read<FilePalette>();
    Image image(TILE_SIZE.cx, TILE_SIZE.cy);
    const uint8_t* index = reader.ReadBytes(image.pixels.size()).data();
    for (uint32_t& pixel : image.pixels) pixel = PixelOfEntry(palette[*index++]);
    return image;
}

}  // namespace

bool CResTileSet::Parse(std::span<uint8_t> data) {
    ByteReader reader(data);
    TisHeader header{GetTileLayout().count, GetTileLayout().size, 0, TILE_SIDE};
    if (header.entrySize == 0 && !(reader.ReadText(SIGNATURE_SIZE) == TIS_V1 && reader(header))) return false;
    if (header.entrySize != PALETTE_ENTRY_SIZE && header.entrySize != PAGE_ENTRY_SIZE) return false;

    reader.Seek(header.tileOffset);
    const ByteSpan entries = reader.ReadBytes(uint64_t(header.tileCount) * header.entrySize);
    if (!reader.Ok() || header.tileSide != TILE_SIDE) return false;
    m_entries = entries;
    m_entrySize = int(header.entrySize);
    m_pictures.Renew();
    return true;
}

void CResTileSet::Dump() {
    m_entries = {};
    m_entrySize = 0;
    m_pictures.Drop();
    CRes::Dump();
}

ByteSpan CResTileSet::GetEntry(int index) {
    if (!Demand() || index < 0 || index >= GetTileCount()) return {};
    return m_entries.subspan(size_t(index) * m_entrySize, m_entrySize);
}

// The set's name without its second letter, to leave room for the number.
CResRef CResTileSet::PageName(const CResRef& tileSet, int page) {
    const std::string_view name = tileSet.View();
    if (name.empty()) return {};
    const CString rest(name.substr(std::min<size_t>(2, name.size())));
    return FormatString("%c%.6s%02d", name[0], rest.c_str(), page);
}

void CResTileSet::SetTile(CResTile* tile, int index) {
    *tile = {this, index, nullptr};
    const ByteSpan entry = GetEntry(index);
    if (entry.size() != PAGE_ENTRY_SIZE) return;
    const int32_t page = ByteReader(entry).Read<PageTile>().page;
    if (page < 0) return;
    tile->pPage = dimmGet<CResPVR>(PageName(GetResRef(), page));
    if (tile->pPage) tile->pPage->SetFilter(DrawFilter::Linear);
}

ImageKey CVidTile::Recipe::Key() const {
    const ImageKey key = tile.pRes->GetKey().With(tile.nIndex, alpha);
    return second.pRes ? key.With(second.pRes->GetKey()).With(second.nIndex, alphaUnderKey) : key;
}

Image CVidTile::Recipe::Paint() const {
    Image image = PaintPaletteTile(tile);
    const Image stencil = PaintPaletteTile(second);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const int level = !stencil.IsEmpty() && stencil.pixels[i] == 0 ? alphaUnderKey : alpha;
        if (level != 255) image.pixels[i] = ScaleAlpha(image.pixels[i], level);
    }
    return image;
}

bool CVidTile::ReadyTexture(int texture, const CResTile* second, uint32_t flags, uint32_t alpha) {
    m_shared = {};
    if (!IsPaletteTile(m_tile)) return false;

    Recipe recipe{m_tile};
    const int level = int(std::min(alpha, 255u));
    if (second && IsPaletteTile(*second)) {
        recipe.second = *second;
        recipe.alphaUnderKey = flags & RENDER_TRANSLUCENT_OVERLAYS ? level : 0;
    } else if (flags & RENDER_TRANSLUCENT) {
        recipe.alpha = level;
    }

    if (texture == SHARED_TEXTURE) {
        m_shared = recipe;
    } else {
        DrawSetTexture(texture, DrawFormat::Rgba, TILE_SIZE, recipe.Paint().pixels.data());
    }
    return true;
}

void CVidTile::RenderTexture(int texture, const CRect& clip, int x, int y, uint32_t) const {
    const CRect dest = CRect::FromSize({x, y}, TILE_SIZE);
    const DrawStateScope scope;
    if (texture == 0) {
        DrawColor(OPAQUE_BLACK);
        DrawQuad(dest, clip);
        return;
    }

    DrawSetMaterial(DrawMaterial::Tile);
    CPoint corner;
    if (m_tile.pPage) {
        corner = ByteReader(EntryOf(m_tile)).Read<PageTile>().corner;
        if (!CRect{0, 0, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE}.PtInRect(corner)) return;
    } else {
        DrawAlpha(ALPHA_MASK);
    }

    if (texture != SHARED_TEXTURE) {
        DrawBindTexture(texture);
        DrawQuad(dest, CRect::FromSize(corner, TILE_SIZE), clip);
    } else if (m_shared.tile.pRes) {
        GetCachedImage(m_shared.Key(), [this] { return m_shared.Paint(); }).Draw(dest, clip);
    }
}
