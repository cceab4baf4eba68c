// The documents the Snugview product checks fit the view to: fixed ones that each hold one thing
// the fit must get right (objects far apart, clipping groups that report the art they hide,
// clips of paths, compound paths and text frames, empty clips, transformed bounds unlike the
// plain ones, tiny and huge windows, the zoom limits, a query failed on purpose), then the
// validator's own documents, then documents drawn from the seed that mix all of these.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simhost/engine/faults.h"
#include "simhost/engine/simulated_host.h"
#include "simhost/product/fit_oracle.h"

namespace simhost {

struct ProductDocument {
    std::string name;
    std::function<void(SimHost&)> build; // the art, the selection and the view
    // A query of the fit failed on purpose while the command runs, with its outputs so.
    std::optional<FailedQuery> failed = std::nullopt;
    Outputs outputs = Outputs::NotWritten;
};

// How many documents are drawn from the seed, beside the fixed ones.
inline constexpr int kDrawnProductDocuments = 12;

std::vector<ProductDocument> ProductDocuments(uint64_t seed);

} // namespace simhost
