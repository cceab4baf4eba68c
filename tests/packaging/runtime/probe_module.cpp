// A DLL linked exactly as the module is (KERNEL32.dll and plugin/windows/ alone), whose exports
// exercise the runtime support so that runtime_support_test can watch it work under the real
// Windows loader.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <stdexcept>
#include <vector>

#define PROBE_EXPORT extern "C" __declspec(dllexport)

namespace {

// Set by a static constructor, so it reads kConstructed only if constructors ran at load.
constexpr int32_t kConstructed = 0x5A5A;
struct ConstructionMark {
    ConstructionMark() : value(kConstructed) {}
    int32_t value;
};
ConstructionMark constructionMark;

// Its destructor, which runs at unload, reports to the loader through a pointer it was given.
struct UnloadWatch {
    ~UnloadWatch() {
        if (flag != nullptr) {
            *flag = 1;
        }
    }
    int32_t* flag = nullptr;
};
UnloadWatch unloadWatch;

// Beyond any address space, so the allocation fails at once.
volatile size_t impossibleSize = size_t{1} << 62;

// Allocations pass through here so that the compiler cannot drop a new/delete pair unseen.
char* volatile allocationSink = nullptr;

[[noreturn]] void ThrowFromDeeper(int depth) {
    if (depth == 0) {
        throw std::runtime_error("thrown in the probe");
    }
    ThrowFromDeeper(depth - 1);
}

int32_t CatchAcrossFrames() {
    try {
        ThrowFromDeeper(5);
    } catch (const std::exception& error) {
        return std::strcmp(error.what(), "thrown in the probe") == 0 ? 1 : 2;
    }
    return 0;
}

DWORD WINAPI CatchOnThread(void* result) {
    *static_cast<int32_t*>(result) = CatchAcrossFrames();
    return 0;
}

} // namespace

PROBE_EXPORT int32_t ProbeStaticConstruction() {
    return constructionMark.value == kConstructed ? 1 : 0;
}

PROBE_EXPORT void ProbeWatchUnload(int32_t* flag) {
    unloadWatch.flag = flag;
}

// 1 when an exception thrown five frames down is caught with its message intact.
PROBE_EXPORT int32_t ProbeCatchException() {
    return CatchAcrossFrames();
}

// The same on a thread of the module's own, whose exception state lives in its own TLS slot.
PROBE_EXPORT int32_t ProbeCatchExceptionOnThread() {
    int32_t result = -1;
    HANDLE thread = CreateThread(nullptr, 0, &CatchOnThread, &result, 0, nullptr);
    if (thread == nullptr) {
        return -2;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return result;
}

PROBE_EXPORT int32_t ProbeNothrowNewFails() {
    allocationSink = new (std::nothrow) char[impossibleSize];
    const bool failed = allocationSink == nullptr;
    delete[] allocationSink;
    return failed ? 1 : 0;
}

PROBE_EXPORT int32_t ProbeThrowingNewFails() {
    try {
        allocationSink = new char[impossibleSize];
        delete[] allocationSink;
    } catch (const std::bad_alloc&) {
        return 1;
    }
    return 0;
}

// Grows a vector element by element (reallocating many times) and sums what it holds.
PROBE_EXPORT int64_t ProbeVectorSum(int32_t count) {
    std::vector<int64_t> values;
    for (int32_t i = 0; i < count; ++i) {
        values.push_back(i);
    }
    int64_t sum = 0;
    for (int64_t value : values) {
        sum += value;
    }
    return sum;
}

// 0 when malloc, realloc and calloc behave; otherwise the number of the first step that did not.
PROBE_EXPORT int32_t ProbeHeapFunctions() {
    auto* bytes = static_cast<unsigned char*>(std::malloc(64));
    if (bytes == nullptr) {
        return 1;
    }
    for (int i = 0; i < 64; ++i) {
        bytes[i] = static_cast<unsigned char>(i);
    }
    auto* grown = static_cast<unsigned char*>(std::realloc(bytes, 1 << 20));
    if (grown == nullptr) {
        std::free(bytes);
        return 2;
    }
    for (int i = 0; i < 64; ++i) {
        if (grown[i] != i) {
            std::free(grown);
            return 3;
        }
    }
    std::free(grown);
    auto* zeroed = static_cast<unsigned char*>(std::calloc(1000, 3));
    if (zeroed == nullptr) {
        return 4;
    }
    for (int i = 0; i < 3000; ++i) {
        if (zeroed[i] != 0) {
            std::free(zeroed);
            return 5;
        }
    }
    std::free(zeroed);
    if (std::calloc(impossibleSize, 8) != nullptr) {
        return 6;
    }
    if (std::malloc(impossibleSize) != nullptr) {
        return 7;
    }
    return 0;
}

PROBE_EXPORT int64_t ProbeCalendarSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

PROBE_EXPORT void* ProbeMemmove(void* to, const void* from, size_t count) {
    return std::memmove(to, from, count);
}

PROBE_EXPORT void* ProbeMemset(void* to, int value, size_t count) {
    return std::memset(to, value, count);
}

PROBE_EXPORT int ProbeMemcmp(const void* a, const void* b, size_t count) {
    return std::memcmp(a, b, count);
}

PROBE_EXPORT const void* ProbeMemchr(const void* block, int value, size_t count) {
    return std::memchr(block, value, count);
}

PROBE_EXPORT size_t ProbeStrlen(const char* text) {
    return std::strlen(text);
}

PROBE_EXPORT int ProbeStrcmp(const char* a, const char* b) {
    return std::strcmp(a, b);
}

PROBE_EXPORT int ProbeStrncmp(const char* a, const char* b, size_t count) {
    return std::strncmp(a, b, count);
}

PROBE_EXPORT char* ProbeStrncpy(char* to, const char* from, size_t count) {
    return std::strncpy(to, from, count);
}

PROBE_EXPORT int ProbeVsnprintf(char* buffer, size_t capacity, const char* format,
                                va_list arguments) {
    return std::vsnprintf(buffer, capacity, format, arguments);
}
