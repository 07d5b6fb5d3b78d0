// The state of the stand-in for the Steam client library, for a test to set up and to look into.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct SteamStandIn {
    struct CloudFile {
        std::string bytes;
        uint64_t timeStamp = 0;
    };
    struct Item {
        std::string title;
        std::string path;
    };

    bool clientRuns = true;
    bool loggedOn = true;
    bool uploadsFail = false;
    bool initialized = false;

    std::set<std::string> achievements;
    std::map<std::string, CloudFile> cloud;
    int32_t quota = 1000;
    uint64_t now = 5'000'000'000;
    // An item's id is its place here, counted from 1.
    std::vector<Item> published;
    std::vector<std::string> subscribed;
};

extern "C" SteamStandIn* GetSteamStandIn();
