/*
 * Works out where the program reads its data and where the player's own files go. DataFolder uses
 * the executable's folder when HoldsData finds the data there, and otherwise the folder fixed at
 * build time. The player's folders come from the XDG variables, falling back to HOME and then to
 * the account's password entry. UserFilePath only creates folders (through MakeUserFolder) when
 * asked for a path to write to, so reading never leaves folders behind.
 */
#include "platform/program_folder.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/process.h"

CString g_appDir;

#ifndef VELMONAR_INSTALLED_DATA_DIR
// The build may define its own folder; this default applies only when it does not.
#define VELMONAR_INSTALLED_DATA_DIR "/usr/local/share/games/velmonar"
#endif

namespace {

// A folder holds the data when the board model and the first language file
// are there: what every start needs first.
bool HoldsData(const std::string& folder)
{
    // The two checks share one stat buffer, and S_ISDIR reads the second result, so the language
    // file only has to exist, whatever its type.
    struct stat info;
    return !folder.empty() && stat((folder + "/language/1.la").c_str(), &info) == 0 &&
           stat((folder + "/resources").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A lone "/" is kept so that the root stays a path: "/" stays "/", while "/a//" becomes "/a".
std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // Only an absolute HOME counts; an empty or relative one falls through to the password
    // database.
    if (home && home[0] == '/') return WithoutTrailingSlashes(home);
    // No usable HOME: the account's own home folder.
    const passwd* account = getpwuid(getuid());
    if (account && account->pw_dir && account->pw_dir[0] == '/') return WithoutTrailingSlashes(account->pw_dir);
    // Empty means there is no home folder, and every user folder path built on it is empty too.
    return std::string();
}

bool MakePrivateFolder(const std::string& path, bool keepPrivate)
{
    if (path.empty()) return false;
    // Parents first; each one made here is private.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    // A parent that could not be made is ignored; this mkdir and the stat below decide. EEXIST
    // accepts a folder that was already there.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // Only a folder the player owns has its mode tightened: 0755 has 0055 in its 0077 bits, so it
    // becomes 0700.
    if (keepPrivate && (info.st_mode & 0077) != 0 && info.st_uid == getuid()) chmod(path.c_str(), 0700);
    return true;
}

}  // namespace

const char* InstalledDataFolder()
{
    return VELMONAR_INSTALLED_DATA_DIR;
}

std::string ChooseDataFolder(const std::string& executableFolder, const std::string& installedFolder)
{
    return HoldsData(executableFolder) ? executableFolder : installedFolder;
}

std::string DataFolder()
{
    return ChooseDataFolder(GetProgramFolder(), InstalledDataFolder());
}

std::string UserFolderPath(UserFolder kind)
{
    const char* variable = kind == UserFolder::Config ? "XDG_CONFIG_HOME"
                           : kind == UserFolder::Data ? "XDG_DATA_HOME"
                                                      : "XDG_STATE_HOME";
    const char* fallback = kind == UserFolder::Config ? "/.config"
                           : kind == UserFolder::Data ? "/.local/share"
                                                      : "/.local/state";
    const char* value = std::getenv(variable);
    std::string base;
    if (value && value[0] == '/') {
        base = WithoutTrailingSlashes(value);
        // A variable of "/" leaves the base empty, which gives "/velmonar" rather than
        // "//velmonar".
        if (base == "/") base.clear();
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) return std::string();
        // A home of "/" is handled the same way, and HOME=/home/p gives /home/p/.local/state for
        // State.
        base = (home == "/" ? std::string() : home) + fallback;
    }
    return base + "/velmonar";
}

std::string MakeUserFolder(UserFolder kind)
{
    const std::string folder = UserFolderPath(kind);
    // Only the config folder is tightened when it already exists; the data and state folders are
    // left as they are found.
    return MakePrivateFolder(folder, kind == UserFolder::Config) ? folder : std::string();
}

std::string UserFilePath(UserFolder kind, const std::string& name, bool forWriting)
{
    const std::string folder = forWriting ? MakeUserFolder(kind) : UserFolderPath(kind);
    return folder.empty() ? std::string() : folder + name;
}

// The stand-in for the Windows folder is the player's config folder.
UINT GetWindowsDirectoryA(char* buffer, UINT size)
{
    const std::string folder = MakeUserFolder(UserFolder::Config);
    // Returns 0 when the path and its closing NUL do not fit, so a 20-character path needs a size
    // of at least 21.
    if (folder.empty() || !buffer || folder.size() + 1 > size) return 0;
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<UINT>(folder.size());
}
