/*
 * Fills in Windows-style process, file and shell calls with POSIX ones: a millisecond tick count,
 * sleeping, the program's folder and command line, the host name, a volume serial derived from the
 * machine id, and starting programs or URLs. ShellExecuteA starts each program through
 * SpawnDetached, which forks twice so the program runs detached and sends back a failed exec's
 * errno through a close-on-exec pipe. That errno is then turned into a Windows-style result code.
 * The exit status is one atomic value shared by SetExitStatus and ExitStatus.
 */
#include "platform/process.h"

#include <atomic>
#include <chrono>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

DWORD GetTickCount()
{
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Milliseconds of a monotonic clock, cut to the width of DWORD. The value therefore wraps like
    // a tick count, and only differences between readings are meaningful.
    return static_cast<DWORD>(static_cast<unsigned long long>(ms));
}

void ReturnFreeMemory()
{
#ifdef __GLIBC__
    // Returns freed heap to the system where glibc offers it; elsewhere it does nothing.
    malloc_trim(0);
#endif
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>


namespace {

std::string ExecutablePath()
{
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink adds no terminator, so its returned length bounds the string. A failure gives an
    // empty path.
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return std::string();
    return std::string(buffer.data(), static_cast<size_t>(n));
}

bool LooksLikeUrl(const std::string& file)
{
    return file.rfind("http://", 0) == 0 || file.rfind("https://", 0) == 0 ||
           file.rfind("mailto:", 0) == 0 || file.find("://") != std::string::npos;
}

// Starts argv detached (own session, no inherited descriptors beyond 0-2) and
// reports the exec result: 0, or the errno that stopped it.
int SpawnDetached(const std::vector<std::string>& argv, const std::string& directory, bool searchPath)
{
    int report[2];
    // Close-on-exec means a successful exec closes the write end, so the parent reads end of file
    // and reports 0.
    if (pipe2(report, O_CLOEXEC) != 0) return EAGAIN;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return EAGAIN;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        setsid();
        // The started program gets the default signal handling back (the game
        // ignores SIGPIPE; ignored signals would stay ignored across exec).
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // The first child exits at once. The parent waits only for that child, and the grandchild
        // goes on to run the program.
        if (fork() != 0) _exit(0);  // the grandchild is adopted by init: no zombie
        // A failed chdir is reported through the pipe just like a failed exec.
        if (!directory.empty() && chdir(directory.c_str()) != 0) {
            int e = errno;
            ssize_t ignored = write(report[1], &e, sizeof e);
            (void)ignored;
            _exit(127);
        }
        // Closes inherited descriptors 3 to 1023 but keeps the report pipe, which closes by itself
        // on exec.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != report[1]) close(fd);
        if (searchPath) execvp(args[0], args.data());
        else execv(args[0], args.data());
        int e = errno;
        ssize_t ignored = write(report[1], &e, sizeof e);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    // Waits only for the first child, which exits right after forking. The started program itself
    // is never waited for.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    // Blocks until the grandchild writes an errno or its write end closes through exec or exit.
    // Since the parent's own write end is already closed, end of file arrives then.
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // An empty or short read means the exec went through, so the result is 0.
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

HINSTANCE ResultCode(long code)
{
    return reinterpret_cast<HINSTANCE>(code);
}

}  // namespace

namespace {
std::atomic<int> g_exitStatus{0};
}  // namespace

void SetExitStatus(int status)
{
    g_exitStatus = status;
}

int ExitStatus()
{
    return g_exitStatus;
}

std::string GetProgramFolder()
{
    std::string exe = ExecutablePath();
    size_t slash = exe.rfind('/');
    // A path without a slash, including the empty one from a failed readlink, gives ".". A program
    // directly in the root gives "/".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return exe.substr(0, slash);
}

const char* GetCommandLineA()
{
    // Built once: the executable path in quotes, with each slash turned into a backslash, e.g.
    // /opt/game/run becomes "\opt\game\run".
    static const std::string line = [] {
        std::string path = ExecutablePath();
        for (char& c : path)
            if (c == '/') c = '\\';
        return "\"" + path + "\"";
    }();
    return line.c_str();
}

BOOL GetComputerNameA(char* buffer, DWORD* size)
{
    if (!buffer || !size || *size == 0) return FALSE;
    char host[256] = {0};
    if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    // The name is cut to 15 characters, then to fit the buffer. With *size 8, "workstation" gives
    // "worksta", and *size becomes 7, the length without the terminator.
    size_t length = strnlen(host, 15);
    if (length + 1 > *size) length = *size - 1;
    std::memcpy(buffer, host, length);
    buffer[length] = '\0';
    *size = static_cast<DWORD>(length);
    return TRUE;
}

// A 32-digit hex id is split into four 8-digit words that are XORed together: words 00000001,
// 00000002, 0, 0 give 3. Any character other than a hex digit or whitespace, or any other digit
// count, gives 0.
DWORD VolumeSerialFromMachineId(const std::string& text)
{
    std::string hex;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == ' ') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return 0;
        hex += c;
    }
    if (hex.size() != 32) return 0;
    DWORD serial = 0;
    for (int part = 0; part < 4; ++part)
        serial ^= static_cast<DWORD>(std::strtoul(hex.substr(static_cast<size_t>(part) * 8, 8).c_str(), nullptr, 16));
    return serial;
}

