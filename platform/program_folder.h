// Where the program's files are: its data (read-only) and the player's own
// files, each in the player's folders by the XDG rules.
#pragma once

#include <string>

#include "platform/strings.h"

// The data folder (models, pictures, sounds, font, language and help files,
// ready-made setups, dialog pictures): forward slashes, no trailing slash;
// every data path is g_appDir followed by a name that begins with "/". Set
// once by the start-up. Nothing is written there.
extern CString g_appDir;

// The data folder of this run: the executable's own folder when it holds the
// data (a build or a copied program folder), else the installed data folder.
std::string DataFolder();
// The rule itself: executableFolder when it holds the data, else installedFolder.
std::string ChooseDataFolder(const std::string& executableFolder, const std::string& installedFolder);
// The data folder of an installed copy, fixed when the program is built.
const char* InstalledDataFolder();

// The three kinds of files the player owns.
enum class UserFolder {
    Config,  // options and the stored log-in: $XDG_CONFIG_HOME/velmonar
    Data,    // saved games: $XDG_DATA_HOME/velmonar
    State,   // the recent-setups list: $XDG_STATE_HOME/velmonar
};

// The folder's path (no trailing slash), "" when there is no home folder to
// put it in. A variable that is unset, empty or not an absolute path is
// ignored and the default under the home folder used.
std::string UserFolderPath(UserFolder kind);
// The folder made (with any missing parents) when it is not there; folders
// made here are private (0700), and the config folder is kept private. The
// path, or "" when it cannot be made.
std::string MakeUserFolder(UserFolder kind);
// The folder followed by name (which begins with "/"), "" when there is no
// folder: the reader then finds nothing. forWriting makes the folder first
// ("" when it cannot be made).
std::string UserFilePath(UserFolder kind, const std::string& name, bool forWriting = false);
