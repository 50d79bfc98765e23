#pragma once
// The store page of this application, opened by the rate controls.

#include <string>

namespace salon {

/// The store's web address with /store/apps/details?id=<identifier of the running application>.
std::string storePageUrl();
/// Writes "rate" to the log and opens the store page in the device's browser.
void openStorePage();

}  // namespace salon
