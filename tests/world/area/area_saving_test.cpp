// Writing an area with its share of the loading bar: nobody in the game asks for it, but the writer keeps its count.
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "support/game/test_objects.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

using AreaSaving = ObjectsTest;

TEST_F(AreaSaving, AnAreaWrittenWithProgressFillsItsWholeShareOfTheBarAndAClientWritesNothing) {
    CProgressBar& bar = g_pTavoshMivrel->m_progressBar;
    PlaceCreature(CAIObjectType::EA_NEUTRAL, {150, 100});
    PlaceCreature(CAIObjectType::EA_NEUTRAL, {250, 100});
    bar.m_nActionProgress = 0;
    EXPECT_TRUE(m_area->MarshalToBytes(false));
    EXPECT_EQ(bar.m_nActionProgress, 0) << "without progress";

    EXPECT_TRUE(m_area->MarshalToBytes(true));
    EXPECT_EQ(bar.m_nActionProgress, CZorGame::PROGRESSBAR_AREA_ADDITIONAL);

    // A client never writes an area, and its bar counts the area as done at once, asked or not.
    OpenSession(false);
    bar.m_nActionProgress = 0;
    EXPECT_FALSE(m_area->MarshalToBytes(false));
    EXPECT_EQ(bar.m_nActionProgress, CZorGame::PROGRESSBAR_AREA_ADDITIONAL);
}

}  // namespace
