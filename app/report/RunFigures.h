#pragma once

namespace platform {
class Scene;
}

namespace app {

// The island's figures at one moment, read from the scene: what the run report and the pace log show.
struct RunFigures {
    float money = 0;
    int level = 0;
    int tilesUnlocked = 0;
    int stationsUnlocked = 0;   // merging stations open to play
    bool islandBought = false;  // every tile and every station open
    int followers = 0;          // caught creatures following the player
    int caughtTotal = 0;
    int merges = 0;
    int sales = 0;
    int upgradeLevels = 0;  // the upgrades' levels added up
    int tutorialStep = -1;  // the tutorial's current action, past the last once it is done
    bool tutorialRunning = false;
    bool tutorialPresent = false;

    static RunFigures Read(const platform::Scene& scene);
};

}  // namespace app
