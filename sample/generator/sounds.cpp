// The sample's sounds, in all three kinds of file.
#include "generator/sample.h"
#include "generator/synthesizer.h"
#include "sound/sound_extension.h"

namespace {

Synthesizer Mono(double seconds) { return {1, seconds}; }

// The engine asks for these by name.
void AddInterfaceSounds(Sample& sample) {
    const auto add = [&](std::string_view name, const Synthesizer& sound) {
        sample.AddResource(name, WriteWav(sound.Take()));
    };
    add("gam_09.wav", Mono(0.08).Note(WOOD, 79, 0, 0.08, 0.3f));                                   // a button
    add("gam_04.wav", Mono(0.16).Note(WOOD, 72, 0, 0.08, 0.3f).Note(WOOD, 65, 0.07, 0.09, 0.3f));  // a window closes
    add("gam_05.wav", Mono(0.3).Noise(0, 0.18, 0.1f, 0.5f).Noise(0.15, 0.15, 0.14f, 0.3f));        // a page turns
    add("paper.wav", Mono(0.15).Noise(0, 0.15, 0.06f, 0.6f));                                      // a tooltip
}

void AddWorldSounds(Sample& sample) {
    const auto add = [&](std::string_view name, const Synthesizer& sound) {
        sample.AddResource(name, WriteWavc(sound.Take()));
    };
    add("step.wav", Mono(0.14).Noise(0, 0.1, 0.15f, 0.15f).Note(WOOD, 40, 0.01, 0.12, 0.2f));
    add("swing.wav", Mono(0.25).Noise(0, 0.25, 0.3f, 0.2f));
    add("hit.wav", Mono(0.2).Note(WOOD, 45, 0.005, 0.19, 0.4f).Noise(0, 0.05, 0.3f, 0.6f));
    add("door.wav", Mono(0.6).Noise(0, 0.4, 0.1f, 0.05f).Note(WOOD, 38, 0.38, 0.2, 0.4f));

    Synthesizer spell = Mono(1.2);
    for (double start = 0.005; const int pitch : {74, 78, 81, 86, 90}) {
        spell.Note(BELL, pitch, std::exchange(start, start + 0.08), 0.8, 0.18f);
    }
    add("spell.wav", spell);

    sample.AddResource("step.wfx", WriteWfx({.range = 400, .flags = SoundExtension::USE_RANGE}));
}

// Both can be looped.
void AddAmbientSounds(Sample& sample) {
    sample.AddResource("wind.wav", WriteOgg(Mono(6).Noise(0, 4, 0.1f, 0.02f).Noise(2.5, 3.5, 0.08f, 0.04f).Take()));

    Synthesizer drips = Mono(4);
    drips.Note(BELL, 91, 0.3, 0.5, 0.1f).Note(BELL, 86, 1.7, 0.5, 0.08f).Note(BELL, 93, 2.4, 0.5, 0.05f);
    sample.AddResource("drips.wav", WriteOgg(drips.Take()));
}

}  // namespace

SAMPLE_TOPIC(Sounds) {
    AddInterfaceSounds(sample);
    AddWorldSounds(sample);
    AddAmbientSounds(sample);
}
