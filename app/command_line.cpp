/*
 * Handles the only options the game takes, before any window exists. --help or -h prints usage
 * with the folders the game reads and writes. --version or -V prints the build version and the
 * game version. Anything else is reported on err with exit status 2.
 */
#include "app/command_line.h"

#include <cstdio>
#include <string>

#include "online/web.h"
#include "platform/program_folder.h"

#ifndef VELMONAR_VERSION
// A build that defines no version prints "0".
#define VELMONAR_VERSION "0"
#endif

namespace {

std::string OrUnknown(const std::string& folder)
{
    // An empty folder path is printed as a placeholder, so no line starts with a bare
    // "/konfig.ini".
    return folder.empty() ? "(no home folder)" : folder;
}

void PrintUsage(std::ostream& out)
{
    const std::string config = OrUnknown(UserFolderPath(UserFolder::Config));
    out << "Usage: velmonar [--help | --version]\n"
           "\n"
           "Velmonar, a 3D board game of hidden ranked pieces on a 10 x 10 board,\n"
           "against the computer or another player online. The game takes no other\n"
           "options: start it and everything is set in its menus.\n"
           "\n"
           "Files:\n"
           "  game data (read only)   "
        << DataFolder() << "\n"
        << "  options                 " << config << "/konfig.ini\n"
        << "  stored log-in           " << config << "/strlp.erg\n"
        << "  saved games             " << OrUnknown(UserFolderPath(UserFolder::Data)) << "/save/1.sav .. 6.sav\n"
        << "  recent setups           " << OrUnknown(UserFolderPath(UserFolder::State)) << "/Temp.txt\n"
        << "\n"
           "Environment:\n"
           "  VELMONAR_WEB_BASE       http(s)://host[:port], the web site the game reads\n"
           "                          its version, server address and news from\n";
}

}  // namespace

int HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    if (argc <= 1) return -1;
    const std::string option = argv[1];
    if (argc == 2 && (option == "--help" || option == "-h")) {
        PrintUsage(out);
        return 0;
    }
    if (argc == 2 && (option == "--version" || option == "-V")) {
        char game[8];
        // Prints the last three digits, zero-padded: 7 prints "007" and 1234 prints "234".
        std::snprintf(game, sizeof game, "%03d", PROGRAM_VERSION % 1000);
        out << "velmonar " << VELMONAR_VERSION << " (game version " << game << ")\n";
        return 0;
    }
    // A known option reaching here means argc is at least 3, since the argc == 2 cases have
    // already returned. So argv[2] exists and is the one reported: "--help x" reports 'x'.
    const std::string wrong = (option == "--help" || option == "-h" || option == "--version" || option == "-V")
                                  ? std::string(argv[2])
                                  : option;
    err << "velmonar: unknown option '" << wrong << "'\n"
        << "Try 'velmonar --help' for more information.\n";
    return 2;
}
