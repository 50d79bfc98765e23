/*
 * Turns the command line into an exit status: 2 for a bad argument, 0 after help, otherwise the
 * run's own result.
 */
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "sparkle_salon: %s\n%s", error.c_str(), app::kUsage);
    return 2;
  }
  if (options->help) {
    std::fputs(app::kUsage, stdout);
    return 0;
  }
  return app::run(*options);
}
