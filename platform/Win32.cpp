/*
 * Does the platform work of the game through Linux and POSIX calls: paths, messages, fatal signals
 * and opening links. The two setters store a handler in a file-wide pointer and then call
 * installHandlers, which routes four signals to onFatalSignal; that calls whichever handlers are
 * set and ends the process. The code reached from a signal uses raw system calls instead of stdio,
 * which could be in any state at that moment.
 */
#include "Win32.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Text.h"

namespace platform {

std::wstring executablePath() {
    char buffer[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    return fromUtf8(std::string(buffer, static_cast<size_t>(length)));
}

std::wstring versionText() {
    wchar_t text[64];
    swprintf(text, 64, L"V%d.%d.%d.%d", BRINDLEMOOR_VERSION_MAJOR, BRINDLEMOOR_VERSION_MINOR, BRINDLEMOOR_VERSION_PATCH,
             BRINDLEMOOR_VERSION_TWEAK);
    return text;
}

void showMessageBox(const std::wstring& caption, const std::wstring& text) {
    std::string line = toUtf8(caption) + ": " + toUtf8(text) + "\n";
    fputs(line.c_str(), stderr);
    fflush(stderr);
}

namespace {

bool ensureFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) return true;
    struct stat info;
    // A folder that was already there counts as success, but a plain file of that name doesn't.
    // stat follows links, so a link to a folder is accepted.
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::wstring dataFolder(const std::wstring& company, const std::wstring& game) {
    std::string base;
    const char* xdg = getenv("XDG_DATA_HOME");
    // A relative path is ignored as if the variable were unset.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = getenv("HOME");
        if (!home || !*home) return {};
        base = std::string(home) + "/.local";
        // mkdir makes one level at a time, so .local has to exist before share can be made in it.
        if (!ensureFolder(base)) return {};
        base += "/share";
    }
    if (!ensureFolder(base)) return {};
    std::string path = base;
    for (const std::wstring& level : {company, game}) {
        // An empty company or game name adds no level, rather than a doubled slash.
        if (level.empty()) continue;
        path += "/" + toUtf8(level);
        if (!ensureFolder(path)) return {};
    }
    return fromUtf8(path + "/");
}

std::string errorText(int code) {
    if (code == 0) return {};
    return strerror(code);
}

namespace {

// Shared by all threads: one pair of handlers serves the whole process, while the alternate stacks
// belong to each thread.
volatile sig_atomic_t handlersInstalled = 0;
StructuredExceptionHandler translatorHandler = nullptr;
StructuredExceptionHandler entryHandler = nullptr;

unsigned exceptionCodeOf(int signal) {
    switch (signal) {
    case SIGSEGV: return 0xC0000005;
    case SIGBUS: return 0x80000002;
    case SIGILL: return 0xC000001D;
    default: return 0xC0000094;  // SIGFPE
    }
}

void onFatalSignal(int signal) {
    unsigned code = exceptionCodeOf(signal);
    if (translatorHandler) translatorHandler(code);
    if (entryHandler) entryHandler(code);
    // _exit skips the atexit handlers, static destructors and stdio flushing, none of which may
    // run inside a signal handler. Returning instead would run the faulting instruction again.
    _exit(1);
}

// The calling thread's alternate signal stack, removed again when the thread
// ends. A thread that already has one (a sanitizer's) keeps it.
class AlternateSignalStack {
public:
    AlternateSignalStack() {
        stack_t current{};
        if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
        memory_ = std::make_unique<char[]>(kSize);
        stack_t stack{};
        stack.ss_sp = memory_.get();
        stack.ss_size = kSize;
        // On failure the memory is dropped, and the empty pointer tells the destructor that there
        // is nothing to switch off.
        if (sigaltstack(&stack, nullptr) != 0) memory_.reset();
    }
    ~AlternateSignalStack() {
        if (!memory_) return;
        // The stack is disabled before memory_ is freed, as members are destroyed after this body;
        // the kernel never keeps a pointer to freed memory.
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }
    AlternateSignalStack(const AlternateSignalStack&) = delete;
    AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

private:
    static constexpr size_t kSize = 64 * 1024;
    std::unique_ptr<char[]> memory_;
};

// Installs the handlers once. They run on the alternate stack, so that a
// stack overflow is reported too.
void installHandlers() {
    // Comes before the early return, because a later call may be on another thread that still
    // needs its own stack.
    prepareThreadForStructuredExceptions();
    if (handlersInstalled) return;
    handlersInstalled = 1;
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    // SA_RESETHAND puts back the default action on entry, so the same fault inside a handler kills
    // the process instead of recursing.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) sigaction(signal, &action, nullptr);
}

void writeAll(const char* text) {
    size_t length = strlen(text);
    // write may take only part of the text, so the loop goes on from where it stopped.
    while (length > 0) {
        ssize_t n = write(2, text, length);
        if (n <= 0) return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

bool debuggerAttached() {
    int fd = open("/proc/self/status", O_RDONLY);
    if (fd < 0) return false;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    if (n <= 0) return false;
    buffer[n] = 0;
    const char* tracer = strstr(buffer, "TracerPid:");
    if (!tracer) return false;
    // Skips the 10 characters of "TracerPid:". The number after it is the tracing process, or 0
    // when there is none.
    tracer += 10;
    while (*tracer == ' ' || *tracer == '\t') ++tracer;
    return *tracer != '0';
}

}  // namespace

// The thread_local object is built on a thread's first call and destroyed when that thread ends,
// which makes repeated calls free.
void prepareThreadForStructuredExceptions() { thread_local AlternateSignalStack stack; }

void setStructuredExceptionTranslator(StructuredExceptionHandler translator) {
    translatorHandler = translator;
    installHandlers();
}

void setStructuredExceptionEntryHandler(StructuredExceptionHandler handler) {
    entryHandler = handler;
    installHandlers();
}

void showMessageBoxFromSignal(const char* caption, const char* text) {
    writeAll(caption);
    writeAll(": ");
    writeAll(text);
    writeAll("\n");
}

void debugBreak() {
    // Without a debugger the default action of SIGTRAP would end the process, hence the test.
    if (debuggerAttached()) raise(SIGTRAP);
}

namespace {

bool startsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    for (size_t i = 0; prefix[i] != L'\0'; ++i) {
        // Only text is lowered, so prefix must be given in lower case.
        if (i >= text.size() || static_cast<wchar_t>(std::towlower(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool openLink(const std::wstring& link) {
    if (!startsWithNoCase(link, L"http://") && !startsWithNoCase(link, L"https://")) return false;
    // Converted before the fork, so the child processes needn't allocate memory.
    const std::string url = toUtf8(link);
    // A middle process starts the opener and ends at once, so the opener
    // belongs to init and no zombie is left whatever it does.
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        const pid_t opener = fork();
        if (opener == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            execvp(argv[0], argv);
            // Reached only when execvp fails. The middle process doesn't wait for this status, so
            // a missing xdg-open still counts as success for the caller.
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal may interrupt the wait; giving up then would leave the middle process a zombie.
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
