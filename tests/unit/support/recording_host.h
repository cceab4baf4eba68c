// A small recording stand-in for the host, for white-box tests that drive the framework in
// process: it grants suites by name, can refuse one, and writes down every call it receives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/basic_suite.h"

namespace testing_support {

struct RecordingHost {
    RecordingHost();
    ~RecordingHost();

    // Every call, as "Operation(arguments)".
    std::vector<std::string> calls;
    // Suite names in the order they were acquired and released.
    std::vector<std::string> acquired;
    std::vector<std::string> released;

    // SuiteAcquire of this name answers refuseCode (and writes refuseWrites into the slot).
    std::string refuseSuite;
    Result refuseCode = 0;
    const void* refuseWrites = nullptr;
    // Calls of this operation answer failCode: every one, or only the failOnlyCall-th (from 1).
    std::string failOperation;
    Result failCode = 0;
    size_t failOnlyCall = 0;

    int liveTexts = 0;
    // Strings the module never gave back; freed with the host.
    std::vector<std::string*> texts;
    // The first two sets MenuGetUpdateFlags answers: kinds in the document, kinds selected.
    uint32_t documentFlags = 1;
    uint32_t selectionFlags = 0;
    // Handed out one after the other, so that each notifier and menu item has its own.
    Handle nextNotifier = reinterpret_cast<Handle>(0x1000);
    Handle nextMenuItem = reinterpret_cast<Handle>(0x2000);

    const BasicSuite* Basic() const;
    // Calls of one operation, in order.
    std::vector<std::string> CallsOf(const std::string& operation) const;
    size_t Count(const std::string& operation) const { return CallsOf(operation).size(); }
};

// A message header whose basic suite is the host's.
MessageHeader MakeHeader(const RecordingHost& host, Handle pluginRef = nullptr);

} // namespace testing_support
