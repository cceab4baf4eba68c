// The environment a child process starts with: this process's, with the C library's allocator
// asked to back large allocations with huge pages.
#pragma once

#include <string>
#include <vector>

namespace simhost {

// The variable and the setting that ask glibc's allocator (2.35 on) for transparent huge pages;
// other C libraries, and older glibc, ignore them.
inline constexpr char kTunablesVariable[] = "GLIBC_TUNABLES";
inline constexpr char kHugePagesTunable[] = "glibc.malloc.hugetlb";

// The parent's variables ("NAME=value"), in their order, with the huge-page setting added to
// GLIBC_TUNABLES (the variable added when missing, the setting appended to the ones there).
// A huge-page setting already there, whatever its value, is the user's and is kept as it is.
//
// Why: a session on a scene of 10^6 objects touches some 200 MB, and with 4 KiB pages its
// child spent about a quarter of its processor time in page faults (57,800 of them; 10,000
// with huge pages).
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& parent);

} // namespace simhost
