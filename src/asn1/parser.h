#pragma once

#include "asn1/finding.h"
#include "asn1/reader_limits.h"
#include "asn1/syntax.h"

#include <memory>
#include <string>
#include <vector>

namespace asn1 {

// Parses every module of one file. A syntax error ends the file's parse (the modules
// before it stay) and is added to `findings`, as are the warnings for notation the
// parser skips (MACRO definitions, values of macro notation).
syntax::ParsedFile ParseModuleFile(std::string fileName, std::shared_ptr<const std::string> text,
                                   const ReaderLimits& limits, std::vector<Finding>& findings);

// A type written in an information object's field ("ARGUMENT InitialDPArg"); null
// when the tokens are not one type.
std::unique_ptr<syntax::TypeNode> ParseTypeTokens(std::vector<Token> tokens, const std::string& fileName,
                                                  const ReaderLimits& limits);

// The text from the first to the last token, as written in the module.
std::string TokensText(const std::vector<Token>& tokens);

// True for a name that starts with an upper-case letter (type, class, module names).
bool IsUpperName(std::string_view name);

}  // namespace asn1
