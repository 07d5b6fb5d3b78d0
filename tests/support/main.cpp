#include <gmock/gmock.h>

#include "support/environment.h"

int main(int argc, char** argv) {
    UseHeadlessDevices();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
