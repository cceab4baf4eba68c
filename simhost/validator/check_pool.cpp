// Running the checks several at a time, each in child processes of its own, and telling their
// results in the checks' order.
#include "simhost/validator/check_pool.h"

#include <algorithm>
#include <optional>

#include "simhost/isolation/steady_seconds.h"
#include "simhost/platform/parallel_work.h"

namespace simhost {

namespace {

// The check whose hang in start-up stands for every check not yet started: it starts the
// module with nothing else going on, so its hang is not one that a refused suite or a failed
// host call brought about.
constexpr const char* kStartupCheck = "lifecycle/startup-shutdown";

CheckResult SkippedForStartupHang(const ValidatorCheck& check) {
    CheckResult result;
    result.name = check.name;
    result.description = check.description;
    result.status = CheckStatus::Skipped;
    result.skippedBecause = std::string("the module hangs in start-up, see ") + kStartupCheck;
    return result;
}

class CheckPool {
public:
    explicit CheckPool(const ValidationOptions& options)
        : options_(options), results_(options.checks.size()) {}

    std::vector<CheckResult> Run() {
        RunStartupCheckFirst();
        const size_t workers = std::clamp<size_t>(options_.jobs, 1, results_.size());
        RunOnThreads(static_cast<unsigned>(workers), [this] { Work(); });
        std::vector<CheckResult> results;
        results.reserve(results_.size());
        for (std::optional<CheckResult>& result : results_)
            results.push_back(std::move(*result));
        return results;
    }

private:
    // Alone and before any other, so that a module that hangs in start-up costs one time limit,
    // not one per check running beside it.
    void RunStartupCheckFirst() {
        for (size_t index = 0; index < results_.size(); ++index) {
            const ValidatorCheck& check = *options_.checks[index];
            if (check.name != kStartupCheck)
                continue;
            CheckResult result = RunCheck(options_, check);
            startupHangs_ = result.hungInStartup;
            results_[index] = std::move(result);
            TellFinishedInOrder();
        }
    }

    void Work() {
        lock_.lock();
        while (next_ < results_.size()) {
            const size_t index = next_++;
            const ValidatorCheck& check = *options_.checks[index];
            if (results_[index])
                continue;
            if (startupHangs_) {
                results_[index] = SkippedForStartupHang(check);
            } else {
                lock_.unlock();
                CheckResult result = RunCheck(options_, check);
                lock_.lock();
                results_[index] = std::move(result);
            }
            TellFinishedInOrder();
        }
        lock_.unlock();
    }

    // Called with the lock held.
    void TellFinishedInOrder() {
        while (told_ < results_.size() && results_[told_]) {
            if (options_.onResult)
                options_.onResult(*results_[told_]);
            ++told_;
        }
    }

    const ValidationOptions& options_;
    WorkLock lock_;
    std::vector<std::optional<CheckResult>> results_;
    size_t next_ = 0;
    size_t told_ = 0;
    bool startupHangs_ = false;
};

} // namespace

ValidationReport RunValidation(const ValidationOptions& options) {
    ValidationReport report;
    report.module = options.module;
    report.seed = options.seed;
    const double start = SteadySeconds();
    if (!options.checks.empty())
        report.checks = CheckPool(options).Run();
    report.seconds = SteadySeconds() - start;
    return report;
}

} // namespace simhost
