#pragma once

#include <string>

namespace berview {

// The environment variable that names another folder of shipped modules.
inline constexpr char kModulesDirVariable[] = "BREVIK_ASN1_DIR";

// The folder --guess and --type read without --modules: $BREVIK_ASN1_DIR when it is
// set and not empty, else the "asn1" folder of the shared files (share/brevik/asn1 of
// an installation, the copy the build puts beside the program in a build tree).
std::string ShippedModulesDir();

}  // namespace berview
