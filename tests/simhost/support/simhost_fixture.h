// A simulated host with no module: tests call its suites directly, as a module would, to pin
// down the host behaviour the module's protocol tests rely on.
#pragma once

#include <gtest/gtest.h>

#include "host/art_suites.h"
#include "host/basic_suite.h"
#include "host/framework_suites.h"
#include "host/menu_suite.h"
#include "host/view_suite.h"
#include "simhost/engine/simulated_host.h"

namespace simhost_self {

class BareHost : public ::testing::Test {
protected:
    template <class Suite> const Suite* Acquire(const char* name, int32_t version) {
        const void* table = nullptr;
        EXPECT_EQ(host.basicSuite()->SuiteAcquire(name, version, &table), 0) << name;
        return static_cast<const Suite*>(table);
    }

    simhost::SimHost host;
};

} // namespace simhost_self
