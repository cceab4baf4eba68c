// The module's runtime support (plugin/windows/) at work in a DLL linked as the module is:
// static construction and destruction, exceptions, allocation failure, containers, the heap,
// calendar time, and the memory, string and formatting functions, each against the C runtime of
// this test program as the reference.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "loaded_library.h"

namespace {

class RuntimeSupport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(probe_.IsLoaded()) << "LoadLibrary error " << probe_.LoadError();
    }

    template <typename Function> Function Export(const char* name) {
        auto function = probe_.Find<Function>(name);
        EXPECT_NE(function, nullptr) << name;
        return function;
    }

    LoadedLibrary probe_{SNUGVIEW_PROBE_WINDOWS_PATH};
};

TEST_F(RuntimeSupport, RunsStaticConstructorsAtLoadAndDestructorsAtUnload) {
    EXPECT_EQ(Export<int32_t (*)()>("ProbeStaticConstruction")(), 1);
    int32_t unloaded = 0;
    Export<void (*)(int32_t*)>("ProbeWatchUnload")(&unloaded);
    EXPECT_EQ(unloaded, 0);
    ASSERT_TRUE(probe_.Unload());
    EXPECT_EQ(unloaded, 1) << "a static destructor did not run at FreeLibrary";
}

TEST_F(RuntimeSupport, CatchesExceptionsOnTheCallingAndOnAnotherThread) {
    EXPECT_EQ(Export<int32_t (*)()>("ProbeCatchException")(), 1);
    EXPECT_EQ(Export<int32_t (*)()>("ProbeCatchExceptionOnThread")(), 1);
    EXPECT_EQ(Export<int32_t (*)()>("ProbeCatchException")(), 1);
}

TEST_F(RuntimeSupport, ReportsAllocationFailure) {
    EXPECT_EQ(Export<int32_t (*)()>("ProbeNothrowNewFails")(), 1);
    EXPECT_EQ(Export<int32_t (*)()>("ProbeThrowingNewFails")(), 1);
}

TEST_F(RuntimeSupport, GrowsVectors) {
    auto vectorSum = Export<int64_t (*)(int32_t)>("ProbeVectorSum");
    for (int32_t count : {0, 1, 2, 17, 1000, 100000}) {
        EXPECT_EQ(vectorSum(count), int64_t{count} * (count - 1) / 2) << count << " elements";
    }
}

TEST_F(RuntimeSupport, HeapFunctionsKeepContentsZeroAndFail) {
    EXPECT_EQ(Export<int32_t (*)()>("ProbeHeapFunctions")(), 0)
        << "the number is the first step that went wrong";
}

TEST_F(RuntimeSupport, CalendarTimeAgreesWithTheCRuntime) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t probed = Export<int64_t (*)()>("ProbeCalendarSeconds")();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(probed, before);
    EXPECT_LE(probed, after);
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST_F(RuntimeSupport, MemoryFunctionsMatchTheCRuntime) {
    auto probeMemmove = Export<void* (*)(void*, const void*, size_t)>("ProbeMemmove");
    auto probeMemset = Export<void* (*)(void*, int, size_t)>("ProbeMemset");
    auto probeMemcmp = Export<int (*)(const void*, const void*, size_t)>("ProbeMemcmp");
    auto probeMemchr = Export<const void* (*)(const void*, int, size_t)>("ProbeMemchr");

    // Overlapping moves in both directions and the empty move.
    struct Move {
        size_t to, from, count;
    };
    for (const Move& move : {Move{0, 3, 10}, Move{3, 0, 10}, Move{2, 2, 5}, Move{5, 1, 0}}) {
        char expected[] = "abcdefghijklmnopqrstuvwxyz";
        char actual[] = "abcdefghijklmnopqrstuvwxyz";
        std::memmove(expected + move.to, expected + move.from, move.count);
        EXPECT_EQ(probeMemmove(actual + move.to, actual + move.from, move.count), actual + move.to);
        EXPECT_STREQ(actual, expected) << move.to << " <- " << move.from << " x" << move.count;
    }

    unsigned char block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    probeMemset(block + 2, 0x1FF, 4); // only the low byte counts
    const unsigned char filled[8] = {1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 7, 8};
    EXPECT_EQ(std::memcmp(block, filled, 8), 0);

    struct Comparison {
        const char* a;
        const char* b;
        size_t count;
    };
    for (const Comparison& c :
         {Comparison{"abc", "abd", 3}, Comparison{"abd", "abc", 3}, Comparison{"abc", "abd", 2},
          Comparison{"\x80", "\x01", 1}, Comparison{"x", "y", 0}}) {
        EXPECT_EQ(Sign(probeMemcmp(c.a, c.b, c.count)), Sign(std::memcmp(c.a, c.b, c.count)))
            << c.a << " vs " << c.b;
    }

    const char text[] = "find the \x90 here";
    EXPECT_EQ(probeMemchr(text, 'h', sizeof text), std::memchr(text, 'h', sizeof text));
    EXPECT_EQ(probeMemchr(text, 0x90, sizeof text), std::memchr(text, 0x90, sizeof text));
    EXPECT_EQ(probeMemchr(text, 'z', sizeof text), nullptr);
    EXPECT_EQ(probeMemchr(text, 'h', 2), nullptr);
}

