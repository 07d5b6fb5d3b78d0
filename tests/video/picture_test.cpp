#include "video/bitmap.h"
#include "video/dxt.h"
#include "video/image_fixture.h"
#include "video/mosaic.h"
#include "video/tile.h"

namespace {

using Pictures = ImageDrawing;
using Tiles = ImageDrawing;

constexpr int DXT_TOLERANCE = 8;

TEST_F(Pictures, EveryKindOfDrawableShowsItsPixels) {
    const Image holed = Quarters(136, 72).Rect({60, 28, 76, 44}, 0);
    PageSet pages(CResPVR::FORMAT_DXT5, 64);
    const struct {
        const char* name;
        int type;
        Bytes file;
        Image expected;
    } cases[] = {
        {"MOS1", RES_MOS, WriteMosaic(holed), holed},
        {"MOS1C", RES_MOS, CompressImageFile(WriteMosaic(holed)), holed},
        {"MOS2", RES_MOS, WritePagedMosaic(holed, pages), holed},
        {"MOS2C", RES_MOS, CompressImageFile(WritePagedMosaic(holed, pages)), holed},
        {"PNG", RES_PNG, EncodePng(holed), holed},
        {"DXT1", RES_PVRZ, WritePvrz(Quarters(136, 72), CResPVR::FORMAT_DXT1), Quarters(136, 72)},
        {"DXT3", RES_PVRZ, WritePvrz(holed, CResPVR::FORMAT_DXT3), holed},
        {"DXT5", RES_PVRZ, WritePvrz(holed, CResPVR::FORMAT_DXT5), holed},
    };
    Serve(pages.Write());
    for (const auto& [name, type, file, expected] : cases) {
        screen.Fill(GREY);
        EXPECT_TRUE(CVidDrawable(Serve(name, type, file)).Render(5, 7, {}, everywhere, 0)) << name;
        EXPECT_TRUE(Shows(screen.ReadScreen(), expected, {5, 7}, DXT_TOLERANCE, GREY)) << name;
    }
    EXPECT_FALSE(CVidDrawable("MISSING").Render(0, 0, everywhere, everywhere, 0));
}

TEST_F(Pictures, AMosaicIsCutTintedAndStretched) {
    CVidMosaic mosaic(Serve("MAP", RES_MOS, WriteMosaic(Quarters(40, 40))));
    mosaic.SetTintColor(Rgb(100, 100, 100));
    mosaic.Render(10, 10, {20, 20, 90, 90}, everywhere, RENDER_TINT);
    EXPECT_EQ(screen.PaintedBounds(), (CRect{10, 10, 30, 30}));
    EXPECT_EQ(screen.CountPixels(GREY, 1), 400);

    mosaic.Render(0, 0, {0, 0, 40, 40}, {0, 0, 120, 80}, RENDER_SCALED | RENDER_NEAREST);
    EXPECT_TRUE(Shows(screen.ReadScreen(), Quarters(120, 80)));
}

TEST_F(Pictures, BitmapsOfEachDepthGiveTheirPixels) {
    const tagRGBQUAD colors[] = {{255, 0, 0, 7}, {0, 0, 255, 0}};
    const Bytes indices = {1, 0, 0, 0, 0, 1};
    const Image expected = Canvas(3, 2, BLUE).Dot(0, 0, RED).Dot(2, 1, RED);
    for (const uint16_t bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        const CVidBitmap bitmap(Serve(
            "BITMAP", RES_BMP, bits == 24 ? EncodeBmp(expected) : WriteIndexedBmp({3, 2}, indices, colors, bits)));
        EXPECT_EQ(bitmap.GetBitCount(), bits);
        EXPECT_EQ(bitmap.GetPixelValue(2, 1), bits == 24 ? 0 : 1);
        EXPECT_EQ(bitmap.GetPixelValue(2, 0), 0);

        tagRGBQUAD color;
        EXPECT_TRUE(bitmap.GetPixelColor(color, 1, 0));
        EXPECT_FALSE(bitmap.GetPixelColor(color, 3, 0));
        EXPECT_FALSE(bitmap.GetPixelColor(color, 0, -1));
        EXPECT_EQ(color.ToColor(), 0xFF0000u);

        DrawClear();
        bitmap.Render(4, 4, everywhere);
        EXPECT_TRUE(Shows(screen.ReadScreen(), expected, {4, 4}));
    }
}

TEST_F(Pictures, ABitmapWrittenByHandIsReadTopDownAndEnlarged) {
    const Bytes file =
        EncodeFields('B', 'M', 62, 0, 54, 40, 1, -2, uint16_t(1), uint16_t(32), Padding{24}, 0x00FF0000, 0x000000FF);
    const auto bitmap = CResBitmap::FromFile(file);
    ASSERT_TRUE(bitmap);
    bitmap->RenderScaled({0, 0, 20, 40}, everywhere);
    EXPECT_TRUE(IsColor(screen.Pixel(0, 0), RED));
    EXPECT_TRUE(IsColor(screen.Pixel(19, 39), BLUE));
    EXPECT_TRUE(IsColor(screen.Pixel(10, 20), Rgb(120, 0, 135), 3));
}

TEST(Dxt, DecodesBlocksWorkedOutByHand) {
    const auto firstFour = [](const DxtTexels& texels) { return std::vector(texels.begin(), texels.begin() + 4); };
    const uint32_t inOrder = 0b11'10'01'00;
    const uint16_t red = 0xF800, blue = 0x001F;
    using Row = std::vector<uint32_t>;
    EXPECT_EQ(firstFour(DecodeDxt1(ByteReader(EncodeFields(red, blue, inOrder)))),
              (Row{RED, BLUE, Rgb(170, 0, 85), Rgb(85, 0, 170)}));
    EXPECT_EQ(firstFour(DecodeDxt1(ByteReader(EncodeFields(blue, red, inOrder)))),
              (Row{BLUE, RED, Rgb(127, 0, 127), 0}));
    EXPECT_EQ(firstFour(DecodeDxt3(ByteReader(EncodeFields(uint64_t(0xF810), blue, red, inOrder)))),
              (Row{Rgb(0, 0, 255, 0), Rgb(255, 0, 0, 17), Rgb(85, 0, 170, 136), Rgb(170, 0, 85)}));

    const auto alphas = [&](uint64_t first, uint64_t second) {
        const Bytes block = EncodeFields(first | second << 8 | uint64_t(07621) << 16, red, red, 0);
        Row row = firstFour(DecodeDxt5(ByteReader(block)));
        for (uint32_t& texel : row) texel >>= 24;
        return row;
    };
    EXPECT_EQ(alphas(140, 0), (Row{0, 120, 40, 20}));
    EXPECT_EQ(alphas(0, 100), (Row{100, 20, 0, 255}));
}

TEST_F(Pictures, OnlySoManyPagesStayLoadedAndTheIdlestGoes) {
    std::vector<CResPVR*> pages;
    for (size_t i = 0; i <= CResPVR::MAX_LOADED; ++i) {
        const Bytes file = WritePvrz(Image(4, 4, RED), CResPVR::FORMAT_DXT1);
        pages.push_back(dimmGet<CResPVR>(Serve(PageBlock::PageName(uint32_t(i)), RES_PVRZ, file)));
    }
    const int first = pages[0]->GetTexture();
    const int second = pages[1]->GetTexture();
    for (CResPVR* page : pages) {
        pages[0]->Demand();
        page->Demand();
    }
    EXPECT_TRUE(DrawIsTexture(first));
    EXPECT_FALSE(DrawIsTexture(second));
    EXPECT_TRUE(DrawIsTexture(pages[1]->GetTexture()));
}

CResTile TileOf(const CResRef& set, int index) {
    CResTile tile;
    dimmGet<CResTileSet>(set)->SetTile(&tile, index);
    return tile;
}

TEST_F(Tiles, ASecondTileCutsOutOrThinsTheFirst) {
    const Image stencil = Canvas(64, 64, WHITE).Rect({32, 0, 64, 64}, 0);
    const CResRef set = Serve("AR0100", RES_TIS, WriteTileSet({Image(64, 64, Rgb(200, 0, 0)), stencil}));
    const CResTile ground = TileOf(set, 0);
    const CResTile second = TileOf(set, 1);
    const uint32_t solid = Rgb(200, 0, 0), thin = Rgb(150, 50, 50);
    const struct {
        const CResTile* second;
        uint32_t flags, left, right;
    } cases[] = {
        {nullptr, RENDER_TRANSLUCENT_OVERLAYS, solid, solid},
        {nullptr, RENDER_TRANSLUCENT, thin, thin},
        {&second, 0, solid, GREY},
        {&second, RENDER_TRANSLUCENT_OVERLAYS, solid, thin},
    };

    CVidTile tile;
    tile.SetRes(&ground);
    DrawAlphaBlending();
    for (const int texture : {DrawGenTexture(DrawFilter::Linear), DrawGenTileTexture(), CVidTile::SHARED_TEXTURE}) {
        for (const auto& [other, flags, left, right] : cases) {
            screen.Fill(GREY);
            ASSERT_TRUE(tile.ReadyTexture(texture, other, flags, 128));
            tile.RenderTexture(texture, everywhere, 0, 0);
            EXPECT_TRUE(IsColor(screen.Pixel(31, 5), left)) << texture << ' ' << flags;
            EXPECT_TRUE(IsColor(screen.Pixel(32, 5), right)) << texture << ' ' << flags;
        }
    }
}

TEST(TilePages, AreNamedAfterTheSetWithoutItsSecondLetter) {
    const struct {
        const char* tileSet;
        int page;
        const char* expected;
    } cases[] = {{"AR0101", 5, "A010105"}, {"AR0101", 123, "A0101123"}, {"X", 3, "X03"}, {"", 1, ""}};
    for (const auto& [tileSet, page, expected] : cases) {
        EXPECT_EQ(CResTileSet::PageName(tileSet, page), expected) << tileSet << " " << page;
    }
}

TEST_F(Tiles, PageTilesFindTheirPageTakeTheLightAndShowNoSeamWhenZoomed) {
    PageSet pages(CResPVR::FORMAT_DXT1, 128, 7);
    const CResRef set =
        Serve("AR0100", RES_TIS, WritePagedTileSet({Image(64, 64, RED), Image(64, 64, WHITE), {}}, pages));
    Serve("A010007", RES_PVRZ, pages.Write().at(0).bytes);
    const CResTile white = TileOf(set, 1);
    ASSERT_TRUE(white.pPage);
    EXPECT_FALSE(TileOf(set, 2).pPage);
    EXPECT_FALSE(TileOf(set, 3).pPage);

    CVidTile tile;
    tile.SetRes(&white);
    EXPECT_FALSE(tile.ReadyTexture(white.pPage->GetTexture(), 0, 255));
    screen.Fill(BLUE);
    DrawColor(GREY);
    DrawBeginScaled({0, 0, 128, 96}, everywhere);
    tile.RenderTexture(white.pPage->GetTexture(), everywhere, 0, 0);
    tile.RenderTexture(0, {0, 0, 70, 10}, 64, 0);
    EXPECT_EQ(screen.CountPixels(GREY, 1), 128 * 128);
    EXPECT_EQ(screen.CountPixels(0), 12 * 20);
}

}  // namespace
