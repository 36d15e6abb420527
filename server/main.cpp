// velmonar-server: the game server of Velmonar's online play.
//
//   velmonar-server [options]
//   velmonar-server [--database PATH] accounts list|remove NAME|reset-password NAME
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <asio.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "server/game_server.h"
#include "server/log.h"
#include "server/passwords.h"
#include "server/request.h"
#include "server/sqlite_store.h"

#ifndef VELMONAR_VERSION
// The build may define the version text; without it --version prints this word.
#define VELMONAR_VERSION "unknown"
#endif

using namespace vserver;

namespace {

// Printed on standard output by --help, after which main exits with 0.
const char* const USAGE =
    "Usage: velmonar-server [OPTION]...\n"
    "       velmonar-server [--database PATH] accounts list | add NAME EMAIL | remove NAME |\n"
    "                                               reset-password NAME\n"
    "The game server of Velmonar's online play.\n"
    "\n"
    "  --address ADDRESS          listen on this address (default 0.0.0.0)\n"
    "  --port PORT                TCP port (default 10002)\n"
    "  --database PATH            the accounts database (default $STATE_DIRECTORY/accounts.sqlite\n"
    "                             under systemd, else $XDG_STATE_HOME/velmonar-server/accounts.sqlite)\n"
    "  --open-registration on|off new accounts from the game (default on)\n"
    "  --max-connections N        connections at once (default 20000)\n"
    "  --max-per-address N        connections at once from one address (default 100)\n"
    "  --auth-rate N              log-ins and registrations a minute from one address (default 10)\n"
    "  --exchange-timeout S       seconds for a one-shot exchange (default 10)\n"
    "  --match-timeout S          seconds for a match request to arrive whole (default 2)\n"
    "  --idle-game-timeout S      seconds a paired game may go without a move (default 3600)\n"
    "  --keep-alive S             seconds between keep-alives to queued players, 0 none (default 30)\n"
    "  --report-window S          seconds after a game's end its winner is accepted (default 300)\n"
    "  --hash-memory MIB          memory of one password hash (default 64)\n"
    "  --log-level LEVEL          error, warning, info or debug (default info)\n"
    "  --help                     this text\n"
    "  --version                  the version\n";

// Chooses the default database path and creates its folders with mode 0700. Under systemd
// STATE_DIRECTORY is used as given. Otherwise the base is XDG_STATE_HOME, else HOME/.local/state,
// or ./.local/state when HOME is unset, with the server's own folder appended.
std::string DefaultDatabase()
{
    std::string folder;
    if (const char* state = std::getenv("STATE_DIRECTORY"); state && *state) {
        folder = state;
        // Example: STATE_DIRECTORY=/var/lib/a:/var/lib/b gives /var/lib/a.
        const auto colon = folder.find(':');  // several folders: the first
        if (colon != std::string::npos) folder.resize(colon);
    } else {
        if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) {
            folder = xdg;
        } else {
            const char* home = std::getenv("HOME");
            folder = std::string(home ? home : ".") + "/.local/state";
        }
        folder += "/velmonar-server";
    }
    // Every missing folder on the way (a new user has no ~/.local yet), private.
    for (std::size_t slash = 1; slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0700);
    // The loop only makes the prefixes ending before each slash, so this call makes the last
    // folder itself. Errors are ignored: an existing folder is fine, and a missing one makes the
    // later database open fail.
    mkdir(folder.c_str(), 0700);
    return folder + "/accounts.sqlite";
}

// Accepts the text only if strtod consumed all of it and the value lies in [min, max]. An empty
// string, trailing text such as "10s", or NaN (which fails both comparisons) is refused, while
// "1e3" is read as 1000. Callers wanting integers truncate, so "--port 80.9" gives 80.
bool Number(const std::string& text, double min, double max, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && out >= min && out <= max;
}

// Reports a usage or setup error on stderr and gives exit status 2, which main and Accounts return
// directly; a failure to listen returns 1 instead.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "velmonar-server: %s\n", message.c_str());
    return 2;
}

// Formats a stored registration time as UTC text for the accounts list, or "?" when it cannot.
std::string Time(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    char text[32];
    // A damaged row's time may lie outside what the calendar can show.
    if (!gmtime_r(&t, &parts) || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts) == 0) return "?";
    return text;
}

