// A font under each name that the engine asks for.
#include "writers/fonts.h"

#include "generator/sample.h"

SAMPLE_TOPIC(Fonts) {
    const std::pair<const char*, const char*> fonts[] = {
        {"normal.ttf", "Sans"},        {"tooltip.ttf", "Serif"},     {"toolfont.ttf", "Serif"},
        {"floattxt.ttf", "Sans-Bold"}, {"realms.ttf", "Serif-Bold"}, {"stonesml.ttf", "Serif"},
        {"bookmani.ttf", "Serif"},
    };
    for (const auto& [name, face] : fonts) {
        const Bytes font = ReadDejaVu(face);
        if (font.empty()) return sample.Fail("The font %s cannot be made", name);
        sample.AddResource(name, font);
    }
}
