// The village's song: a slow waltz in G for flute and harp; the song of a fight, the same players hurried in E
// minor; and the village's night song, the two of them slowed to a lullaby in E minor. install/music/village.mus,
// battle.mus and night.mus put their sections in order. The day's and the fight's are ACM, the day's closing piece
// with its first moments as plain sound ahead of it; the night's are Ogg Vorbis under the names of ACM files, which is
// where the music engine looks.
#include "generator/sample.h"
#include "generator/synthesizer.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

constexpr double BEAT_SECONDS = 0.52;
constexpr double BATTLE_BEAT_SECONDS = 0.3;
constexpr double NIGHT_BEAT_SECONDS = 0.75;
constexpr int BEATS_PER_BAR = 3;

enum Pitch { C3 = 48, D3 = 50, E3 = 52, G2 = 43, A2 = 45, B2 = 47 };
enum Tone { D4 = 62, E4 = 64, FS4 = 66, G4 = 67, A4 = 69, B4 = 71, C5 = 72, D5 = 74, E5 = 76, FS5 = 78, G5 = 79 };

struct Chord {
    Pitch root;
    int third;  // semitones
};

constexpr Chord G{G2, 4}, C{C3, 4}, D{D3, 4}, AM{A2, 3}, BM{B2, 3}, EM{E3, 3};

struct Note {
    Tone tone;
    double beats = 1;
};

struct Bar {
    Chord chord;
    std::vector<Note> melody;
};

struct Section {
    const char* name;
    std::vector<Bar> bars;
};

const Section SECTIONS[] = {
    {"a",
     {{G, {{D4}, {G4}, {A4}}},
      {G, {{B4, 2}, {D5}}},
      {C, {{E5, 1.5}, {D5, 0.5}, {C5}}},
      {G, {{B4, 3}}},
      {AM, {{C5}, {B4}, {A4}}},
      {EM, {{B4, 2}, {G4}}},
      {C, {{E4, 1.5}, {FS4, 0.5}, {G4}}},
      {D, {{A4, 3}}}}},
    {"b",
     {{EM, {{B4}, {E5}, {FS5}}},
      {C, {{G5, 2}, {E5}}},
      {BM, {{FS5, 1.5}, {E5, 0.5}, {D5}}},
      {EM, {{B4, 3}}},
      {C, {{C5}, {D5}, {E5}}},
      {G, {{D5, 2}, {B4}}},
      {AM, {{C5, 1.5}, {B4, 0.5}, {A4}}},
      {D, {{D5, 3}}}}},
    {"c",
     {{G, {{D4}, {G4}, {A4}}},
      {G, {{B4, 2}, {D5}}},
      {C, {{E5, 1.5}, {FS5, 0.5}, {G5}}},
      {G, {{D5, 3}}},
      {C, {{E5}, {D5}, {C5}}},
      {G, {{B4, 2}, {G4}}},
      {D, {{A4, 1.5}, {G4, 0.5}, {FS4}}},
      {G, {{G4, 3}}}}},
    {"z", {{C, {{C5}, {B4}, {A4}}}, {G, {{G4, 3}}}}},
};

const Section BATTLE_SECTIONS[] = {
    {"a",
     {{EM, {{E5}, {B4}, {E5}}},
      {EM, {{G5, 2}, {FS5}}},
      {C, {{E5}, {C5}, {E5}}},
      {D, {{FS5, 3}}},
      {AM, {{E5}, {C5}, {A4}}},
      {BM, {{B4, 2}, {D5}}},
      {C, {{E5, 1.5}, {D5, 0.5}, {C5}}},
      {BM, {{B4, 3}}}}},
    {"z", {{AM, {{A4}, {C5}, {B4}}}, {EM, {{E4, 3}}}}},
};

const Section NIGHT_SECTIONS[] = {
    {"a",
     {{EM, {{E4, 2}, {G4}}},
      {C, {{E4, 3}}},
      {AM, {{C5, 2}, {B4}}},
      {BM, {{FS4, 3}}},
      {EM, {{G4}, {A4}, {B4}}},
      {C, {{E4, 2}, {G4}}},
      {AM, {{A4, 1.5}, {G4, 0.5}, {FS4}}},
      {EM, {{E4, 3}}}}},
    {"b",
     {{C, {{G4, 2}, {A4}}},
      {G, {{B4, 3}}},
      {AM, {{C5}, {B4}, {A4}}},
      {BM, {{B4, 3}}},
      {C, {{E5, 2}, {D5}}},
      {G, {{B4, 2}, {G4}}},
      {AM, {{A4, 2}, {FS4}}},
      {BM, {{FS4, 3}}}}},
    {"z", {{AM, {{C5}, {B4}, {A4}}}, {EM, {{E4, 3}}}}},
};

// Every note ends inside its section, so any section can follow any other without a click.
Recording Perform(const Section& section, double beatSeconds = BEAT_SECONDS) {
    const double barSeconds = BEATS_PER_BAR * beatSeconds;
    constexpr float HARP_PAN = -0.3f, FLUTE_PAN = 0.25f;
    Synthesizer song(2, barSeconds * static_cast<double>(section.bars.size()));

    double barStart = 0;
    for (const Bar& bar : section.bars) {
        const int brokenChord[] = {0, 7, 12, 12 + bar.chord.third, 19, 12 + bar.chord.third};
        for (int i = 0; const int interval : brokenChord) {
            const double offset = i++ * beatSeconds / 2;
            song.Note(HARP, bar.chord.root + interval, barStart + offset, barSeconds - offset + beatSeconds / 2,
                      interval == 0 ? 0.13f : 0.07f, HARP_PAN);
        }
        for (double start = barStart; const Note& note : bar.melody) {
            song.Note(FLUTE, note.tone, start, note.beats * beatSeconds, 0.13f, FLUTE_PAN);
            start += note.beats * beatSeconds;
        }
        barStart += barSeconds;
    }
    return song.Take();
}

// The waltz's closing piece strikes its chord at once, before the decoder's filters have settled: its first moments
// go along as plain sound, which is heard in their place.
Bytes WithPlainStart(const Recording& recording) {
    constexpr size_t PLAIN_SAMPLES = 4096;  // both channels: some 90 milliseconds
    const std::span<const int16_t> samples = recording.samples;
    return WriteDafs(samples.first(std::min(PLAIN_SAMPLES, samples.size())), WriteAcm(recording));
}

}  // namespace

SAMPLE_TOPIC(Music) {
    for (const Section& section : SECTIONS) {
        const Recording recording = Perform(section);
        const bool closing = std::string_view(section.name) == "z";
        sample.AddFile(FormatString("music/village/village%s.acm", section.name),
                       closing ? WithPlainStart(recording) : WriteAcm(recording));
    }
    for (const Section& section : BATTLE_SECTIONS) {
        sample.AddFile(FormatString("music/battle/battle%s.acm", section.name),
                       WriteAcm(Perform(section, BATTLE_BEAT_SECONDS)));
    }
    for (const Section& section : NIGHT_SECTIONS) {
        sample.AddFile(FormatString("music/night/night%s.acm", section.name),
                       WriteOgg(Perform(section, NIGHT_BEAT_SECONDS)));
    }
}
