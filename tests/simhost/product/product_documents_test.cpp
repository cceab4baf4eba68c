// The documents the fit check chooses the command on: besides its own, the validator's documents
// and some drawn from the seed; each query it fails on purpose fails once writing nothing and
// once writing its outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "simhost/product/product_documents.h"
#include "simhost/protocol_checks/validation_session.h"

namespace simhost_self {
namespace {

std::vector<std::string> Names(const std::vector<simhost::ProductDocument>& documents) {
    std::vector<std::string> names;
    names.reserve(documents.size());
    for (const simhost::ProductDocument& document : documents)
        names.push_back(document.name);
    return names;
}

TEST(ProductDocuments, HoldTheValidatorsDocumentsAndOnesDrawnFromTheSeed) {
    const std::vector<std::string> names = Names(simhost::ProductDocuments(5));
    std::vector<std::string> shared;
    for (const simhost::ValidationDocument& document : simhost::ValidationDocuments(5))
        shared.push_back(document.name);
    ASSERT_FALSE(shared.empty());
    const auto first = std::find(names.begin(), names.end(), shared.front());
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<ptrdiff_t>(shared.size())),
              shared);
    // The drawn ones close the list, numbered from 1.
    const auto drawn = first + static_cast<ptrdiff_t>(shared.size());
    ASSERT_NE(drawn, names.end());
    int number = 0;
    for (auto name = drawn; name != names.end(); ++name)
        EXPECT_EQ(*name, "drawn from seed 5, number " + std::to_string(++number));
    // Another seed draws other documents under other names.
    EXPECT_NE(Names(simhost::ProductDocuments(6)).back(), names.back());
}

TEST(ProductDocuments, FailEachQueryOfTheDocumentOfFailuresWithAndWithoutItsOutputs) {
    std::map<std::string, std::set<simhost::Outputs>> outputsByName;
    for (const simhost::ProductDocument& document : simhost::ProductDocuments(5)) {
        if (document.failed && !document.name.starts_with("drawn "))
            outputsByName[document.name].insert(document.outputs);
    }
    const std::set<simhost::Outputs> both{simhost::Outputs::NotWritten, simhost::Outputs::Written};
    for (const char* name :
         {"the selection query failing", "the zoom query failing",
          "the visible area's query failing", "the union's size mapping failing"})
        EXPECT_EQ(outputsByName[name], both) << name;
}

} // namespace
} // namespace simhost_self
