// Random message sequences and the host's order rules.
#include "simhost/sequences/sequence_plan.h"

#include <array>
#include <utility>

namespace simhost {

namespace {

using Kind = SequenceStep::Kind;

constexpr std::array<std::pair<Kind, const char*>, 9> kStepNames = {{
    {Kind::Startup, "startup"},
    {Kind::Notify, "notify"},
    {Kind::Update, "update"},
    {Kind::Choose, "choose"},
    {Kind::About, "about"},
    {Kind::Unload, "unload"},
    {Kind::Reload, "reload"},
    {Kind::QuitNotify, "quit-notify"},
    {Kind::Shutdown, "shutdown"},
}};

const char* NameOf(Kind kind) {
    for (const auto& [each, name] : kStepNames) {
        if (each == kind)
            return name;
    }
    return "?";
}

enum class State { Off, Running, Unloaded };

// The state after step, or nothing when the rules forbid it in this state.
std::optional<State> After(State state, Kind kind) {
    switch (state) {
    case State::Off:
        return kind == Kind::Startup ? std::optional(State::Running) : std::nullopt;
    case State::Unloaded:
        return kind == Kind::Reload ? std::optional(State::Running) : std::nullopt;
    case State::Running:
        break;
    }
    if (kind == Kind::Startup || kind == Kind::Reload)
        return std::nullopt;
    if (kind == Kind::Unload)
        return State::Unloaded;
    if (kind == Kind::Shutdown)
        return State::Off;
    return State::Running;
}

} // namespace

std::string StepText(const SequenceStep& step) {
    std::string text = NameOf(step.kind);
    if (step.kind == Kind::Choose)
        text.append(" ").append(std::to_string(step.item));
    return text;
}

std::optional<SequenceStep> ReadStepText(const std::string& text) {
    for (const auto& [kind, name] : kStepNames) {
        const std::string prefix = name;
        if (kind != Kind::Choose && text == prefix)
            return SequenceStep{kind};
        if (kind != Kind::Choose || !text.starts_with(prefix + " "))
            continue;
        const std::string number = text.substr(prefix.size() + 1);
        if (number.empty() || number.size() > 6 ||
            number.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const size_t item = std::stoul(number);
        if (item == 0)
            return std::nullopt;
        return SequenceStep{kind, item};
    }
    return std::nullopt;
}

std::string FaultText(const SequenceFault& fault) {
    return fault.operation + " call " + std::to_string(fault.call) +
           (fault.persistent ? " on" : "") +
           (fault.outputs == Outputs::Written ? ", outputs written" : ", outputs not written");
}

std::string StepsText(const std::vector<SequenceStep>& steps) {
    std::string text;
    for (const SequenceStep& step : steps)
        text += (text.empty() ? "" : ", ") + StepText(step);
    return text;
}

std::vector<SequenceStep> Normalise(const std::vector<SequenceStep>& steps) {
    std::vector<SequenceStep> kept;
    State state = State::Off;
    for (const SequenceStep& step : steps) {
        if (const std::optional<State> next = After(state, step.kind)) {
            kept.push_back(step);
            state = *next;
        }
    }
    if (state == State::Unloaded)
        kept.push_back({Kind::Reload});
    if (state != State::Off)
        kept.push_back({Kind::Shutdown});
    return kept;
}

std::string OrderProblem(const std::vector<SequenceStep>& steps) {
    State state = State::Off;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::optional<State> next = After(state, steps[i].kind);
        if (!next) {
            const char* why = state == State::Off        ? "the module is not running"
                              : state == State::Unloaded ? "after unload only reload may come"
                                                         : "the module is already running";
            return "step " + std::to_string(i + 1) + " (" + StepText(steps[i]) + "): " + why;
        }
        state = *next;
    }
    if (state != State::Off)
        return "the sequence ends before the module is shut down";
    return "";
}

std::vector<SequenceStep> DrawSteps(std::mt19937_64& random, size_t length, size_t items) {
    // What a running module is sent, weighted as a user's day would: commands and updates most.
    struct Weighted {
        Kind kind;
        int weight;
    };
    static constexpr std::array<Weighted, 7> kRunning = {{{Kind::Notify, 2},
                                                          {Kind::Update, 3},
                                                          {Kind::Choose, 5},
                                                          {Kind::About, 1},
                                                          {Kind::Unload, 2},
                                                          {Kind::QuitNotify, 1},
                                                          {Kind::Shutdown, 2}}};
    int total = 0;
    for (const Weighted& each : kRunning)
        total += each.weight;
    std::uniform_int_distribution<int> pick(1, total);
    std::uniform_int_distribution<size_t> item(1, items == 0 ? 1 : items);
    std::vector<SequenceStep> steps;
    State state = State::Off;
    while (steps.size() < length) {
        SequenceStep step{Kind::Startup};
        if (state == State::Unloaded)
            step.kind = Kind::Reload;
        if (state == State::Running) {
            int left = pick(random);
            for (const Weighted& each : kRunning) {
                left -= each.weight;
                if (left <= 0) {
                    step.kind = each.kind;
                    break;
                }
            }
        }
        if (step.kind == Kind::Choose) {
            if (items == 0)
                step.kind = Kind::Update;
            else
                step.item = item(random);
        }
        steps.push_back(step);
        state = *After(state, step.kind);
    }
    if (state == State::Running)
        steps.push_back({Kind::QuitNotify});
    return Normalise(steps);
}

} // namespace simhost
