// Two of the campaign's planes, under the names by which its rules know them, laid over the crossroads' ground: the
// plane that halves what the spells of the living give (AR0900) and the one whose dwellers may shake a spell off
// (AR1000). The embalming that those planes bend has the engine's name for it too (SPWI103).
#include "generator/art/places.h"
#include "generator/item_icons.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"

namespace {

constexpr uint16_t OPEN_AIR = AreaHeader::TYPE_OUTDOOR | AreaHeader::TYPE_DAY_NIGHT;
constexpr CPoint ARRIVAL{480, 460};
constexpr int16_t FACING_SOUTH = 0;

constexpr const char* PLANES[] = {"ar0900.are", "ar1000.are"};

// Two dice of four more hit points while it lasts, and a better armour class.
constexpr int32_t ROLLED_BONUS = 0;
constexpr uint32_t LINEN = Rgb(220, 210, 180);

}  // namespace

GAME_TOPIC(ovk, Wo5Planes) {
    for (const char* plane : PLANES) {
        AreaContents area;
        area.header.layout = Crossroads().name;
        area.header.type = OPEN_AIR;
        CAreaFileCharacterEntryPoint entrance{
            {}, static_cast<uint16_t>(ARRIVAL.x), static_cast<uint16_t>(ARRIVAL.y), FACING_SOUTH};
        entrance.name = "Arrival";
        area.entrances.push_back(entrance);
        if (const std::optional<Bytes> bytes = area.Write()) {
            sample.AddResource(plane, *bytes);
        } else {
            sample.Fail("%s cannot be written", plane);
        }
    }
    AddWizardSpell(sample,
                   {.spell = "SPWI103",
                    .texts = "wo5.embalming",
                    .opcode = OPCODE_NON_CUMULATIVE_EMBALMING,
                    .param2 = ROLLED_BONUS},
                   Icon().Ellipse({16, 16}, {13, 13}, LINEN).Ellipse({16, 16}, {8, 4}, 0u));
}
