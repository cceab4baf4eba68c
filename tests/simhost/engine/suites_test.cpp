// The host grants exactly its listed suites, traps every entry it does not implement, and
// notices calls through a suite that is not held.
#include <cstring>
#include <string>

#include "host/host_catalogue.h"
#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

using simhost::kGrantedSuites;

TEST_F(BareHost, GrantsEveryListedSuiteOnlyAtItsExactNameAndVersion) {
    const BasicSuite* basic = host.basicSuite();
    for (const simhost::GrantedSuite& suite : kGrantedSuites) {
        const void* table = nullptr;
        EXPECT_EQ(basic->SuiteAcquire(suite.name, suite.version, &table), 0) << suite.name;
        EXPECT_NE(table, nullptr) << suite.name;
        EXPECT_EQ(basic->SuiteAcquire(suite.name, suite.version + 1, &table),
                  simhost::kSuiteNotFound)
            << suite.name;
    }
    const void* table = nullptr;
    for (const char* wrong : {"AI Isolation Mode Suite", "AI art Suite", "AI ATE Paint Suite", ""})
        EXPECT_EQ(basic->SuiteAcquire(wrong, 1, &table), simhost::kSuiteNotFound) << wrong;
    EXPECT_EQ(basic->SuiteAcquire("AI Art Suite", 20, &table), simhost::kSuiteNotFound);
}

// The host's lookup answers each suite's own place in its list, for a name given by its text (the
// module's copy of the name, never the host's own string), and nothing for a near miss.
TEST(GrantedSuiteLookup, FindsEachSuiteAtItsPlaceByTheNamesTextAndVersion) {
    for (size_t i = 0; i < kGrantedSuites.size(); ++i) {
        const std::string name = kGrantedSuites[i].name;
        const int32_t version = kGrantedSuites[i].version;
        EXPECT_EQ(simhost::FindGrantedSuite(name.c_str(), version), static_cast<int>(i)) << name;
        EXPECT_EQ(simhost::FindGrantedSuite(name.c_str(), version - 1), -1) << name;
        EXPECT_EQ(simhost::FindGrantedSuite((name + " ").c_str(), version), -1) << name;
        EXPECT_EQ(simhost::FindGrantedSuite(name.substr(1).c_str(), version), -1) << name;
    }
    EXPECT_EQ(simhost::FindGrantedSuite(nullptr, 3), -1);
    EXPECT_EQ(simhost::FindGrantedSuite("", 3), -1);
}

TEST_F(BareHost, ImplementsExactlyTheCataloguedEntries) {
    size_t implemented = 0;
    for (size_t s = 0; s < simhost::kGrantedSuiteCount; ++s) {
        for (size_t e = 0; e < simhost::kSuiteTableEntries; ++e) {
            if (simhost::IsTrapEntry(s, e))
                continue;
            ++implemented;
            bool catalogued = false;
            for (const host::HostOperation& op : host::kHostOperations)
                catalogued = catalogued || (op.suite == kGrantedSuites[s].name &&
                                            op.version == kGrantedSuites[s].version &&
                                            op.entry == static_cast<int32_t>(e));
            EXPECT_TRUE(catalogued) << kGrantedSuites[s].name << " entry " << e;
        }
    }
    EXPECT_EQ(implemented, host::kHostOperations.size() - 2); // the basic suite has no table here
}

TEST_F(BareHost, AnUncataloguedEntryIsAViolationNamingSuiteAndEntry) {
    struct Case {
        const char* suite;
        int32_t version;
        size_t entry;
    };
    for (const Case& c : {Case{"AI File Path Suite", 8, 0}, Case{"AI Art Suite", 21, 5},
                          Case{"AI Document View Suite", 16, 60}}) {
        auto* table = Acquire<HostEntry>(c.suite, c.version);
        using Entry = Result (*)();
        EXPECT_EQ(reinterpret_cast<Entry>(table[c.entry])(), simhost::kTrapped);
        ASSERT_FALSE(host.violations().empty());
        EXPECT_EQ(host.violations().back(), "uncatalogued entry " + std::to_string(c.entry) +
                                                " of suite \"" + c.suite + "\"");
    }
}

// Whatever a suite's place in the host's list (the first one included), a call through it after
// its release is a violation.
TEST_F(BareHost, ACallThroughASuiteNotHeldIsAViolation) {
    struct Case {
        const char* suite;
        int32_t version;
        const char* operation;
        void (*call)(const void* table, simhost::SimHost& host);
    };
    const Case cases[] = {
        {"SP Access Suite", 3, "AccessAcquirePlugin",
         [](const void* table, simhost::SimHost& host) {
             Handle access = nullptr;
             static_cast<const AccessSuite*>(table)->AccessAcquirePlugin(host.pluginRef(), &access);
         }},
        {"AI Art Suite", 21, "ArtGetType",
         [](const void* table, simhost::SimHost& host) {
             int16_t type = 0;
             static_cast<const ArtSuite*>(table)->ArtGetType(
                 host.document().AddPath("p", {0, 1, 1, 0}).handle(), &type);
         }},
    };
    ASSERT_STREQ(kGrantedSuites[0].name, cases[0].suite);
    for (const Case& c : cases) {
        const void* table = Acquire<void>(c.suite, c.version);
        ASSERT_EQ(host.basicSuite()->SuiteRelease(c.suite, c.version), 0) << c.suite;
        const size_t before = host.violations().size();

        c.call(table, host);

        ASSERT_EQ(host.violations().size(), before + 1) << c.suite;
        EXPECT_EQ(host.violations().back(),
                  std::string(c.operation) + " called while \"" + c.suite + "\" is not acquired");
    }
}

TEST_F(BareHost, BalanceNamesWhatWasLeftBehind) {
    auto* strings = Acquire<UnicodeStringSuite>("AI Unicode String Suite", 9);
    HostTextHandle text = nullptr;
    ASSERT_EQ(strings->TextCreateFromBytes(&text, "x", 1, 0), 0);
    EXPECT_FALSE(simhost::JudgeBalance(host).ok);
    EXPECT_EQ(simhost::JudgeBalance(host).problems.size(), 2u); // the suite and the string

    strings->TextDestroy(&text);
    ASSERT_EQ(host.basicSuite()->SuiteRelease("AI Unicode String Suite", 9), 0);
    EXPECT_TRUE(simhost::JudgeBalance(host).ok);
    EXPECT_EQ(host.basicSuite()->SuiteRelease("AI Unicode String Suite", 9),
              simhost::kSuiteNotFound);
    EXPECT_EQ(host.violations().size(), 1u);
}

} // namespace
} // namespace simhost_self
