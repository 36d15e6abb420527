// The game server: one io_context serves every connection. Each connection
// carries one exchange (ping, status, log-in, registration, winner report)
// or one match request, which waits in the queue, is paired and then relays
// the moves of its game.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/account_store.h"

namespace vserver {

struct ServerOptions {
    std::string address = "0.0.0.0";
    unsigned short port = 10002;
    bool openRegistration = true;
    int maxConnections = 20000;
    int maxPerAddress = 100;
    int authPerMinute = 10;                        // log-ins and registrations per address
    double exchangeSeconds = 10;                   // a one-shot exchange, and a close waited for
    double matchSeconds = 2;                       // a match request sent in parts
    double idleGameSeconds = 3600;                 // a paired game with no move
    double keepAliveSeconds = 30;                  // to queued clients; 0: none
    double reportWindowSeconds = 300;              // after a game's end
    double sendGapSeconds = 0.2;                   // between two messages to one client
    std::size_t hashMemoryMiB = 64;
};

class Connection;
struct PairRecord;

class GameServer {
public:
    GameServer(asio::io_context& io, const ServerOptions& options, AccountStore& store);
    ~GameServer();
    // Binds and listens; error says why when it fails.
    bool Listen(std::string& error);
    // The end asked for (SIGTERM): no new connection, paired players get
    // "rrrr", the io_context stops once they are gone (or after a short while).
    void Shutdown();

    int PlayersInGame() const { return m_playersInGame; }

private:
    friend class Connection;
    using Clock = std::chrono::steady_clock;
    enum class Check { Ok, Wrong, Limited };

    void Accept();
    void Register(Connection* c, const std::shared_ptr<Connection>& keep);
    void Unregister(Connection* c);
    bool OverRate(const std::string& address);
    // Checks a name and password (the slow hash away from the io thread),
    // then calls done on the io thread with the verdict and the stored name.
    void CheckCredentials(const std::string& address, const std::string& name, const std::string& password,
                          bool countAlways, std::function<void(Check, const std::string&)> done);
    void RegisterAccount(const std::shared_ptr<Connection>& c, const std::string& request);
    void Report(const std::string& address, const std::string& name);
    void Enqueue(const std::shared_ptr<Connection>& c);
    void Pair(const std::shared_ptr<Connection>& waiting, const std::shared_ptr<Connection>& newcomer);
    void EndPair(PairRecord& record, const std::string& how);
    void PruneRecords();

    asio::io_context& m_io;
    ServerOptions m_options;
    AccountStore& m_store;
    asio::ip::tcp::acceptor m_acceptor;
    asio::steady_timer m_acceptPause;
    asio::steady_timer m_stopTimer;
    asio::thread_pool m_hashers{1};
    bool m_stopping = false;

    std::unordered_map<Connection*, std::weak_ptr<Connection>> m_connections;
    std::map<std::string, int> m_perAddress;
    std::map<std::string, std::deque<Clock::time_point>> m_attempts;
    std::unordered_map<std::string, std::pair<std::string, std::string>> m_checked;  // name -> digest, hash
    std::deque<std::weak_ptr<Connection>> m_queue;
    std::deque<std::shared_ptr<PairRecord>> m_records;
    size_t m_recordsAfterPrune = 0;  // how many were left by the last pruning at a pairing
    int m_playersInGame = 0;
};

}  // namespace vserver
