// Where the program's files are: the data folder (beside the executable when
// it holds the data, else the installed one) and the player's folders by the
// XDG rules, made private on first write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/process.h"
#include "platform/program_folder.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(DataFolder, IsTheExecutablesFolderWhenItHoldsTheDataElseTheInstalledOne)
{
    const TempFolder temp("velmonar-data");
    const std::string copy = temp.Path() + "/copy", bare = temp.Path() + "/bare";
    fs::create_directories(copy + "/language");
    fs::create_directories(copy + "/resources");
    fs::create_directories(bare);
    WriteFileText(copy + "/language/1.la", "!Russkij\n");
    WriteFileText(bare + "/velmonar", "");

    EXPECT_EQ(ChooseDataFolder(copy, "/usr/share/games/velmonar"), copy);
    EXPECT_EQ(ChooseDataFolder(bare, "/usr/share/games/velmonar"), "/usr/share/games/velmonar");
    // A read-only copy is still the data folder: nothing is written there.
    chmod((copy + "/language").c_str(), 0555);
    chmod(copy.c_str(), 0555);
    EXPECT_EQ(ChooseDataFolder(copy, "/elsewhere"), copy);
    chmod(copy.c_str(), 0755);
    chmod((copy + "/language").c_str(), 0755);

    // The build's program folder holds the data; the tests' folder does not,
    // so a test program is pointed at the installed folder under the prefix.
    EXPECT_EQ(ChooseDataFolder(VELMONAR_PROGRAM_DIR, "/elsewhere"), VELMONAR_PROGRAM_DIR);
    EXPECT_EQ(DataFolder(), InstalledDataFolder());
    const std::string installed = InstalledDataFolder();
    const std::string tail = "/share/games/velmonar";
    ASSERT_GT(installed.size(), tail.size());
    EXPECT_EQ(installed.front(), '/');
    EXPECT_EQ(installed.substr(installed.size() - tail.size()), tail);
}

TEST(PlayerFolders, EachVariableSetUnsetEmptyOrRelative)
{
    const TempFolder temp("velmonar-xdg");
    const std::string base = temp.Path();
    setenv("HOME", (base + "/home").c_str(), 1);
    struct Kind {
        UserFolder folder;
        const char* variable;
        const char* underHome;
    };
    const Kind kinds[] = {{UserFolder::Config, "XDG_CONFIG_HOME", "/home/.config/velmonar"},
                          {UserFolder::Data, "XDG_DATA_HOME", "/home/.local/share/velmonar"},
                          {UserFolder::State, "XDG_STATE_HOME", "/home/.local/state/velmonar"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.variable);
        setenv(k.variable, (base + "/set/").c_str(), 1);
        EXPECT_EQ(UserFolderPath(k.folder), base + "/set/velmonar");
        unsetenv(k.variable);
        EXPECT_EQ(UserFolderPath(k.folder), base + k.underHome);
        setenv(k.variable, "", 1);
        EXPECT_EQ(UserFolderPath(k.folder), base + k.underHome);
        setenv(k.variable, "relative/place", 1);
        EXPECT_EQ(UserFolderPath(k.folder), base + k.underHome);
        EXPECT_EQ(UserFilePath(k.folder, "/konfig.ini"), base + k.underHome + "/konfig.ini");
    }
    // Each kind its own folder.
    setenv("XDG_CONFIG_HOME", (base + "/c").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/d").c_str(), 1);
    setenv("XDG_STATE_HOME", (base + "/s").c_str(), 1);
    EXPECT_EQ(UserFilePath(UserFolder::Config, "/konfig.ini"), base + "/c/velmonar/konfig.ini");
    EXPECT_EQ(UserFilePath(UserFolder::Data, "/save/1.sav"), base + "/d/velmonar/save/1.sav");
    EXPECT_EQ(UserFilePath(UserFolder::State, "/Temp.txt"), base + "/s/velmonar/Temp.txt");
}

TEST(PlayerFolders, AreMadePrivateOnFirstWriteOnly)
{
    const TempFolder temp("velmonar-xdg");
    const std::string base = temp.Path();
    umask(022);
    setenv("XDG_DATA_HOME", (base + "/deep/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (base + "/state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);

    // Reading makes nothing.
    EXPECT_EQ(UserFilePath(UserFolder::Data, "/save"), base + "/deep/data/velmonar/save");
    EXPECT_FALSE(fs::exists(base + "/deep"));
    // Writing makes the folder and its missing parents, private.
    EXPECT_EQ(UserFilePath(UserFolder::Data, "/save", true), base + "/deep/data/velmonar/save");
    EXPECT_EQ(ModeOf(base + "/deep/data/velmonar"), 0700u);
    EXPECT_EQ(ModeOf(base + "/deep"), 0700u);
    EXPECT_EQ(MakeUserFolder(UserFolder::State), base + "/state/velmonar");
    EXPECT_EQ(ModeOf(base + "/state/velmonar"), 0700u);

    // The config folder (it holds the stored log-in) is kept private.
    fs::create_directories(base + "/config/velmonar");
    chmod((base + "/config/velmonar").c_str(), 0755);
    EXPECT_EQ(MakeUserFolder(UserFolder::Config), base + "/config/velmonar");
    EXPECT_EQ(ModeOf(base + "/config/velmonar"), 0700u);

    // A file in the way: nothing to write into, so no path to write.
    WriteFileText(base + "/blocked", "");
    setenv("XDG_STATE_HOME", (base + "/blocked").c_str(), 1);
    EXPECT_EQ(UserFilePath(UserFolder::State, "/Temp.txt", true), "");
}

}  // namespace
