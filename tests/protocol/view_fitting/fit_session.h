// A simulated host with the module loaded and started, and the readings the view-fitting tests
// take from its records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simhost/engine/simulated_host.h"
#include "simhost/session/session_judge.h"
#include "simhost/session/session_runner.h"
#include "tests/protocol/support/module_host.h"

namespace viewfit_testing {

class FitSession : public protocol::ModuleHostTest {
protected:
    void SetUp() override {
        ModuleHostTest::SetUp();
        if (HasFatalFailure())
            return;
        PrepareHost();
        ASSERT_EQ(host.Startup(), 0);
    }

    // What a test arranges before the module starts: menu groups, planned failures.
    virtual void PrepareHost() {}

    // Shut-down answers 0, and what the test's messages and shut-down did keeps the rules of a
    // session of this module.
    void TearDown() override {
        const std::vector<simhost::StepRecord> shutdown = simhost::RunSession(
            host, {{simhost::PlannedStep::Of(simhost::PlannedStep::Kind::Shutdown)}});
        simhost::JudgeOptions rules;
        rules.balance = simhost::BalanceRule::KnownModule;
        rules.answers = [](const simhost::StepRecord&, const simhost::PlannedFailure&) {
            return std::vector<Result>{0};
        };
        for (const std::string& problem : simhost::JudgeSession(host, shutdown, rules))
            ADD_FAILURE() << problem;
    }

    Handle Item(const std::string& key) {
        const simhost::MenuItem* item = host.menus().FindItem(key);
        return item != nullptr ? item->handle() : nullptr;
    }

    // The view back at the origin at zoom 1, with no request of the module's recorded.
    void ResetView() {
        simhost::View& view = host.view();
        view.center = {0, 0};
        view.zoom = 1.0;
        view.centersSet.clear();
        view.zoomsRequested.clear();
    }

    // Chooses "Snugview" with fresh records, so that only this message's calls are read.
    Result ChooseFit() {
        host.ClearRecords();
        return host.MenuGo(Item("Snugview"));
    }

    // Every operation called, in order.
    std::vector<std::string> AllOperations() {
        std::vector<std::string> operations;
        for (const simhost::CallRecord& call : host.log().calls())
            operations.push_back(call.operation);
        return operations;
    }

    // The operations called on one suite, in order.
    std::vector<std::string> OperationsOf(const std::string& suite) {
        std::vector<std::string> operations;
        for (const simhost::CallRecord& call : host.log().calls())
            if (call.suite == suite)
                operations.push_back(call.operation);
        return operations;
    }

    // The art each call of the operation named first, in call order.
    std::vector<std::string> ArtNamedBy(const std::string& operation) {
        std::vector<std::string> names;
        for (const simhost::CallRecord& call : host.log().CallsOf(operation)) {
            const std::string prefix = "art '";
            const size_t start = call.arguments.find(prefix);
            if (start == std::string::npos)
                continue;
            const size_t end = call.arguments.find('\'', start + prefix.size());
            names.push_back(
                call.arguments.substr(start + prefix.size(), end - start - prefix.size()));
        }
        return names;
    }

    uint64_t FirstSequenceOf(const std::string& operation) {
        const auto calls = host.log().CallsOf(operation);
        return calls.empty() ? 0 : calls.front().sequence;
    }

    uint64_t LastSequenceOf(const std::vector<std::string>& operations) {
        uint64_t last = 0;
        for (const simhost::CallRecord& call : host.log().calls())
            if (std::find(operations.begin(), operations.end(), call.operation) != operations.end())
                last = std::max(last, call.sequence);
        return last;
    }
};

inline constexpr char kViewSuite[] = "AI Document View Suite";

} // namespace viewfit_testing
