// A voice that a member can be given on the record's voice panel: a set of lines that share a name and differ in the
// last letter, each a few gruff notes.
#include <string>

#include "generator/sample.h"
#include "generator/synthesizer.h"

SAMPLE_TOPIC(Voices) {
    constexpr std::string_view SET = "gruff";
    constexpr int PITCHES[] = {43, 47, 41, 45, 38};
    for (char letter = 'a'; const int pitch : PITCHES) {
        Synthesizer line{1, 0.4};
        line.Note(WOOD, pitch, 0, 0.18, 0.35f).Note(WOOD, pitch - 5, 0.16, 0.22, 0.3f).Noise(0, 0.3, 0.05f, 0.3f);
        sample.AddResource(std::string(SET) + letter++ + ".wav", WriteWav(line.Take()));
    }
}
