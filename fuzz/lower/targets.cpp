// The readers of the five lower libraries: archives, text, pictures, sounds, fonts, movies and menus.
#include <filesystem>
#include <optional>

#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/options.h"
#include "fuzz/harness.h"
#include "res/2da.h"
#include "res/archives/bif_archive.h"
#include "res/archives/key_file.h"
#include "res/archives/zip_archive.h"
#include "res/mem_ini.h"
#include "res/packages.h"
#include "res/res_text.h"
#include "res/tlk_table.h"
#include "res/wed.h"
#include "res/working_set.h"
#include "sound/audio_file_access.h"
#include "sound/res_wave.h"
#include "sound/song_table.h"
#include "sound/sound_extension.h"
#include "support/test_menus.h"
#include "ui/menu_source.h"
#include "ui/menu_stack.h"
#include "video/bitmap.h"
#include "video/frame_picture.h"
#include "video/mosaic.h"
#include "video/res_cell.h"
#include "video/res_font.h"
#include "video/res_picture.h"
#include "video/res_pvr.h"
#include "video/res_webm.h"
#include "video/tile.h"
#include "video/truetype.h"
#include "video/vid_font.h"
#include "writers/archive_writer.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/talk_table_writer.h"
#include "writers/webm_writer.h"

namespace {

struct Environment {
    TestMenus menus;
    SteppedClock clock;
    CTlkTable talk;
};
// Made once and never torn down: the process ends with it, after the statics it would need.
Environment* g_environment = nullptr;

// ---- Archives

// Mounted over the sample's archives, to which the installation's "data" folder leads.
void ReadKey(ByteSpan bytes) {
    TestInstallation::Put("install:/enhutd.ffo", bytes);
    dimmInit();
    for (const int type : {RES_ITM, RES_2DA}) {
        for (const CString& name : dimmGetAllOfType(type)) dimmDemand(dimmGetResObject(name, type));
    }
}

void ReadBif(ByteSpan bytes) {
    const std::optional<BifArchive> archive = BifArchive::Open(FileRegion(ResBytes(ToBytes(bytes))));
    if (!archive) return;
    for (uint32_t index = 0; index < 64; ++index) {
        archive->Read(index);
        archive->Read((index + 1) << 14);
    }
}

void ReadZip(ByteSpan bytes) {
    TestInstallation::Put("home:/fuzzed.zip", bytes);
    if (const std::optional<ZipArchive> archive = ZipArchive::Open("home:/fuzzed.zip")) {
        for (const ZipEntry& entry : archive->Entries()) archive->Extract(entry);
    }
}

void ReadPackage(ByteSpan bytes) {
    TestInstallation::Put("home:/dropped", bytes);
    RemovePath("home:/unpacked");
    (void)dimmUnzip("home:/dropped", "home:/unpacked");
}

void ReadSavedResources(ByteSpan bytes) { (void)dimmUncompressResources(bytes); }

// ---- Text

void ReadTalkTable(ByteSpan bytes) {
    CTlkTable& talk = g_environment->talk;
    if (!talk.SetTable(CTlkTable::TABLE_DEFAULT, ResBytes(ToBytes(bytes)))) return;
    for (uint32_t strref = 0; strref < 64; ++strref) talk.FetchText(strref);
}

void ReadPlayersStrings(ByteSpan bytes) { g_environment->talk.m_override.SaveMessageToFiles(bytes); }

void ReadTextTable(ByteSpan bytes) {
    ReadResource<CResText, RES_2DA>(bytes, [](CResText& res) {
        const C2DArray table(res.GetResRef());
        for (int row = 0; row < table.GetHeight(); ++row) {
            for (int column = 0; column < table.GetWidth(); ++column) table.GetAtLong(column, row);
        }
    });
}

void ReadSettings(ByteSpan bytes) {
    ReadResource<CResText, RES_INI>(bytes, [](CResText& res) { CMemINI().Parse(res.GetText()); });
}

void ReadOptionFile(ByteSpan bytes) {
    TestInstallation::Put("home:/Tavosh.lua", bytes);
    LoadOptionFile();
}

void ReadMenus(ByteSpan bytes) {
    // Each file stands alone, as the one an installation has would.
    clearMenus();
    ReadResource<CResText, RES_MENU>(bytes, [](CResText& text) {
        uiLoadMenu(&text);
        for (uiMenu* menu : uiAllMenus()) uiPush(*menu);
        g_environment->menus.Draw();
    });
}

// ---- Pictures

void PaintEveryFrame(CResCell& res) {
    const std::shared_ptr<const Animation>& animation = res.GetAnimation();
    for (size_t sequence = 0; sequence < animation->sequences.size(); ++sequence) {
        for (int i = 0; i < std::min(animation->SequenceLength(sequence), 4); ++i) {
            if (const BamFrame* frame = animation->FindFrame(sequence, i)) FramePicture{animation, frame}.Paint();
        }
    }
}

template <class T>
void Paint(T& picture) {
    picture.Paint();
}

void DrawTiles(CResTileSet& set) {
    CResTile tile;
    for (int i = -1; i <= std::min(set.GetTileCount(), 4); ++i) set.SetTile(&tile, i);
}

void WalkGround(CResWED& wed) {
    for (unsigned layer = 0; layer < 5; ++layer) {
        for (const WedTileData& position : wed.GetTileMap(layer)) wed.GetTiles(layer, position);
    }
    for (const WED_TiledObject_st& door : wed.GetTiledObjects()) {
        for (const uint16_t cell : wed.GetTiledObjectList(door)) wed.GetTileData(0, cell);
        for (const WedPolygon& wall : wed.GetSecondaryPolygons(door)) wed.GetVertices(wall);
        for (const WedPolygon& wall : wed.GetPrimaryPolygons(door)) wed.GetVertices(wall);
    }
}

void PlayMovie(CResWebm& movie) {
    movie.SetTransparent(CResWebm::ALPHA_BLENDED);
    for (int updates = 0; !movie.Complete() && updates < 100; ++updates) {
        movie.Update();
        movie.Render();
        g_environment->clock.Advance(uint32_t(std::max(0, movie.GetFrameWaitTime())));
    }
}

void DrawGlyphs(CResFont& font) {
    for (const char32_t code : U"Agé@ǺЖ\U0001D400一") {
        font.GetFile()->Advance(code, 16);
        font.GetFile()->Rasterize(code, 16);
    }
}

// ---- Sounds

void PlayWave(CResWave& wave) {
    Bytes samples(wave.GetWaveSize());
    wave.CopyWaveData(samples);
}

void ReadSoundSettings(ByteSpan bytes) {
    dimmServiceFromMemory("FUZZED", RES_WFX, bytes);
    CSoundExtensionFile("FUZZED").GetExtension();
}

void ReadMusic(ByteSpan bytes) {
    TestInstallation::Put("install:/music/fuzzed.acm", bytes);
    audioInit([](CString&) { return true; });
    const int file = audioOpen("install:/music/fuzzed.acm", AUDIO_OPEN_BINARY);
    Bytes samples(16000);
    audioRead(file, samples.data(), static_cast<int>(samples.size()));
    audioSeek(file, 100, SEEK_SET);
    audioChannels(file);
    audioFrequency(file);
    audioCloseFile(file);
}

void ReadSongs(ByteSpan bytes) {
    TestInstallation::Put("install:/music/fuzzed.mus", bytes);
    SongTable songs;
    songs.SetPath("install:/music", "acm");
    const CString names[] = {"fuzzed.mus"};
    songs.Load(names);
    for (const Song& song : songs.GetSongs()) {
        for (const SongSection& section : song.sections) songs.GetFilePath(song, section.name);
    }
}

// ---- Seeds that the sample has no file for

std::vector<Bytes> Packages(const CString&) {
    const BifContents bif = {
        "data/a.bif",
        {{"sword", RES_ITM, Bytes(20, 1)}, {"floor", RES_TIS, Bytes(24, 2), 12}, {"axe", RES_ITM, Bytes(9, 3)}}};
    return {WriteZip({{"a/sword.itm", Bytes(300, 1)},
                      {"mod.key", WriteKeyFile({bif})},
                      {bif.path, WriteBif(bif), ZipItem::STORED},
                      {"a/link", ToBytes("a/sword.itm"), ZipItem::LINK}})};
}

std::vector<Bytes> SavedResources(const CString&) {
    dimmServiceFromMemory("ar0100", RES_ARE, Bytes(500, 7));
    dimmServiceFromMemory("inn", RES_STO, "store");
    return {dimmCompressResources()};
}

std::vector<Bytes> PlayersStrings(const CString&) {
    CTlkTable& talk = g_environment->talk;
    talk.m_override.AddUserEntry("a note");
    talk.m_override.AddUserEntry("another");
    return {talk.m_override.StoreFilesInMessage()};
}

std::vector<Bytes> Movies(const CString&) {
    MovieSource movie{.size = {16, 16}, .withAlpha = true};
    for (const uint32_t color : {0xFF0000FFu, 0x8000FF00u, 0xFFFF0000u}) movie.pictures.emplace_back(16 * 16, color);
    movie.samples.assign(22050 / 5, 1000);
    return {WriteWebm(movie)};
}

std::vector<Bytes> PaperDolls(const CString&) {
    return {WritePlt(Canvas(16, 16, 0xFF00FF00).Rect({4, 4, 12, 12}, 0xFF0000FF))};
}

constexpr char KEY_FILE[] = "enhutd.ffo";
constexpr char ARCHIVES[] = "data/*.bif";
constexpr char TALK_TABLES[] = "lang/*/*.tlk";
constexpr char OPTION_FILES[] = "first_start/*.lua";
constexpr char MUSIC[] = "music/*/*.acm";
constexpr char SONGS[] = "music/*.mus";

constexpr FuzzTarget TARGETS[] = {
    {"key", Files<KEY_FILE>, ReadKey},
    {"bif", Files<ARCHIVES>, ReadBif},
    {"zip", Packages, ReadZip},
    {"package", Packages, ReadPackage},
    {"saved_resources", SavedResources, ReadSavedResources},
    {"talk", Files<TALK_TABLES>, ReadTalkTable},
    {"players_strings", PlayersStrings, ReadPlayersStrings},
    {"2da", Resources<RES_2DA>, ReadTextTable},
    {"ini", Resources<RES_INI>, ReadSettings},
    {"options", Files<OPTION_FILES>, ReadOptionFile},
    {"menu", Resources<RES_MENU>, ReadMenus},
    {"bam", Resources<RES_BAM>, [](ByteSpan bytes) { ReadResource<CResCell>(bytes, PaintEveryFrame); }},
    {"plt", PaperDolls, [](ByteSpan bytes) { ReadResource<CResPLT>(bytes, PaintEveryFrame); }},
    {"mos", Resources<RES_MOS>, [](ByteSpan bytes) { ReadResource<CResMosaic>(bytes, Paint<CResMosaic>); }},
    {"bmp", Resources<RES_BMP>, [](ByteSpan bytes) { ReadResource<CResBitmap>(bytes, Paint<CResBitmap>); }},
    {"png", Resources<RES_PNG>, [](ByteSpan bytes) { ReadResource<CResPNG>(bytes, Paint<CResPNG>); }},
    {"pvrz", Resources<RES_PVRZ>, [](ByteSpan bytes) { ReadResource<CResPVR>(bytes, Paint<CResPVR>); }},
    {"tis", Resources<RES_TIS>, [](ByteSpan bytes) { ReadResource<CResTileSet>(bytes, DrawTiles); }},
    {"wed", Resources<RES_WED>, [](ByteSpan bytes) { ReadResource<CResWED>(bytes, WalkGround); }},
    {"webm", Movies, [](ByteSpan bytes) { ReadResource<CResWebm>(bytes, PlayMovie); }},
    {"ttf", Resources<RES_TTF>, [](ByteSpan bytes) { ReadResource<CResFont>(bytes, DrawGlyphs); }},
    {"wav", Resources<RES_WAV>, [](ByteSpan bytes) { ReadResource<CResWave>(bytes, PlayWave); }},
    {"wfx", Resources<RES_WFX>, ReadSoundSettings},
    {"acm", Files<MUSIC>, ReadMusic},
    {"mus", Files<SONGS>, ReadSongs},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets() { return TARGETS; }

void PrepareFuzzing(const CString& sample) {
    g_environment = new Environment;
    const std::filesystem::path data = (g_environment->menus.game.InstallFolder() + "/data").c_str();
    for (const auto& archive : std::filesystem::directory_iterator((sample + "/data").c_str())) {
        if (!exists(data / archive.path().filename())) create_symlink(archive.path(), data / archive.path().filename());
    }
}
