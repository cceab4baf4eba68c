// What the Snugview product checks share: the product's published names and texts
// (product_names.h), whether the module under test is that product at all, and one started
// session of it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "simhost/engine/simulated_host.h"
#include "simhost/product/product_names.h"
#include "simhost/protocol_checks/check.h"

namespace simhost {

// When a product check is skipped: for any module but the product (ForSnugview).
inline constexpr char kSkippedWhenNotTheProduct[] = "the module installs no \"Snugview\" item";

// Runs body only for a module that installs the "Snugview" item; any other module has the
// check skipped, with the reason.
CheckFindings ForSnugview(const CheckOptions& options,
                          const std::function<void(CheckFindings&)>& body);

// Loads the module into host and sends start-up and the application-started notifiers; false,
// with the problem in findings, when the module cannot be loaded or its start-up fails.
bool StartProduct(SimHost& host, const CheckOptions& options, CheckFindings& findings);

// Sends shut-down to a started module.
void StopProduct(SimHost& host);

// The module's item with this label, or null.
MenuItem* ProductItem(SimHost& host, const char* label);

// Text with its line ends spelt out, quoted, for a one-line report.
std::string Quoted(const std::string& text);

void AddFitViewCheck(std::vector<ValidatorCheck>& checks);
void AddMenuChecks(std::vector<ValidatorCheck>& checks);
// Every check of the product, in the order the validator runs them (validator/checks.cpp).
void AddProductChecks(std::vector<ValidatorCheck>& checks);

} // namespace simhost
