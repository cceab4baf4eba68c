// Ownership of host strings by ai::HostText.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "host/error.h"
#include "host/host_text.h"
#include "host/suite_pointers.h"
#include "plugin/plugin.h"
#include "tests/unit/support/recording_host.h"

namespace {

using testing_support::RecordingHost;

class HostTextOwnership : public ::testing::Test {
protected:
    void SetUp() override {
        MessageHeader header = testing_support::MakeHeader(host);
        ASSERT_EQ(plugin.OnStartup(&header), 0);
        host.calls.clear();
    }
    void TearDown() override {
        MessageHeader header = testing_support::MakeHeader(host);
        plugin.OnShutdown(&header);
    }
    RecordingHost host;
    ai::Plugin plugin{nullptr};
};

TEST_F(HostTextOwnership, NullMakesNoStringButEmptyTextDoes) {
    { ai::HostText none(nullptr); }
    EXPECT_TRUE(host.calls.empty());
    {
        ai::HostText empty("");
        EXPECT_NE(empty.Handle(), nullptr);
    }
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"TextCreateFromBytes(\"\", 0, 0)", "TextDestroy(\"\")"}));
}

TEST_F(HostTextOwnership, EveryMadeTextIsDestroyedOnceAlsoWhenAnExceptionLeavesTheScope) {
    try {
        ai::HostText first("Snugview");
        ai::HostText second(" 25.3");
        first.Append(second);
        host.failOperation = "TextAppend";
        host.failCode = 0x1234;
        first.Append(second);
        FAIL() << "append should have thrown";
    } catch (const ai::Error& error) {
        EXPECT_EQ(error.Code(), 0x1234);
    }
    EXPECT_EQ(host.liveTexts, 0);
    EXPECT_EQ(host.Count("TextDestroy"), 2u);
    EXPECT_EQ(host.CallsOf("TextDestroy").front(), "TextDestroy(\" 25.3\")");
}

TEST_F(HostTextOwnership, RefusedCreationThrowsTheHostsCode) {
    host.failOperation = "TextCreateFromBytes";
    host.failCode = 0x4E4F5045;
    EXPECT_THROW(
        {
            try {
                ai::HostText text("x");
            } catch (const ai::Error& error) {
                EXPECT_EQ(error.Code(), 0x4E4F5045);
                throw;
            }
        },
        ai::Error);
    EXPECT_EQ(host.Count("TextDestroy"), 0u);
}

TEST_F(HostTextOwnership, SwapMovesOwnershipWithoutHostCalls) {
    std::optional<ai::HostText> record(std::in_place);
    {
        ai::HostText temporary("Snugview");
        host.calls.clear();
        record->Swap(temporary);
        EXPECT_EQ(temporary.Handle(), nullptr);
    }
    EXPECT_TRUE(host.calls.empty()) << "the emptied temporary destroys nothing";
    EXPECT_NE(record->Handle(), nullptr);
    record.reset();
    EXPECT_EQ(host.CallsOf("TextDestroy"), std::vector<std::string>{"TextDestroy(\"Snugview\")"});
}

TEST_F(HostTextOwnership, TextOutlivingTheSuitesEndsWithoutAHostCall) {
    auto text = std::make_unique<ai::HostText>("late");
    MessageHeader header = testing_support::MakeHeader(host);
    plugin.OnShutdown(&header);
    host.calls.clear();
    text.reset();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.liveTexts, 1) << "the host never got the string back";
}

} // namespace
