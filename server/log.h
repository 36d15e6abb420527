// One line per event on stdout, with its level; under systemd the level goes
// as the journal's prefix.
#pragma once

#include <string>

namespace vserver {

enum class Level { Error = 0, Warning = 1, Info = 2, Debug = 3 };

bool ParseLevel(const std::string& text, Level& out);
void SetLogLevel(Level level);
bool Logging(Level level);
void Log(Level level, const std::string& line);

}  // namespace vserver
