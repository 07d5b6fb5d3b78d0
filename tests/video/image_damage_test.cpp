#include "foundation/util.h"
#include "support/damage.h"
#include "video/bitmap.h"
#include "video/cell.h"
#include "video/frame_picture.h"
#include "video/image_fixture.h"
#include "video/mosaic.h"
#include "video/tile.h"

namespace {

using ImageDamage = ImageResources;

Canvas Sample() { return Quarters(70, 8).Rect({4, 2, 40, 6}, 0); }

template <class T>
void ExpectPictureSurvives(const Bytes& file) {
    ExpectResourceSurvivesDamage<T>(file, [](T& picture) { picture.Paint(); });
}

void PaintEveryFrame(CResCell& res) {
    const std::shared_ptr<const Animation>& animation = res.GetAnimation();
    for (size_t sequence = 0; sequence < animation->sequences.size(); ++sequence) {
        for (int i = 0; i < std::min(animation->SequenceLength(sequence), 4); ++i) {
            if (const BamFrame* frame = animation->FindFrame(sequence, i)) FramePicture{animation, frame}.Paint();
        }
    }
}

TEST_F(ImageDamage, Animations) {
    const AnimationArt art{.frames = {{Sample(), {3, 3}}, {Quarters(4, 4)}}, .sequences = {{0, 1}, {1}}};
    PageSet pages(CResPVR::FORMAT_DXT5, 64);
    const Bytes files[] = {WriteBam(art), CompressImageFile(WriteBam(art)), WritePagedBam(art, pages)};
    Serve(pages.Write());
    for (const Bytes& file : files) ExpectResourceSurvivesDamage<CResCell>(file, PaintEveryFrame);
    ExpectResourceSurvivesDamage<CResPLT>(WritePlt(Sample()), PaintEveryFrame);
}

TEST_F(ImageDamage, Mosaics) {
    PageSet pages(CResPVR::FORMAT_DXT3, 64);
    const Bytes files[] = {WriteMosaic(Sample()), WritePagedMosaic(Sample(), pages)};
    Serve(pages.Write());
    for (const Bytes& file : files) ExpectPictureSurvives<CResMosaic>(file);
}

TEST_F(ImageDamage, BitmapsAndPng) {
    const tagRGBQUAD colors[3] = {};
    ExpectPictureSurvives<CResBitmap>(EncodeBmp(Sample()));
    ExpectPictureSurvives<CResBitmap>(WriteIndexedBmp({5, 3}, Bytes(15, 2), colors, 4));
    ExpectPictureSurvives<CResPNG>(EncodePng(Sample()));
}

TEST_F(ImageDamage, TexturePages) {
    const Bytes file = WritePvrz(Sample(), CResPVR::FORMAT_DXT5);
    ExpectPictureSurvives<CResPVR>(file);

    // The checksum refuses nearly all of those, so damage the texture inside the compression as well.
    const Bytes plain = CUtil::Uncompress(ByteSpan(file).subspan(4), ByteReader(file).Read<uint32_t>()).value();
    ExpectSurvivesDamage(plain, [](ByteSpan bytes) {
        auto* page =
            dimmGet<CResPVR>(Serve("PAGE", RES_PVRZ, EncodeFields(uint32_t(bytes.size()), CUtil::Compress(bytes))));
        return page->Demand() && !page->Paint().IsEmpty();
    });
}

TEST_F(ImageDamage, TileSets) {
    const TestScreen screen;
    PageSet pages(CResPVR::FORMAT_DXT1, 128);
    const Bytes files[] = {WriteTileSet(CutIntoTiles(Sample())), WritePagedTileSet(CutIntoTiles(Sample()), pages)};
    Serve(pages.WriteForTileSet("DAMAGED"));
    for (const Bytes& file : files) {
        ExpectResourceSurvivesDamage<CResTileSet>(file, [](CResTileSet& set) {
            CResTile tile;
            CVidTile drawn;
            for (int i = -1; i <= std::min(set.GetTileCount(), 2); ++i) {
                set.SetTile(&tile, i);
                drawn.SetRes(&tile);
                drawn.ReadyTexture(CVidTile::SHARED_TEXTURE, &tile, 0, 255);
                drawn.RenderTexture(tile.pPage ? tile.pPage->GetTexture() : CVidTile::SHARED_TEXTURE, {0, 0, 9, 9}, 0,
                                    0);
            }
        });
    }
}

}  // namespace