// A password from standard input (one line), prompted for on a terminal.
bool ReadPassword(const std::string& name, std::string& password)
{
    // The prompt goes to stderr and only to a terminal, so a piped password prints nothing extra.
    if (isatty(0)) std::fprintf(stderr, "Password for %s (letters and digits, up to 20): ", name.c_str());
    std::getline(std::cin, password);
    // A line ending in CRLF would otherwise keep the carriage return, which IsAccountText refuses.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    // At end of input the password stays empty and fails the 1-to-MAX_PASSWORD check.
    return IsAccountText(password, MAX_PASSWORD);
}

// Runs one accounts subcommand against the store and returns the exit status: 0 on success, or 2
// from Fail on bad arguments or a failed change. words[0] is "accounts". Each subcommand needs an
// exact word count, so "accounts list extra" falls through to the usage message.
int Accounts(AccountStore& store, const std::vector<std::string>& words, std::size_t hashMemory)
{
    const std::string command = words.size() > 1 ? words[1] : "";
    if (command == "list" && words.size() == 2) {
        for (const auto& a : store.List())
            std::printf("%-20s %6lld  %s  %s\n", a.name.c_str(), static_cast<long long>(a.wins),
                        Time(a.registered).c_str(), a.email.c_str());
        return 0;
    }
    if (command == "add" && words.size() == 4) {
        if (!IsAccountText(words[2], MAX_NAME)) return Fail("a name is 1 to 20 letters A-Z, a-z and digits");
        if (!IsEmail(words[3])) return Fail("not an e-mail address: " + words[3]);
        std::string password;
        if (!ReadPassword(words[2], password)) return Fail("a password is 1 to 20 letters A-Z, a-z and digits");
        // registered is kept as whole seconds since the Unix epoch, the value Time later formats.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        const std::string hash = HashPassword(password, hashMemory);
        // An empty hash means libsodium could not hash, for example for lack of memory, and it is
        // treated like a failed insert.
        const AddResult result =
            hash.empty() ? AddResult::Failed : store.Add(Account{words[2], hash, words[3], 0, seconds.count()});
        // The name is matched without case, so "Alice" is taken when "alice" exists.
        if (result == AddResult::Taken) return Fail("the name " + words[2] + " is taken");
        if (result != AddResult::Added) return Fail("the account was not added");
        std::printf("added %s\n", words[2].c_str());
        return 0;
    }
    if (command == "remove" && words.size() == 3) {
        if (!store.Remove(words[2])) return Fail("no account " + words[2]);
        std::printf("removed %s\n", words[2].c_str());
        return 0;
    }
    if (command == "reset-password" && words.size() == 3) {
        // Checked first, so an unknown name fails before the password prompt.
        if (!store.Find(words[2])) return Fail("no account " + words[2]);
        std::string password;
        if (!ReadPassword(words[2], password)) return Fail("a password is 1 to 20 letters A-Z, a-z and digits");
        const std::string hash = HashPassword(password, hashMemory);
        if (hash.empty() || !store.SetPasswordHash(words[2], hash)) return Fail("the password was not changed");
        std::printf("new password set for %s\n", words[2].c_str());
        return 0;
    }
    // Reached by any other command or word count.
    return Fail("accounts list | add NAME EMAIL | remove NAME | reset-password NAME");
}

}  // namespace

