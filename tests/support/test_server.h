// Runs a game server on a free loopback address (127.x.y.z, port 10002) and
// collects its event log: the real one (velmonar-server, with a database of
// its own) or the Python test peer (tests/online/game_server.py) for its
// hostile switches. Log lines read alike from both: the real server's level
// word is left out.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class ServerProgram {
    Automatic,  // the real server, unless a switch other than --account asks for the test peer
    Real,       // velmonar-server
    TestPeer,   // tests/online/game_server.py
};

class TestGameServer {
public:
    // Starts the server with extra switches; retries on another address when
    // the chosen one is busy. Started() tells whether it listens. Each
    // "--account NAME:PASSWORD" is an account (the real server gets it
    // added to its database before it starts).
    explicit TestGameServer(const std::vector<std::string>& switches = {},
                            ServerProgram program = ServerProgram::Automatic);
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    bool Started() const { return !m_address.empty(); }
    const std::string& Address() const { return m_address; }

    // The log lines so far.
    std::vector<std::string> Lines();
    // Waits until a line starting with prefix has appeared count times.
    bool WaitFor(const std::string& prefix, int count = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
    int Count(const std::string& prefix);

    // Ends the server at once (SIGKILL), as a crash would.
    void Kill();
    // Real server: SIGTERM and its exit status (-1 when it did not end
    // within timeoutMs, then it is killed).
    int Terminate(int timeoutMs = 5000);
    // Real server: starts it again on the same address and database, with
    // the switches given now (the log starts anew).
    bool Restart(const std::vector<std::string>& switches = {});
    bool Real() const { return m_real; }
    const std::string& Database() const { return m_database; }

private:
    bool Launch(const std::string& address, const std::vector<std::string>& switches);
    bool AddAccounts(const std::vector<std::string>& switches);
    void ReadLog(int fd);

    bool m_real = false;
    std::string m_folder, m_database;
    std::string m_address;
    int m_pid = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    bool m_ended = false;
};

// Polls done every 5 ms until it holds; false when ms passed first.
bool WaitUntil(const std::function<bool()>& done, int ms = 8000);

// Counts this process's open file descriptors.
int OpenDescriptorCount();
// Counts this process's threads.
int ThreadCount();
