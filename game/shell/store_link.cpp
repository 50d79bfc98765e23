/*
 * Builds the store address from the device's host and application id, then opens it.
 */
#include "game/shell/store_link.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace salon {

std::string storePageUrl() {
  // The path begins with a slash, so the host is expected without a trailing one.
  return std::string(eng::Device::storeHost()) +
         "/store/apps/details?id=" + eng::urlEncode(eng::Device::applicationId());
}

void openStorePage() {
  eng::logInfo("rate");
  eng::Device::openUrl(storePageUrl());
}

}  // namespace salon