int main(int argc, char** argv)
{
    // A peer that closes its socket would otherwise end the process with SIGPIPE on the next
    // write; with the signal ignored, the write just returns an error.
    std::signal(SIGPIPE, SIG_IGN);
    ServerOptions options;
    std::string database;
    Level level = Level::Info;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("velmonar-server %s\n", VELMONAR_VERSION);
            return 0;
        }
        // Anything not starting with "--" is a command word, collected in order for the accounts
        // command.
        if (arg.rfind("--", 0) != 0) {
            words.push_back(arg);
            continue;
        }
        // Every other option takes the next argument as its value, even one starting with "--":
        // "--database --help" names a database called --help.
        if (i + 1 >= argc) return Fail(arg + " needs a value (see --help)");
        const std::string value = argv[++i];
        double n = 0;
        const auto bad = [&] { return Fail("bad value for " + arg + ": " + value); };
        if (arg == "--address") {
            options.address = value;
        } else if (arg == "--port") {
            if (!Number(value, 1, 65535, n)) return bad();
            // Number has already bounded the value to 1..65535, so the cast cannot wrap.
            options.port = static_cast<unsigned short>(n);
        } else if (arg == "--database") {
            database = value;
        } else if (arg == "--open-registration") {
            if (value != "on" && value != "off") return bad();
            options.openRegistration = value == "on";
        } else if (arg == "--max-connections") {
            if (!Number(value, 1, 1e7, n)) return bad();
            options.maxConnections = static_cast<int>(n);
        } else if (arg == "--max-per-address") {
            if (!Number(value, 1, 1e7, n)) return bad();
            options.maxPerAddress = static_cast<int>(n);
        } else if (arg == "--auth-rate") {
            // Of the counts, only --auth-rate accepts 0.
            if (!Number(value, 0, 1e7, n)) return bad();
            options.authPerMinute = static_cast<int>(n);
        } else if (arg == "--exchange-timeout") {
            // Timeouts are kept as fractional seconds, the smallest accepted being 0.05.
            if (!Number(value, 0.05, 3600, options.exchangeSeconds)) return bad();
        } else if (arg == "--match-timeout") {
            if (!Number(value, 0.05, 3600, options.matchSeconds)) return bad();
        } else if (arg == "--idle-game-timeout") {
            // 86400 * 7 is one week in seconds.
            if (!Number(value, 0.05, 86400 * 7, options.idleGameSeconds)) return bad();
        } else if (arg == "--keep-alive") {
            if (!Number(value, 0, 86400, options.keepAliveSeconds)) return bad();
        } else if (arg == "--report-window") {
            if (!Number(value, 0, 86400, options.reportWindowSeconds)) return bad();
        } else if (arg == "--hash-memory") {
            if (!Number(value, 1, 4096, n)) return bad();
            // The value is in MiB; HashPassword shifts it left by 20 bits, so 64 becomes 67108864
            // bytes.
            options.hashMemoryMiB = static_cast<std::size_t>(n);
        } else if (arg == "--log-level") {
            if (!ParseLevel(value, level)) return bad();
        } else {
            return Fail("unknown option " + arg + " (see --help)");
        }
    }
    // Set before anything is logged, so the chosen level applies from the first line.
    SetLogLevel(level);
    // libsodium must start before any hash, including those made by the accounts commands.
    if (!StartPasswordHashing()) return Fail("libsodium did not start");
    if (database.empty()) database = DefaultDatabase();
    std::string error;
    // Opened, and created when missing, even for accounts commands, which work on the same file,
    // possibly while a server runs.
    auto store = SqliteStore::Open(database, error);
    if (!store) return Fail("cannot open the database " + database + ": " + error);

    // A command runs and exits here, before the file limit is checked or any socket is opened.
    if (!words.empty()) {
        if (words[0] != "accounts") return Fail("unknown command " + words[0] + " (see --help)");
        return Accounts(*store, words, options.hashMemoryMiB);
    }

    // Each connection takes a descriptor; a few more are the server's own.
    rlimit files{};
    // Lowered only when the soft limit is finite and cannot hold every connection plus 32
    // descriptors for the server itself. Example: a soft limit of 1024 with the default 20000
    // gives 992 connections.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(options.maxConnections) + 32 > files.rlim_cur) {
        // A limit of 64 or less would leave 32 or fewer connections, so 32 is used as a floor.
        const int fit = files.rlim_cur > 64 ? static_cast<int>(files.rlim_cur) - 32 : 32;
        Log(Level::Warning, "LIMIT the file limit " + std::to_string(files.rlim_cur) + " holds " +
                                std::to_string(fit) + " connections, not " + std::to_string(options.maxConnections));
        options.maxConnections = fit;
    }

    // The concurrency hint 1 matches io.run being called on this thread only.
    asio::io_context io(1);
    GameServer server(io, options, *store);
    if (!server.Listen(error)) {
        Log(Level::Error, "LISTEN failed: " + error);
        return 1;
    }
    Log(Level::Info, "DATABASE " + database);
    asio::signal_set signals(io, SIGTERM, SIGINT);
    // The handler runs on the io thread like the rest of the server; when the wait is cancelled
    // (error code set) it does nothing.
    signals.async_wait([&](const asio::error_code& e, int) {
        if (!e) server.Shutdown();
    });
    // Blocks until the context runs out of work; only then is the final line logged.
    io.run();
    Log(Level::Info, "STOPPED");
    return 0;
}
