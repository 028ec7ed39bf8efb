#pragma once
// What the executable tells the application at start: the mode and, for the test and balancing
// modes, the level to play and where results go.
#include <string>

struct LaunchOptions {
    int playMode = 0;           // 0 normal play, 1 test play, 2 balancing run
    std::string testLevelText;  // modes 1 and 2: the level text the game scene loads instead of a file
    std::string resultFolder;   // mode 2: folder of the result files
    std::string resultPrefix;   // mode 2: file-name prefix of the result files
    std::string settingsPath;   // the settings file; empty for Settings::defaultPath()
};
