// SuiteHolder over tables of the test's own, including an optional section.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/suite_holder.h"
#include "host/suite_pointers.h"
#include "tests/unit/support/recording_host.h"

namespace {

using testing_support::RecordingHost;

const void* sBasicA = nullptr;
const void* sMainA = nullptr;
const void* sMainB = nullptr;
const void* sOptionalA = nullptr;
const void* sOptionalB = nullptr;
uint16_t sUseCount = 0;

const host::SuiteEntry kBasic[] = {{"Basic A", 1, &sBasicA}, {"Skipped", 1, nullptr}};
const host::SuiteEntry kMainWithOptional[] = {
    {"Main A", 2, &sMainA},
    {"Main B", 3, &sMainB},
    {nullptr, host::kOptionalSuitesMarker, nullptr},
    {"Optional A", 4, &sOptionalA},
    {"Optional B", 5, &sOptionalB},
    {nullptr, 0, nullptr},
};
const host::SuiteEntry kMainPlain[] = {{"Main A", 2, &sMainA}, {nullptr, 0, nullptr}};

const host::SuiteTables kWithOptional{kBasic, 2, kMainWithOptional, &sUseCount};
const host::SuiteTables kPlain{kBasic, 2, kMainPlain, &sUseCount};

class SuiteHolderTables : public ::testing::Test {
protected:
    void SetUp() override { sUseCount = 0; }
    RecordingHost host;
};

TEST_F(SuiteHolderTables, AcquiresInOrderCountsAndReleasesInTheSameOrder) {
    {
        host::SuiteHolder holder(kWithOptional);
        EXPECT_EQ(holder.AcquireResult(), 0);
        EXPECT_EQ(holder.RequiredCount(), 2);
        EXPECT_EQ(holder.OptionalTotal(), 2);
        EXPECT_EQ(holder.OptionalAcquired(), 2);
        EXPECT_EQ(sUseCount, 1);
        EXPECT_EQ(host.acquired, (std::vector<std::string>{"Basic A", "Main A", "Main B",
                                                           "Optional A", "Optional B"}));
    }
    EXPECT_EQ(host.released, host.acquired);
    EXPECT_EQ(sUseCount, 0);
    for (const void* pointer : {sBasicA, sMainA, sMainB, sOptionalA, sOptionalB})
        EXPECT_EQ(pointer, nullptr);
}

TEST_F(SuiteHolderTables, RefusedOptionalSuiteIsTriedAgainLater) {
    host.refuseSuite = "Optional A";
    host.refuseCode = 0x4E4F5045;
    host::SuiteHolder holder(kWithOptional);
    EXPECT_EQ(holder.AcquireResult(), 0);
    EXPECT_EQ(holder.OptionalAcquired(), 1);
    EXPECT_EQ(sOptionalA, nullptr);

    host.refuseSuite.clear();
    holder.AcquireOptional();
    EXPECT_EQ(holder.OptionalAcquired(), 2);
    EXPECT_NE(sOptionalA, nullptr);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "SuiteAcquire(Optional B, 5)"), 1)
        << "already held, not asked again";
    host.calls.clear();
    holder.AcquireOptional();
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(SuiteHolderTables, WithoutTheMarkerThereIsNothingOptional) {
    host::SuiteHolder holder(kPlain);
    EXPECT_EQ(holder.OptionalTotal(), 0);
    host.calls.clear();
    holder.AcquireOptional();
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(SuiteHolderTables, HeldSuitesAreNotAskedForAgainAndReleasedOnlyAtTheLastHolder) {
    auto first = std::make_unique<host::SuiteHolder>(kPlain);
    host.calls.clear();
    {
        host::SuiteHolder second(kPlain);
        EXPECT_EQ(sUseCount, 2);
        EXPECT_TRUE(host.calls.empty());
    }
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(sUseCount, 1);
    first.reset();
    EXPECT_EQ(host.released, (std::vector<std::string>{"Basic A", "Main A"}));
}

TEST_F(SuiteHolderTables, ReleaseStopsAtTheFirstFailure) {
    {
        host::SuiteHolder holder(kPlain);
        host.failOperation = "SuiteRelease";
        host.failCode = 0x4E4F5045;
    }
    EXPECT_EQ(host.released, std::vector<std::string>{"Basic A"});
    EXPECT_EQ(sBasicA, nullptr);
    EXPECT_NE(sMainA, nullptr) << "suites after the failing one stay acquired";
    sMainA = nullptr;
}

TEST_F(SuiteHolderTables, RefusedRequiredSuiteIsNotReleasedEvenIfTheHostWroteASlot) {
    host.refuseSuite = "Main B";
    host.refuseCode = 0x4E4F5045;
    host.refuseWrites = reinterpret_cast<const void*>(0xBAD);
    {
        host::SuiteHolder holder(kWithOptional);
        EXPECT_EQ(holder.AcquireResult(), 0x4E4F5045);
        EXPECT_EQ(holder.RequiredCount(), 2);
        EXPECT_EQ(holder.OptionalAcquired(), 0);
        EXPECT_EQ(sUseCount, 0);
        EXPECT_EQ(sMainB, nullptr);
        holder.PinUseCount();
    }
    EXPECT_EQ(host.released, (std::vector<std::string>{"Basic A", "Main A"}));
}

TEST(ModuleSuiteTables, NinetyThreeSuitesEachWithAPointerOfItsOwn) {
    const host::SuiteTables& tables = host::ModuleSuiteTables();
    ASSERT_EQ(tables.basicCount, 7u);
    std::vector<const void**> destinations;
    std::vector<std::string> names;
    for (size_t i = 0; i < tables.basicCount; ++i)
        destinations.push_back(tables.basic[i].destination), names.push_back(tables.basic[i].name);
    size_t main = 0;
    for (; tables.main[main].name != nullptr; ++main)
        destinations.push_back(tables.main[main].destination),
            names.push_back(tables.main[main].name);
    EXPECT_EQ(main, 86u);
    EXPECT_EQ(tables.main[main].version, 0) << "no optional section";
    std::sort(destinations.begin(), destinations.end());
    EXPECT_EQ(std::adjacent_find(destinations.begin(), destinations.end()), destinations.end());
    EXPECT_EQ(destinations.front() != nullptr, true);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

} // namespace