BOOL GetVolumeInformationA(const char*, char* volumeName, DWORD volumeNameSize, DWORD* serial,
                           DWORD* maxComponentLength, DWORD* fileSystemFlags, char* fileSystemName,
                           DWORD fileSystemNameSize)
{
    // The name strings come back empty and the limits are fixed; only the serial carries
    // information.
    if (volumeName && volumeNameSize) volumeName[0] = '\0';
    if (fileSystemName && fileSystemNameSize) fileSystemName[0] = '\0';
    if (maxComponentLength) *maxComponentLength = 255;
    if (fileSystemFlags) *fileSystemFlags = 0;
    std::ifstream in("/etc/machine-id");
    std::string text;
    if (in) std::getline(in, text);
    DWORD value = VolumeSerialFromMachineId(text);
    if (serial) *serial = value;
    // Fails when the machine id cannot be read, is malformed, or has words that XOR to 0.
    return value != 0 ? TRUE : FALSE;
}

BOOL SetCurrentDirectoryA(const char* path)
{
    return path && chdir(path) == 0 ? TRUE : FALSE;
}

BOOL CreateDirectoryA(const char* path, void*)
{
    return path && mkdir(path, 0755) == 0 ? TRUE : FALSE;
}

HANDLE FindFirstFileA(const char* path, WIN32_FIND_DATAA* data)
{
    struct stat info;
    if (!path || stat(path, &info) != 0) return INVALID_HANDLE_VALUE;
    if (data) {
        const char* name = std::strrchr(path, '/');
        name = name ? name + 1 : path;
        std::strncpy(data->cFileName, name, sizeof data->cFileName - 1);
        data->cFileName[sizeof data->cFileName - 1] = '\0';
    }
    // No listing is made. The handle only marks that the path exists, and only cFileName is filled
    // in, with the last part of the path.
    return reinterpret_cast<HANDLE>(1);
}

BOOL FindClose(HANDLE handle)
{
    return handle != INVALID_HANDLE_VALUE ? TRUE : FALSE;
}

HINSTANCE ShellExecuteA(HWND, const char*, const char* file, const char* parameters, const char* directory,
                        int)
{
    // Windows result codes: values above 32 mean success, 2 file not found, 5 access denied and 31
    // any other failure.
    if (!file || !*file) return ResultCode(2);
    const std::string target(file);
    int error;
    if (LooksLikeUrl(target)) {
        error = SpawnDetached({"xdg-open", target}, std::string(), true);
    } else {
        std::vector<std::string> argv;
        std::string program = target;
        const std::string dir = directory ? directory : "";
        // A bare name runs from the given directory, not from PATH: "setup" runs "./setup" after
        // the chdir.
        if (program.find('/') == std::string::npos) program = "./" + program;
        argv.push_back(program);
        if (parameters && *parameters) {
            // Parameters are split on whitespace with no quoting, so an argument containing spaces
            // arrives as several words.
            std::istringstream words(parameters);
            for (std::string w; words >> w;) argv.push_back(w);
        }
        error = SpawnDetached(argv, dir, false);
    }
    if (error == 0) return ResultCode(42);
    if (error == ENOENT || error == ENOTDIR) return ResultCode(2);
    if (error == EACCES || error == EPERM) return ResultCode(5);
    return ResultCode(31);
}
