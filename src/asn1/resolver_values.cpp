/*
 * Evaluates integer and object identifier values written as tokens, following value references
 * across modules through Lookup for up to kMaxChain levels. EvalInteger and EvalOid return nullopt
 * for any form they do not accept, and EvalOid uses WellKnownArc for named arcs near the root.
 * CollectValues records each module's integer and object identifier constants into m_integers and
 * m_oidValues, with GovernorKind deciding each value's kind from its declared type.
 */
#include "asn1/parser.h"
#include "asn1/resolver.h"

namespace asn1::resolve {

// Accepts exactly one number or one lower-case value reference, optionally preceded by '-'; longer
// expressions give nullopt. With limit ::= 5, '-limit' yields -5 through the recursion.
std::optional<std::int64_t> Resolver::EvalInteger(const std::vector<Token>& tokens, const ModuleInfo& module,
                                                  int depth) {
  if (tokens.empty() || depth > kMaxChain) return std::nullopt;
  std::size_t i = 0;
  bool negative = false;
  if (tokens[0].kind == TokenKind::Symbol && tokens[0].text == "-") {
    negative = true;
    i = 1;
  }
  if (i + 1 != tokens.size()) return std::nullopt;
  if (tokens[i].kind == TokenKind::Number) {
    std::int64_t value = 0;
    for (char c : tokens[i].text) {
      // Stops before value * 10 + 9 could exceed INT64_MAX, so a literal near or past that bound,
      // such as nineteen nines, yields nullopt.
      if (value > (INT64_MAX - 9) / 10) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
  }
  // An upper-case name is a type reference, not a value.
  if (tokens[i].kind != TokenKind::Name || IsUpperName(tokens[i].text)) return std::nullopt;
  Found found = Lookup(module, tokens[i].text, {module.file, tokens[i].line, tokens[i].column});
  if (found.assignment == nullptr || found.assignment->kind != AssignmentKind::Value) return std::nullopt;
  auto value = EvalInteger(found.assignment->value, *found.module, depth + 1);
  if (value && negative) return -*value;
  return value;
}

// Evaluates text such as '42' or 'maxSize' against the module's references, dropping the final
// token of Tokenize first.
std::optional<std::int64_t> Resolver::EvalIntegerText(std::string_view text, const ModuleInfo& module) {
  if (text.empty()) return std::nullopt;
  auto tokens = Tokenize(text);
  tokens.pop_back();
  return EvalInteger(tokens, module, 0);
}

// Maps the standard names of object identifier arcs near the root, by position. Position 0 takes
// the root names, position 1 takes the second-level names under itu-t (0) and iso (1), and
// position 2 takes the single letters a to z as 1 to 26 under itu-t recommendation, so '{ itu-t
// recommendation x }' gives 0 0 24. Position equals arcs.size(), so the earlier arcs it reads are
// present.
std::optional<std::uint64_t> Resolver::WellKnownArc(std::size_t position, std::string_view name,
                                                    const std::vector<std::uint64_t>& arcs) {
  if (position == 0) {
    if (name == "itu-t" || name == "ccitt" || name == "itu-r") return 0;
    if (name == "iso") return 1;
    if (name == "joint-iso-itu-t" || name == "joint-iso-ccitt") return 2;
    return std::nullopt;
  }
  if (position == 1 && arcs[0] == 0) {
    if (name == "recommendation") return 0;
    if (name == "question") return 1;
    if (name == "administration") return 2;
    if (name == "network-operator") return 3;
    if (name == "identified-organization") return 4;
  }
  if (position == 1 && arcs[0] == 1) {
    if (name == "standard") return 0;
    if (name == "registration-authority") return 1;
    if (name == "member-body") return 2;
    if (name == "identified-organization") return 3;
  }
  if (position == 2 && arcs[0] == 0 && arcs[1] == 0 && name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    return static_cast<std::uint64_t>(name[0] - 'a' + 1);
  }
  return std::nullopt;
}

// Evaluates an object identifier value as a list of arcs. A lone name is a reference; otherwise
// the braces may hold numbers, 'name(number)' forms, well-known arc names and, as the first
// component only, a reference to another object identifier whose arcs become the prefix. With
// id-base ::= { 1 2 }, '{ id-base 5 }' gives 1 2 5. Negative arcs, other tokens and empty braces
// give nullopt.
std::optional<std::vector<std::uint64_t>> Resolver::EvalOid(const std::vector<Token>& tokens, const ModuleInfo& module,
                                                            int depth) {
  if (tokens.empty() || depth > kMaxChain) return std::nullopt;
  if (tokens.size() == 1 && tokens[0].kind == TokenKind::Name) return EvalOidReference(tokens[0], module, depth);
  if (tokens.front().text != "{" || tokens.back().text != "}") return std::nullopt;
  std::vector<std::uint64_t> arcs;
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (token.kind == TokenKind::Number) {
      auto value = EvalInteger({token}, module, depth + 1);
      if (!value || *value < 0) return std::nullopt;
      arcs.push_back(static_cast<std::uint64_t>(*value));
      continue;
    }
    if (token.kind != TokenKind::Name) return std::nullopt;
    // The test 'i + 3 < size' keeps the closing ')' before the final '}'; the number inside may
    // itself be an integer reference.
    if (i + 3 < tokens.size() && tokens[i + 1].text == "(" && tokens[i + 3].text == ")") {
      auto value = EvalInteger({tokens[i + 2]}, module, depth + 1);
      if (!value || *value < 0) return std::nullopt;
      arcs.push_back(static_cast<std::uint64_t>(*value));
      i += 3;
      continue;
    }
    if (auto known = WellKnownArc(arcs.size(), token.text, arcs)) {
      arcs.push_back(*known);
      continue;
    }
    // A reference may only be the first component, because it replaces every arc collected so far.
    if (!arcs.empty()) return std::nullopt;
    auto prefix = EvalOidReference(token, module, depth);
    if (!prefix) return std::nullopt;
    arcs = *prefix;
  }
  if (arcs.empty()) return std::nullopt;
  return arcs;
}

std::optional<std::vector<std::uint64_t>> Resolver::EvalOidReference(const Token& token, const ModuleInfo& module,
                                                                     int depth) {
  Found found = Lookup(module, token.text, {module.file, token.line, token.column});
  if (found.assignment == nullptr || found.assignment->kind != AssignmentKind::Value) return std::nullopt;
  return EvalOid(found.assignment->value, *found.module, depth + 1);
}

// Records the module's object identifier and integer constants. Parameterised and untyped values
// are skipped, and when a name is assigned twice only the assignment registered in
// module.assignments is used. Integers are stored under both 'Module.name' and the bare name.
void Resolver::CollectValues(const ModuleInfo& module) {
  const std::string& moduleName = module.node->header.name;
  for (const Assignment& assignment : module.node->assignments) {
    if (assignment.kind != AssignmentKind::Value || assignment.isParameterised || !assignment.type) continue;
    if (module.assignments.at(assignment.name) != &assignment) continue;
    const TypeKind kind = GovernorKind(*assignment.type, module);
    if (kind == TypeKind::ObjectIdentifier) {
      if (auto arcs = EvalOid(assignment.value, module, 0)) {
        m_oidValues.push_back({assignment.name, moduleName, Dotted(*arcs)});
      }
    } else if (kind == TypeKind::Integer) {
      if (auto value = EvalInteger(assignment.value, module, 0)) {
        m_integers.emplace(moduleName + "." + assignment.name, *value);
        m_integers.emplace(assignment.name, *value);
      }
    }
  }
}

// Finds the built-in kind a value's governor type names. Tags are stripped, a built-in type
// answers directly, and a plain reference is resolved by HeadOf. Parameterised references and
// class names give Unresolved, so information objects are never evaluated as values.
TypeKind Resolver::GovernorKind(const TypeNode& governor, const ModuleInfo& module) {
  const TypeNode* node = &governor;
  while (node->form == TypeForm::Tagged) node = node->inner.get();
  if (node->form == TypeForm::Builtin) return node->kind;
  if (node->form != TypeForm::Reference || node->hasParameters || IsClassName(module, node->name, 0)) {
    return TypeKind::Unresolved;
  }
  return HeadOf(governor, Context{&module, nullptr, nullptr, false}).kind;
}

}  // namespace asn1::resolve
