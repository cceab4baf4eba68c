// The child's environment: the parent's, with the allocator's huge-page setting added unless
// the user gave one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/isolation/child_environment.h"

namespace {

using Variables = std::vector<std::string>;

struct EnvironmentCase {
    const char* what;
    Variables parent;
    Variables child;
};

const EnvironmentCase kEnvironmentCases[] = {
    {"no tunables: the variable is added after the others",
     {"HOME=/root", "PATH=/bin"},
     {"HOME=/root", "PATH=/bin", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
    {"other tunables: the setting is appended to them, in place",
     {"A=1", "GLIBC_TUNABLES=glibc.malloc.arena_max=2", "B=2"},
     {"A=1", "GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", "B=2"}},
    {"an empty variable: the setting alone",
     {"GLIBC_TUNABLES="},
     {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
    {"the user's own setting is kept, first",
     {"GLIBC_TUNABLES=glibc.malloc.hugetlb=0:glibc.malloc.arena_max=2"},
     {"GLIBC_TUNABLES=glibc.malloc.hugetlb=0:glibc.malloc.arena_max=2"}},
    {"the user's own setting is kept, last",
     {"GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2"},
     {"GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2"}},
    {"a tunable whose name only begins like it is another",
     {"GLIBC_TUNABLES=glibc.malloc.hugetlbx=0"},
     {"GLIBC_TUNABLES=glibc.malloc.hugetlbx=0:glibc.malloc.hugetlb=1"}},
    {"a variable whose name only begins like it is another",
     {"GLIBC_TUNABLESX=glibc.malloc.hugetlb=0"},
     {"GLIBC_TUNABLESX=glibc.malloc.hugetlb=0", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
    {"an empty environment", {}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
};

TEST(ChildEnvironment, AddsTheHugePageSettingUnlessTheUserGaveOne) {
    for (const EnvironmentCase& row : kEnvironmentCases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(simhost::ChildEnvironment(row.parent), row.child);
    }
}

} // namespace
