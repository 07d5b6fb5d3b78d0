// Two keepsakes that say on their pages who may use them: the reeve's seal (CR3SEAL), which no chaotic or evil hand
// may hold, and the widow's ring (CR3RING), which rules/items/item_use.2da gives to one user alone.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/rules/item_file.h"
#include "writers/canvas.h"

namespace {

// The texts are "cr3_seals.NAME" and "cr3_seals.NAME_about".
constexpr std::string_view TOPIC = "cr3_seals";

constexpr uint32_t WAX = Rgb(150, 30, 30);
constexpr uint32_t GOLD = Rgb(220, 180, 60);

}  // namespace

SAMPLE_TOPIC(Cr3Seals) {
    AddItem(sample, TOPIC, "cr3seal", Icon().Ellipse({16, 16}, {11, 11}, WAX).Ellipse({16, 16}, {5, 5}, GOLD),
            {.type = ITEM_AMULET, .notUsableBy = NOT_BY_CHAOTIC | NOT_BY_EVIL, .price = 40, .weight = 1});
    AddItem(sample, TOPIC, "cr3ring",
            Icon().Ellipse({16, 18}, {9, 9}, GOLD).Ellipse({16, 18}, {6, 6}, 0u).Ellipse({16, 9}, {3, 3}, WAX),
            {.type = ITEM_RING, .notUsableBy = NOT_BY_THIEF, .price = 60});
}
