// The player's own folders for a test, under a folder of the test's own:
// XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_STATE_HOME become base/config,
// base/data and base/state; the program keeps its files in the "velmonar"
// folder of each.
#pragma once

#include <cstdlib>
#include <string>

inline void UsePlayerFolders(const std::string& base)
{
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (base + "/state").c_str(), 1);
}
// konfig.ini and strlp.erg.
inline std::string PlayerConfigFolder(const std::string& base) { return base + "/config/velmonar"; }
// The save folder: 1.sav .. 6.sav.
inline std::string PlayerSaveFolder(const std::string& base) { return base + "/data/velmonar/save"; }
// Temp.txt, the recent-setups list.
inline std::string PlayerStateFolder(const std::string& base) { return base + "/state/velmonar"; }
