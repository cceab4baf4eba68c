// Writing and reading the replay file of a random sequence.
#include "simhost/sequences/sequence_file.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "simhost/json/json_document.h"
#include "simhost/platform/file_bytes.h"
#include "simhost/platform/file_fingerprint.h"
#include "simhost/platform/file_problems.h"
#include "simhost/sequences/sequence_run.h"

namespace simhost {

namespace {

constexpr const char* kFormat = "simhost-sequence";
// Version 2 added the module; version 1 files are read still.
constexpr int kVersion = 2;
constexpr int kVersionWithoutModule = 1;
// A replay file is a few hundred bytes; anything far larger is not one.
constexpr size_t kLargestFile = size_t{1024} * 1024;

const char* OutputsName(Outputs outputs) {
    return outputs == Outputs::Written ? "written" : "not-written";
}

struct Failure {
    std::string pointer;
    std::string message;
};

const Json& Field(const Json& object, const char* name, const std::string& pointer) {
    if (!object.is_object())
        throw Failure{pointer, "expected an object"};
    const auto found = object.find(name);
    if (found == object.end())
        throw Failure{pointer, std::string("expected the field \"") + name + "\""};
    return *found;
}

uint64_t WholeNumber(const Json& value, const std::string& pointer) {
    if (!value.is_number_unsigned())
        throw Failure{pointer, "expected a whole number from 0, found " + JsonText(value)};
    return value.get<uint64_t>();
}

std::string Text(const Json& value, const std::string& pointer) {
    if (!value.is_string())
        throw Failure{pointer, "expected a string, found " + JsonText(value)};
    return value.get<std::string>();
}

SequenceFault ReadFault(const Json& value, const std::string& pointer) {
    SequenceFault fault;
    fault.operation = Text(Field(value, "operation", pointer), pointer + "/operation");
    fault.call = WholeNumber(Field(value, "call", pointer), pointer + "/call");
    if (fault.call == 0)
        throw Failure{pointer + "/call", "expected a call number from 1, found 0"};
    const Json& persistent = Field(value, "persistent", pointer);
    if (!persistent.is_boolean())
        throw Failure{pointer + "/persistent", "expected true or false"};
    fault.persistent = persistent.get<bool>();
    const std::string outputs = Text(Field(value, "outputs", pointer), pointer + "/outputs");
    if (outputs != "written" && outputs != "not-written")
        throw Failure{pointer + "/outputs",
                      "expected \"written\" or \"not-written\", found \"" + outputs + "\""};
    fault.outputs = outputs == "written" ? Outputs::Written : Outputs::NotWritten;
    return fault;
}

bool IsSha256(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

RecordedModule ReadModule(const Json& value) {
    RecordedModule module;
    module.file = Text(Field(value, "file", "/module"), "/module/file");
    if (module.file.empty())
        throw Failure{"/module/file", "expected the module's path, found \"\""};
    module.sha256 = Text(Field(value, "sha256", "/module"), "/module/sha256");
    if (!IsSha256(module.sha256))
        throw Failure{"/module/sha256",
                      "expected 64 lowercase hex digits, found \"" + module.sha256 + "\""};
    return module;
}

// The file's version: the one written now, or the one before it.
int ReadVersion(const Json& root) {
    const Json& format = Field(root, "format", "");
    const Json& version = Field(root, "version", "");
    if (format != kFormat || (version != kVersion && version != kVersionWithoutModule))
        throw Failure{"", std::string("expected \"format\": \"") + kFormat +
                              "\" and \"version\": " + std::to_string(kVersion) + " (or " +
                              std::to_string(kVersionWithoutModule) + "), found " +
                              JsonText(format) + " and " + JsonText(version)};
    return version.get<int>();
}

SequencePlan ReadPlan(const Json& root) {
    SequencePlan plan;
    const Json& document = Field(root, "document", "");
    plan.documentSeed = WholeNumber(Field(document, "seed", "/document"), "/document/seed");
    plan.document = WholeNumber(Field(document, "index", "/document"), "/document/index");
    const std::string name = Text(Field(document, "name", "/document"), "/document/name");
    const std::string expected = SequenceDocumentName(plan);
    if (expected.empty())
        throw Failure{"/document/index", "no document of that index"};
    if (name != expected)
        throw Failure{"/document/name", "expected \"" + expected + "\", the document of seed " +
                                            std::to_string(plan.documentSeed) + " and index " +
                                            std::to_string(plan.document) + ", found \"" + name +
                                            "\""};
    const Json& steps = Field(root, "steps", "");
    if (!steps.is_array())
        throw Failure{"/steps", "expected a list of steps"};
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string pointer = "/steps/" + std::to_string(i);
        const std::optional<SequenceStep> step = ReadStepText(Text(steps[i], pointer));
        if (!step)
            throw Failure{pointer, "expected startup, notify, update, choose N (from 1), about, "
                                   "unload, reload, quit-notify or shutdown, found " +
                                       JsonText(steps[i])};
        plan.steps.push_back(*step);
    }
    if (const std::string problem = OrderProblem(plan.steps); !problem.empty())
        throw Failure{"/steps", "the host would not send this order: " + problem};
    const Json& faults = Field(root, "faults", "");
    if (!faults.is_array())
        throw Failure{"/faults", "expected a list of faults"};
    for (size_t i = 0; i < faults.size(); ++i)
        plan.faults.push_back(ReadFault(faults[i], "/faults/" + std::to_string(i)));
    return plan;
}

} // namespace

std::optional<RecordedModule> RecordModule(const std::string& path, std::string& problem) {
    std::optional<std::string> sha256 = FileSha256(path, problem);
    if (!sha256)
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return RecordedModule{error ? path : full.lexically_normal().string(), std::move(*sha256)};
}

std::string SequenceFileText(const SequencePlan& plan, const RecordedModule& module) {
    Json steps = Json::array();
    for (const SequenceStep& step : plan.steps)
        steps.push_back(StepText(step));
    Json faults = Json::array();
    for (const SequenceFault& fault : plan.faults)
        faults.push_back({{"operation", fault.operation},
                          {"call", fault.call},
                          {"persistent", fault.persistent},
                          {"outputs", OutputsName(fault.outputs)}});
    const Json root = {
        {"format", kFormat},
        {"version", kVersion},
        {"module", {{"file", module.file}, {"sha256", module.sha256}}},
        {"document",
         {{"seed", plan.documentSeed},
          {"index", plan.document},
          {"name", SequenceDocumentName(plan)}}},
        {"steps", steps},
        {"faults", faults},
    };
    return JsonText(root, 2) + "\n";
}

std::string WriteSequenceFile(const std::string& path, const SequencePlan& plan,
                              const RecordedModule& module) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << SequenceFileText(plan, module);
    file.close();
    if (!file)
        return "cannot write " + path;
    return "";
}

SequenceFileRead ReadSequenceFile(const std::string& path) {
    std::string problem;
    const std::optional<FileBytes> bytes = FileBytes::Open(path, problem);
    if (!bytes)
        return {std::nullopt, std::nullopt, FileNameForUser(path) + ": " + problem};
    if (bytes->view().size() > kLargestFile)
        return {std::nullopt, std::nullopt, path + ": not a sequence file (over 1 MiB)"};
    const std::string text(bytes->view());
    JsonError error;
    const std::optional<Json> root = ParseJsonDocument(text, error);
    if (!root)
        return {std::nullopt, std::nullopt,
                path + ": not JSON: line " + std::to_string(error.line) + ", column " +
                    std::to_string(error.column) + ": " + error.what};
    try {
        SequenceFileRead read;
        if (ReadVersion(*root) != kVersionWithoutModule)
            read.module = ReadModule(Field(*root, "module", ""));
        read.plan = ReadPlan(*root);
        return read;
    } catch (const Failure& failure) {
        const std::string where = failure.pointer.empty() ? "" : "at " + failure.pointer + ": ";
        return {std::nullopt, std::nullopt, path + ": " + where + failure.message};
    }
}

} // namespace simhost
