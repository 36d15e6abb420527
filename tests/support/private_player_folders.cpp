// Linked into every test program: before any test runs, the player's folders
// (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME) point into a folder of this
// process's own, removed at exit, so that no test reads or writes the folders
// of whoever runs it. A test may point them elsewhere.
#include "tests/support/player_folders.h"
#include "tests/support/temp_folder.h"

namespace {

struct PrivatePlayerFolders {
    TempFolder folder{"velmonar-player"};
    PrivatePlayerFolders()
    {
        if (!folder.Path().empty()) UsePlayerFolders(folder.Path());
    }
};

const PrivatePlayerFolders g_privatePlayerFolders;

}  // namespace
