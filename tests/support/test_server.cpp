/*
 * Runs the chosen server program in a child process whose stdout and stderr feed one pipe. A
 * reader thread splits that output into lines kept under m_mutex, and WaitFor polls them until a
 * prefix reaches a count or the stream ends. For the real server, the constructor makes a
 * temporary folder and database and adds the accounts with the operator command. It then tries
 * random loopback addresses until the launched program logs LISTEN. Kill and Terminate reap the
 * child and join the reader, and the destructor removes the database files and the folder.
 */
#include "test_server.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#ifndef VELMONAR_SOURCE_DIR
#define VELMONAR_SOURCE_DIR "."
#endif
#ifndef VELMONAR_SERVER_PROGRAM
#define VELMONAR_SERVER_PROGRAM "velmonar-server"
#endif

namespace {

// Names starting with a dot are skipped, so "." and ".." never count. The result is -1 when the
// folder cannot be opened.
int CountEntries(const char* folder)
{
    DIR* dir = opendir(folder);
    if (!dir) return -1;
    int count = 0;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    return count - 1;  // the directory stream's own descriptor or nothing
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int OpenDescriptorCount()
{
    return CountEntries("/proc/self/fd");
}

int ThreadCount()
{
    // Adds back the one that CountEntries takes off, so every task entry counts.
    return CountEntries("/proc/self/task") + 1;
}

TestGameServer::TestGameServer(const std::vector<std::string>& switches, ServerProgram program)
{
    m_real = program == ServerProgram::Real;
    // Automatic stays real only when every switch belongs to an --account pair. For example
    // {"--account", "a:b"} stays real, while {"--account", "a:b", "--x"} selects the test peer.
    // The extra ++i steps over the account's value so it is not judged as a switch.
    if (program == ServerProgram::Automatic) {
        m_real = true;
        for (size_t i = 0; i < switches.size(); ++i)
            if (switches[i] == "--account")
                ++i;
            else
                m_real = false;
    }
    if (m_real) {
        char folder[] = "/tmp/velmonar-server-test-XXXXXX";
        if (!mkdtemp(folder)) return;
        m_folder = folder;
        m_database = m_folder + "/accounts.sqlite";
        if (!AddAccounts(switches)) return;
    }
    std::random_device seed;
    std::mt19937 random(seed());
    // Up to ten random addresses are tried: the second octet runs from 2 to 251, the others from 1
    // to 250. The first address whose launch logs LISTEN is kept, and Started() stays false if
    // none does.
    for (int attempt = 0; attempt < 10 && m_address.empty(); ++attempt) {
        const std::string address = "127." + std::to_string(random() % 250 + 2) + "." +
                                    std::to_string(random() % 250 + 1) + "." + std::to_string(random() % 250 + 1);
        if (Launch(address, switches)) m_address = address;
    }
}

bool TestGameServer::AddAccounts(const std::vector<std::string>& switches)
{
    // The i + 1 bound leaves out a trailing --account that has no value after it.
    for (size_t i = 0; i + 1 < switches.size(); ++i) {
        if (switches[i] != "--account") continue;
        const std::string& account = switches[++i];
        const size_t colon = account.find(':');
        // The operator's command; the password goes on its standard input.
        const std::string command = std::string(VELMONAR_SERVER_PROGRAM) + " --hash-memory 8 --database " +
                                    m_database + " accounts add " + account.substr(0, colon) +
                                    " test@example.org >/dev/null";
        FILE* in = popen(command.c_str(), "w");
        if (!in) return false;
        std::fprintf(in, "%s\n", account.substr(colon + 1).c_str());
        // A failed popen or a non-zero exit status stops the constructor before any launch,
        // leaving Started() false.
        if (pclose(in) != 0) return false;
    }
    return true;
}

bool TestGameServer::Restart(const std::vector<std::string>& switches)
{
    if (!m_real || m_address.empty()) return false;
    Terminate();
    const std::string address = m_address;
    // The address is cleared so that Started() is false while relaunching. There are up to twenty
    // tries, 100 ms apart, on the same address.
    m_address.clear();
    for (int attempt = 0; attempt < 20 && m_address.empty(); ++attempt) {
        if (Launch(address, switches)) m_address = address;
        else std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return Started();
}

int TestGameServer::Terminate(int timeoutMs)
{
    // Returns -1 without signalling when no child is running.
    if (m_pid <= 0) return -1;
    kill(m_pid, SIGTERM);
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pid_t done = 0;
    // Polls with WNOHANG every 5 ms. If the child has not ended by the deadline, done is still 0,
    // and the child is then killed.
    while ((done = waitpid(m_pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
        Kill();
        return -1;
    }
    m_pid = -1;
    if (m_reader.joinable()) m_reader.join();
    // An exit status is returned only for a normal exit; an end by signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool TestGameServer::Launch(const std::string& address, const std::vector<std::string>& switches)
{
    int out[2];
    if (pipe(out) != 0) return false;
    std::vector<std::string> argv = {"python3", "-u", std::string(VELMONAR_SOURCE_DIR) + "/tests/online/game_server.py",
                                     "--address", address};
    if (m_real) {
        // Quick hashes and no log-in rate for the tests; their own switches come after.
        argv = {VELMONAR_SERVER_PROGRAM, "--address", address, "--database", m_database, "--log-level", "debug",
                "--hash-memory", "8", "--auth-rate", "100000"};
        // Account pairs are left out here, because they were put into the database beforehand.
        for (size_t i = 0; i < switches.size(); ++i) {
            if (switches[i] == "--account") ++i;
            else argv.push_back(switches[i]);
        }
    } else {
        argv.insert(argv.end(), switches.begin(), switches.end());
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        for (int fd = 3; fd < 1024; ++fd) close(fd);  // no test connection stays open in the server
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // If exec fails, the exit code is 127. No LISTEN then appears, WaitFor stops at the
        // stream's end, and the launch fails.
        _exit(127);
    }
    // The parent closes its write end so that the reader sees end-of-file once the child's copies
    // are closed.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return false;
    }
    {
        // The lines are cleared before the reader starts, so a relaunch's WaitFor cannot match the
        // previous run's LISTEN.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
        m_ended = false;
    }
    m_pid = pid;
    m_reader = std::thread(&TestGameServer::ReadLog, this, out[0]);
    if (WaitFor("LISTEN", 1, std::chrono::seconds(10))) return true;
    Kill();
    return false;
}

void TestGameServer::ReadLog(int fd)
{
    std::string pending;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            // Drops the real server's first word and its space; a line without any space becomes
            // empty.
            if (m_real) {
                const size_t space = line.find(' ');
                line.erase(0, space == std::string::npos ? line.size() : space + 1);
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
            // Text after the last newline waits in pending. A final fragment with no newline is
            // never stored.
            pending.erase(0, end + 1);
        }
    }
    close(fd);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = true;
}

std::vector<std::string> TestGameServer::Lines()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

int TestGameServer::Count(const std::string& prefix)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (const auto& line : m_lines)
        if (line.compare(0, prefix.size(), prefix) == 0) ++count;
    return count;
}

bool TestGameServer::WaitFor(const std::string& prefix, int count, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        // Lines are checked before m_ended, and again after the loop, so lines read just before
        // the end still count.
        if (Count(prefix) >= count) return true;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_ended) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Count(prefix) >= count;
}

void TestGameServer::Kill()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        // The blocking wait reaps the child before m_pid is reset.
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_reader.joinable()) m_reader.join();
}

TestGameServer::~TestGameServer()
{
    Kill();
    if (!m_folder.empty()) {
        // The database and its -wal and -shm companions are unlinked first, because rmdir removes
        // only an empty folder.
        for (const char* end : {"", "-wal", "-shm"}) unlink((m_database + end).c_str());
        rmdir(m_folder.c_str());
    }
}