TEST_F(RuntimeSupport, StringFunctionsMatchTheCRuntime) {
    auto probeStrlen = Export<size_t (*)(const char*)>("ProbeStrlen");
    auto probeStrcmp = Export<int (*)(const char*, const char*)>("ProbeStrcmp");
    auto probeStrncmp = Export<int (*)(const char*, const char*, size_t)>("ProbeStrncmp");
    auto probeStrncpy = Export<char* (*)(char*, const char*, size_t)>("ProbeStrncpy");

    for (const char* text : {"", "a", "SP Interface", "AI Menu"}) {
        EXPECT_EQ(probeStrlen(text), std::strlen(text)) << text;
    }

    struct Comparison {
        const char* a;
        const char* b;
        size_t count;
    };
    for (const Comparison& c :
         {Comparison{"Startup", "Startup", 8}, Comparison{"Startup", "Shutdown", 8},
          Comparison{"AI Go", "AI Go!", 8}, Comparison{"AI Go!", "AI Go", 8},
          Comparison{"AI Go", "AI Gx", 4}, Comparison{"\xE9", "e", 8}, Comparison{"", "", 1}}) {
        EXPECT_EQ(Sign(probeStrcmp(c.a, c.b)), Sign(std::strcmp(c.a, c.b))) << c.a << " " << c.b;
        EXPECT_EQ(Sign(probeStrncmp(c.a, c.b, c.count)), Sign(std::strncmp(c.a, c.b, c.count)))
            << c.a << " " << c.b << " " << c.count;
    }

    for (size_t count : {0u, 3u, 8u, 12u}) {
        char expected[12];
        char actual[12];
        std::memset(expected, '#', sizeof expected);
        std::memset(actual, '#', sizeof actual);
        std::strncpy(expected, "Snugview", count);
        EXPECT_EQ(probeStrncpy(actual, "Snugview", count), actual);
        EXPECT_EQ(std::memcmp(actual, expected, sizeof actual), 0) << count << " bytes";
    }
}

using VsnprintfFunction = int (*)(char*, size_t, const char*, va_list);

// Formats with the probe and with this program's C runtime, at several buffer sizes, and
// compares the text and the returned length.
class FormatComparison {
public:
    explicit FormatComparison(VsnprintfFunction probe) : probe_(probe) {}

    void Expect(const char* format, ...) {
        for (size_t capacity : {size_t{0}, size_t{1}, size_t{6}, size_t{128}}) {
            char expected[128];
            char actual[128];
            std::memset(expected, '#', sizeof expected);
            std::memset(actual, '#', sizeof actual);
            va_list arguments;
            va_start(arguments, format);
            const int expectedLength = std::vsnprintf(expected, capacity, format, arguments);
            va_end(arguments);
            va_start(arguments, format);
            const int actualLength = probe_(actual, capacity, format, arguments);
            va_end(arguments);
            EXPECT_EQ(actualLength, expectedLength) << '"' << format << "\" into " << capacity;
            EXPECT_EQ(std::string(actual, capacity), std::string(expected, capacity))
                << '"' << format << "\" into " << capacity;
        }
    }

private:
    VsnprintfFunction probe_;
};

TEST_F(RuntimeSupport, FormatsLikeTheCRuntime) {
    FormatComparison format(Export<VsnprintfFunction>("ProbeVsnprintf"));
    format.Expect("plain text, 100%% sure");
    format.Expect("%.*s App Started Notifier", 8, "Snugview and more");
    format.Expect("%.*s Application Shutdown Notifier", 40, "Snugview");
    format.Expect("[%s] [%10s] [%-10s] [%.3s]", "abc", "right", "left", "truncated");
    format.Expect("%d %i %d %d", 0, -1, 2147483647, -2147483647 - 1);
    format.Expect("%u %x %X %o", 4294967295u, 0xBEEFu, 0xBEEFu, 8u);
    format.Expect("%5d|%-5d|%05d|%.3d|%8.3d|%.0d", 42, 42, -42, 7, -7, 0);
    format.Expect("%*d|%-*d", 6, 1, 6, 2);
    format.Expect("%lld %llu %llx", -9223372036854775807LL, 18446744073709551615ULL,
                  0x123456789ABCDEFULL);
    format.Expect("%zu %hd %hhu %ld", size_t{123456789012}, 70000, 300, -5L);
    format.Expect("%c%c%5c", 'A', 'z', '!');
}

TEST_F(RuntimeSupport, RefusesFloatingPointFormats) {
    auto probe = Export<VsnprintfFunction>("ProbeVsnprintf");
    auto call = [probe](char* buffer, size_t capacity, const char* format, ...) {
        va_list arguments;
        va_start(arguments, format);
        const int result = probe(buffer, capacity, format, arguments);
        va_end(arguments);
        return result;
    };
    char buffer[32];
    EXPECT_EQ(call(buffer, sizeof buffer, "zoom %f", 2.5), -1);
}

} // namespace
