// The game's command line: it takes no options but --help and --version.
#pragma once

#include <ostream>

// -1 when the game is to start; otherwise what was asked has been printed
// (usage and version on out, a wrong option on err) and this is the exit
// status: 0, or 2 for anything the game does not take.
int HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
