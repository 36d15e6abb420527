#include "server/log.h"

#include <cstdio>
#include <cstdlib>

namespace vserver {

namespace {

Level g_level = Level::Info;

}  // namespace

bool ParseLevel(const std::string& text, Level& out)
{
    static const char* const names[] = {"error", "warning", "info", "debug"};
    for (int i = 0; i < 4; ++i)
        if (text == names[i]) {
            out = static_cast<Level>(i);
            return true;
        }
    return false;
}

void SetLogLevel(Level level)
{
    g_level = level;
}

bool Logging(Level level)
{
    return level <= g_level;
}

void Log(Level level, const std::string& line)
{
    if (!Logging(level)) return;
    // The journal reads "<priority>" at the start of a line (3 error, 4 warning, 6 info, 7 debug).
    static const bool journal = std::getenv("JOURNAL_STREAM") != nullptr;
    static const char* const words[] = {"ERROR", "WARN", "INFO", "DEBUG"};
    static const char* const priorities[] = {"<3>", "<4>", "<6>", "<7>"};
    const int i = static_cast<int>(level);
    // Names and requests come from the network: a control byte or NUL in them
    // must not end the line early or forge another one (and its priority).
    std::string shown = line;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    std::printf("%s%s%s\n", journal ? priorities[i] : words[i], journal ? "" : " ", shown.c_str());
    std::fflush(stdout);
}

}  // namespace vserver
