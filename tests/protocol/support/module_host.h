// The fixture of the protocol tests: a simulated host holding the module under test, loaded
// from its file (SNUGVIEW_MODULE in the environment, else the module this build made).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/engine/simulated_host.h"

namespace protocol {

std::string ModulePath();

class ModuleHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.LoadModule(ModulePath())) << host.module().error(); }

    // A host ends every session it began, so the module can free its instance.
    void TearDown() override {
        if (host.instanceSlot() != nullptr && host.module().loaded())
            host.Shutdown();
    }

    simhost::SimHost host;
};

// "name" version pairs of suite events, for comparing orders in one assertion.
struct NamedSuite {
    std::string name;
    int32_t version;
    bool operator==(const NamedSuite&) const = default;
};
void PrintTo(const NamedSuite& suite, std::ostream* out);

std::vector<NamedSuite> Named(const std::vector<simhost::SuiteEvent>& events, size_t from = 0,
                              size_t count = SIZE_MAX);
std::vector<NamedSuite> GrantedRange(size_t from, size_t count);
size_t GrantedIndex(const char* name);

} // namespace protocol
