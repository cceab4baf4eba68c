// Last words as the child writes them: from crash handlers, an exit hook, the sanitizers' death
// hooks and a watchdog for a message that takes too long.
#include "simhost/isolation/last_words.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "simhost/engine/flight_record.h"
#include "simhost/engine/retired_code.h"
#include "simhost/engine/simulated_host.h"
#include "simhost/isolation/channel_record.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#include <pthread.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SIMHOST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIMHOST_SANITIZED 1
#endif
#endif
#if defined(SIMHOST_SANITIZED) && !defined(_WIN32)
#include <dlfcn.h>
#include <link.h>
#endif

namespace simhost {

namespace {

// A line built in a fixed buffer, without allocating: crash handlers use it.
class FixedLine {
public:
    FixedLine& Text(const char* text) {
        for (; text != nullptr && *text != '\0'; ++text)
            Put(*text == '\t' || *text == '\n' ? ' ' : *text);
        return *this;
    }
    FixedLine& Number(uint64_t number, unsigned base = 10) {
        char digits[24];
        size_t count = 0;
        do {
            digits[count++] = "0123456789ABCDEF"[number % base];
            number /= base;
        } while (number != 0);
        if (base == 16)
            Text("0x");
        while (count > 0)
            Put(digits[--count]);
        return *this;
    }
    std::string_view view() const { return {buffer_, size_}; }

private:
    FixedLine& Put(char c) {
        if (size_ < sizeof buffer_)
            buffer_[size_++] = c;
        return *this;
    }
    char buffer_[512];
    size_t size_ = 0;
};

// A text of the flight record, which may be null.
std::string_view Text(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// The violations the host saw before the end, so that the parent can show them: the process
// will not reach its own report. Only reads memory; a crash handler may call it.
void WriteViolationsSoFar() {
    constexpr size_t kMostShown = 20;
    const SimHost* host = SimHost::Active();
    if (host == nullptr)
        return;
    const std::vector<std::string>& violations = host->violations();
    for (size_t i = 0; i < violations.size() && i < kMostShown; ++i)
        WriteRecord(RecordKind::ViolationSoFar, {violations[i]});
}

// how: "signal 11", "exception 0xC0000005", "abort", "exit", "sanitizer", "hung 5000" (ms);
// whatever it is, a stop the host made itself says so instead. faultAddress: the address a
// crash touched, when known (0: not).
void WriteLastWords(const char* how, uint64_t detail = 0, unsigned base = 0,
                    uintptr_t faultAddress = 0) {
    const FlightRecord& flight = Flight();
    FixedLine end;
    if (flight.stopReason[0] != '\0') {
        end.Text(kStoppedByHost).Text(" ").Text(flight.stopReason);
    } else {
        end.Text(how);
        if (base != 0)
            end.Text(" ").Number(detail, base);
        if (const uint32_t load = faultAddress != 0 ? RetiredCodeLoad(faultAddress) : 0)
            end.Text(", ").Text(kStaleCodeNote).Number(load);
    }
    FixedLine lastCall;
    FixedLine messageFirstCall;
    FixedLine failedCall;
    lastCall.Number(flight.lastCall.load());
    messageFirstCall.Number(flight.messageFirstCall.load());
    failedCall.Number(flight.failedCall.load());
    WriteRecord(RecordKind::LastWords,
                {end.view(), Text(flight.caller.load()), Text(flight.selector.load()),
                 flight.loading.load() ? "1" : "0", lastCall.view(),
                 Text(flight.lastOperation.load()), messageFirstCall.view(), failedCall.view(),
                 Text(flight.failedOperation.load())});
    WriteViolationsSoFar();
}

bool Busy() {
    const FlightRecord& flight = Flight();
    return flight.caller.load() != nullptr || flight.loading.load();
}

// The module (or anything) calling exit() in the middle of a message.
void OnExit() {
    if (Busy())
        WriteLastWords("exit");
}

#if defined(SIMHOST_SANITIZED) && !defined(_WIN32)
void OnSanitizerDeath() {
    WriteLastWords("sanitizer");
}

// Each sanitizer runtime in the process is given the callback: GCC's AddressSanitizer and
// UndefinedBehaviorSanitizer are separate libraries, each with its own copy of the death hook;
// clang's is one runtime linked into the program itself (the object without a name).
int HookSanitizerRuntime(dl_phdr_info* info, size_t, void*) {
    using SetDeathCallback = void (*)(void (*)());
    const bool program = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
    void* library =
        program ? dlopen(nullptr, RTLD_LAZY) : dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr)
        return 0;
    if (void* set = dlsym(library, "__sanitizer_set_death_callback"))
        reinterpret_cast<SetDeathCallback>(set)(OnSanitizerDeath);
    dlclose(library);
    return 0;
}
#endif

double gHangSeconds = 0;

void SleepBriefly() {
#ifdef _WIN32
    Sleep(50);
#else
    const timespec pause{0, 50'000'000};
    nanosleep(&pause, nullptr);
#endif
}

// The host calls answered as asked so far, or 0 when no steady reading could be had. The count
// of failed calls is read on both sides of the count of calls made: when it stood still, every
// call made in between was answered, and only the one call in flight, if any, may yet fail. So
// a reading is at most one too high: in a loop of calls that all fail it passes the highest
// reading before it once at most, and only a reading past every earlier one is progress
// (Watch).
uint64_t AnsweredCalls() {
    const FlightRecord& flight = Flight();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const uint64_t failedBefore = flight.failedCalls.load();
        const uint64_t made = flight.lastCall.load();
        if (flight.failedCalls.load() != failedBefore)
            continue;
        return made > failedBefore ? made - failedBefore : 0;
    }
    return 0;
}

// Watches the flight record: one activity that stands still for the whole limit is a hang, and
// ends the process after its last words. A message that keeps having host calls answered works
// on, however long it takes (the whole run's limit ends one that never stops); one that only
// repeats calls the host fails on purpose, or makes none, stands still.
void Watch() {
    const long ticksAllowed = std::lround(gHangSeconds * 20.0);
    uint64_t seen = 0;
    uint64_t mostAnswered = 0;
    long ticks = 0;
    for (;;) {
        SleepBriefly();
        const uint64_t now = Flight().activities.load();
        const uint64_t answered = AnsweredCalls();
        const bool progress = answered > mostAnswered;
        mostAnswered = std::max(mostAnswered, answered);
        if (!Busy() || now != seen || progress) {
            if (now != seen)
                mostAnswered = answered;
            seen = now;
            ticks = 0;
            continue;
        }
        if (++ticks < ticksAllowed)
            continue;
        WriteLastWords("hung", static_cast<uint64_t>(std::llround(gHangSeconds * 1000.0)), 10);
        _exit(kHungStatus);
    }
}

#ifdef _WIN32

DWORD WINAPI WatchThread(LPVOID) {
    Watch();
    return 0;
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    const DWORD code = record.ExceptionCode;
    // An access violation's second parameter is the address it touched (for a jump into
    // inaccessible memory, the target itself).
    const uintptr_t touched = code == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2
                                  ? static_cast<uintptr_t>(record.ExceptionInformation[1])
                                  : 0;
    WriteLastWords("exception", code, 16, touched);
    // The process ends with the exception's code, as the system would end it, but without
    // starting a debugger for a user who is not there (which would also keep the output file
    // open).
    TerminateProcess(GetCurrentProcess(), code);
    return EXCEPTION_EXECUTE_HANDLER;
}

void OnAbort(int) {
    WriteLastWords("abort");
}

void InstallCrashHandlers() {
    // Room for the handler when the module has used up its stack.
    ULONG reserve = 64 * 1024;
    SetThreadStackGuarantee(&reserve);
    SetUnhandledExceptionFilter(OnUnhandledException);
    std::signal(SIGABRT, OnAbort);
}

void StartWatchdog() {
    HANDLE thread = CreateThread(nullptr, 64 * 1024, WatchThread, nullptr, 0, nullptr);
    if (thread != nullptr)
        CloseHandle(thread);
}

#else

void OnSignal(int signal, siginfo_t* info, void*) {
    // For a jump into inaccessible memory, the address is the target itself.
    const bool touches = signal == SIGSEGV || signal == SIGBUS;
    const uintptr_t touched =
        touches && info != nullptr ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    WriteLastWords("signal", static_cast<uint64_t>(signal), 10, touched);
    // The handler was reset to the default on entry: the signal, raised again or met again
    // when the faulting instruction repeats, ends the process as it would have.
    raise(signal);
}

void* WatchThread(void*) {
    Watch();
    return nullptr;
}

void InstallCrashHandlers() {
    // A module that overflows its stack still gets its last words written, from a stack of
    // their own.
    static std::vector<char> alternateStack(std::size_t{64} * 1024);
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS})
        sigaction(signal, &action, nullptr);
}

void StartWatchdog() {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, WatchThread, nullptr) == 0)
        pthread_detach(thread);
}

#endif

} // namespace

void LeaveLastWords(double hangSeconds) {
    InstallCrashHandlers();
    std::atexit(OnExit);
#if defined(SIMHOST_SANITIZED) && !defined(_WIN32)
    dl_iterate_phdr(HookSanitizerRuntime, nullptr);
#endif
    gHangSeconds = hangSeconds;
    if (hangSeconds > 0)
        StartWatchdog();
}

} // namespace simhost
