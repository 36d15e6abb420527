// The game server's request readers: whatever bytes a connection sends, each
// reader ends, and what it accepts is what the protocol allows.
#include <algorithm>
#include <string>
#include <string_view>

#include "server/request.h"
#include "tests/fuzz/fuzz_support.h"

using namespace vserver;

namespace {

// Uses plain ASCII ranges rather than a locale; an empty string passes, because all_of is true on
// an empty range.
bool Alnum(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

}  // namespace

int FuzzServerRequests(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The result is not used: the call only has to end without a crash or a sanitizer report.
    if (!bytes.empty()) KindOf(bytes[0]);

    Credentials login;
    if (ParseLogin(bytes, login)) {
        FuzzCheck(login.name.find('+') == std::string::npos, "a log-in name holds its separator");
        // Name, password and two more bytes must add up to the whole input, so no other byte is
        // dropped.
        FuzzCheck(login.name.size() + login.password.size() + 2 == size, "a log-in lost bytes");
    }
    Registration r;
    if (ParseRegistration(bytes, r)) {
        FuzzCheck((r.name + r.password + r.email).find('+') == std::string::npos, "a registration part holds a +");
        // Likewise with three parts, where the three extra bytes are the only ones not kept.
        FuzzCheck(r.name.size() + r.password.size() + r.email.size() + 3 == size, "a registration lost bytes");
    }
    // Accepted account text must be 1 to MAX_NAME characters, all ASCII letters or digits.
    if (IsAccountText(bytes, MAX_NAME)) FuzzCheck(size >= 1 && size <= MAX_NAME && Alnum(std::string(bytes)),
                                                  "an account text that is not 1 to 20 letters and digits");
    if (IsEmail(bytes)) FuzzCheck(std::count(bytes.begin(), bytes.end(), '@') == 1, "an e-mail without one @");

    const std::string winner = ParseReport(bytes);
    // The name cannot fill the whole report, and it can hold no NUL byte.
    FuzzCheck(winner.size() < REPORT_LENGTH, "a report name longer than the report");
    FuzzCheck(winner.find('\0') == std::string::npos, "a report name with a NUL");

    MatchRequest match;
    const MatchStatus status = ParseMatch(bytes, match);
    if (status == MatchStatus::Complete) {
        FuzzCheck(match.setup.size() == SETUP_LENGTH, "a setup that is not 83 bytes");
        FuzzCheck(std::count(match.setup.begin(), match.setup.end(), '!') == 41, "a setup without its 41 marks");
        FuzzCheck(match.setup.find('\0') == std::string::npos, "a setup with a NUL");
        FuzzCheck(!match.machineId.empty(), "a match request without a machine");
        FuzzCheck(match.guest || (!match.credentials.name.empty() && Alnum(match.credentials.name) &&
                                  Alnum(match.credentials.password)),
                  "a named match request with other than letters and digits");
        // The setup must be the request's last SETUP_LENGTH bytes: for a 100-byte request and a
        // setup length of 83, that is bytes 17 to 99.
        FuzzCheck(bytes.substr(size - SETUP_LENGTH) == match.setup, "the setup is not the request's end");
    }
    // IsMove sees only the first four bytes, and its result is ignored.
    if (size >= 4) IsMove(bytes.substr(0, 4));
    return 0;
}
