#include "shipped_modules.h"

#include "platform/web_assets.h"

#include <cstdlib>

namespace berview {

std::string ShippedModulesDir() {
  const char* override = std::getenv(kModulesDirVariable);
  if (override != nullptr && *override != '\0') return override;
  // Found relative to the program, so that no path of the build is kept in it.
  return platform::SharedFilesDir() + "asn1";
}

}  // namespace berview
