// OwnedArtList: what counts as found, and giving the list back exactly once on every path.
#include <cstdint>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/suite_pointers.h"
#include "snugview/art_list.h"

namespace {

std::vector<void*> gReleased;

extern "C" Result RecordRelease(void* handle) {
    gReleased.push_back(handle);
    return 0;
}

class OwnedArtListTest : public testing::Test {
protected:
    void SetUp() override {
        gReleased.clear();
        suite_.MemoryReleaseHandle = RecordRelease;
        host::gMdMemorySuite = &suite_;
    }
    void TearDown() override { host::gMdMemorySuite = nullptr; }

    // What a request hands out: a handle to an array of two art handles.
    Handle art_[2] = {reinterpret_cast<Handle>(0xA1), reinterpret_cast<Handle>(0xA2)};
    Handle* elements_ = art_;
    ArtList list_ = &elements_;
    // A handle whose list is missing.
    Handle* noElements_ = nullptr;
    ArtList noList_ = &noElements_;

private:
    MdMemorySuite suite_{};
};

// What the request leaves in the handle output.
enum class HandedOut { Nothing, HandleWithoutList, List };

struct CountCase {
    const char* name;
    HandedOut handedOut;
    int32_t count;
    int32_t usable;

    friend void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }
};

class OwnedArtListCount : public OwnedArtListTest, public testing::WithParamInterface<CountCase> {
protected:
    ArtList HandleFor(HandedOut handedOut) {
        switch (handedOut) {
        case HandedOut::List:
            return list_;
        case HandedOut::HandleWithoutList:
            return noList_;
        case HandedOut::Nothing:
            break;
        }
        return nullptr;
    }
};

TEST_P(OwnedArtListCount, CountsOnlyWhatCanBeRead) {
    const CountCase& c = GetParam();
    {
        snugview::OwnedArtList owned;
        *owned.HandleOutput() = HandleFor(c.handedOut);
        *owned.CountOutput() = c.count;
        EXPECT_EQ(owned.Count(), c.usable);
        if (c.usable > 0) {
            EXPECT_EQ(owned.At(c.usable - 1), art_[c.usable - 1]);
        }
    }
    // Whatever handle was handed out is given back, a handle without a list too.
    const ArtList handle = HandleFor(c.handedOut);
    EXPECT_EQ(gReleased, handle != nullptr ? std::vector<void*>{static_cast<void*>(handle)}
                                           : std::vector<void*>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnedArtListCount,
    testing::Values(CountCase{"Found", HandedOut::List, 2, 2},
                    CountCase{"NothingMatched", HandedOut::List, 0, 0},
                    CountCase{"NegativeCount", HandedOut::List, -3, 0},
                    // A request that failed half way: a count but nothing to read it from.
                    CountCase{"CountWithoutList", HandedOut::Nothing, 2, 0},
                    // A handle, but no list behind it: as little to read.
                    CountCase{"CountWithHandleButNoList", HandedOut::HandleWithoutList, 2, 0},
                    CountCase{"NothingHandedOut", HandedOut::Nothing, 0, 0}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(OwnedArtListTest, GivenBackWhenAnExceptionLeavesItsScope) {
    EXPECT_THROW(
        {
            snugview::OwnedArtList owned;
            *owned.HandleOutput() = list_;
            throw std::bad_alloc();
        },
        std::bad_alloc);
    EXPECT_EQ(gReleased, std::vector<void*>{static_cast<void*>(list_)});
}

TEST_F(OwnedArtListTest, OutputsStartEmpty) {
    snugview::OwnedArtList owned;
    EXPECT_EQ(*owned.HandleOutput(), nullptr);
    EXPECT_EQ(*owned.CountOutput(), 0);
}

} // namespace
