/*
 * Parses the token list from Tokenize by recursive descent into syntax::ModuleNode trees. A single
 * cursor m_pos moves forward; Peek looks ahead without moving, and Next never steps past the final
 * EndOfText token. Types become TypeNode trees, while values, object sets, constraints, parameters
 * and defaults are kept as token lists or as text joined by TokensText for later stages. A syntax
 * error throws ParseFailure, which ParseModuleFile turns into one error finding, so a file stops
 * at its first error but keeps the modules finished before it; Warn records a warning and parsing
 * goes on.
 */
#include "asn1/parser.h"

#include <array>
#include <utility>

namespace asn1 {
namespace {

using syntax::ActualParameter;
using syntax::Assignment;
using syntax::AssignmentKind;
using syntax::ClassField;
using syntax::ClassNode;
using syntax::ComponentNode;
using syntax::ModuleNode;
using syntax::NamedNumberNode;
using syntax::TagMode;
using syntax::TypeForm;
using syntax::TypeNode;

// Thrown inside the parser only; ParseModuleFile turns it into a finding.
struct ParseFailure {
  // NestingTooDeep when a limit is passed, SyntaxError otherwise.
  FindingKind kind;
  int line;
  int column;
  std::string message;
};

struct BuiltinName {
  std::string_view name;
  TypeKind kind;
};

// Built-in types written as one name (the useful types and all character strings included).
constexpr std::array kSingleNameTypes{
    BuiltinName{"BOOLEAN", TypeKind::Boolean},
    BuiltinName{"NULL", TypeKind::Null},
    BuiltinName{"REAL", TypeKind::Real},
    BuiltinName{"INTEGER", TypeKind::Integer},
    BuiltinName{"ENUMERATED", TypeKind::Enumerated},
    BuiltinName{"RELATIVE-OID", TypeKind::RelativeOid},
    BuiltinName{"OID-IRI", TypeKind::OidIri},
    BuiltinName{"RELATIVE-OID-IRI", TypeKind::RelativeOidIri},
    BuiltinName{"EXTERNAL", TypeKind::External},
    BuiltinName{"ObjectDescriptor", TypeKind::ObjectDescriptor},
    BuiltinName{"UTF8String", TypeKind::Utf8String},
    BuiltinName{"NumericString", TypeKind::NumericString},
    BuiltinName{"PrintableString", TypeKind::PrintableString},
    BuiltinName{"TeletexString", TypeKind::TeletexString},
    BuiltinName{"T61String", TypeKind::TeletexString},
    BuiltinName{"VideotexString", TypeKind::VideotexString},
    BuiltinName{"IA5String", TypeKind::Ia5String},
    BuiltinName{"GraphicString", TypeKind::GraphicString},
    BuiltinName{"VisibleString", TypeKind::VisibleString},
    BuiltinName{"ISO646String", TypeKind::VisibleString},
    BuiltinName{"GeneralString", TypeKind::GeneralString},
    BuiltinName{"UniversalString", TypeKind::UniversalString},
    BuiltinName{"BMPString", TypeKind::BmpString},
    BuiltinName{"UTCTime", TypeKind::UtcTime},
    BuiltinName{"GeneralizedTime", TypeKind::GeneralizedTime},
    BuiltinName{"TIME", TypeKind::Time},
    BuiltinName{"DATE", TypeKind::Date},
    BuiltinName{"TIME-OF-DAY", TypeKind::TimeOfDay},
    BuiltinName{"DATE-TIME", TypeKind::DateTime},
    BuiltinName{"DURATION", TypeKind::Duration},
};

// A linear search of the table; T61String and ISO646String find the same kinds as TeletexString
// and VisibleString.
const BuiltinName* FindSingleNameType(std::string_view name) {
  for (const BuiltinName& builtin : kSingleNameTypes) {
    if (builtin.name == name) return &builtin;
  }
  return nullptr;
}

// Requires m_tokens to be non-empty and to end with an EndOfText token: Peek returns that last
// token for any index beyond the end.
class Parser {
 public:
  Parser(std::string fileName, const std::vector<Token>& tokens, const ReaderLimits& limits,
         std::vector<Finding>& findings)
      : m_fileName(std::move(fileName)), m_tokens(tokens), m_limits(limits), m_findings(findings) {}

  // Used for a token list cut from a larger text: the whole list must form exactly one type.
  std::unique_ptr<TypeNode> ParseWholeType() {
    std::unique_ptr<TypeNode> type = ParseType();
    if (Peek().kind != TokenKind::EndOfText) Fail(Peek(), "expected the end of the type");
    return type;
  }

  // A file may hold several modules, one after another, up to the end of the text.
  void Run(std::vector<ModuleNode>& modules) {
    while (Peek().kind != TokenKind::EndOfText) {
      modules.push_back(ParseModule());
    }
  }

 private:
  // Nesting guard: every recursive step holds one.
  class DepthGuard {
   public:
    // The count is raised before the check and lowered by the destructor, so m_depth follows the
    // current chain of ParseType, ParseActualParameters and ParseComponents calls.
    explicit DepthGuard(Parser& parser) : m_parser(parser) {
      if (++m_parser.m_depth > m_parser.m_limits.maxNesting) {
        const Token& token = m_parser.Peek();
        throw ParseFailure{FindingKind::NestingTooDeep, token.line, token.column,
                           "nested deeper than " + std::to_string(m_parser.m_limits.maxNesting) + " levels"};
      }
    }
    ~DepthGuard() { --m_parser.m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    Parser& m_parser;
  };

  const Token& Peek(std::size_t ahead = 0) const {
    const std::size_t index = m_pos + ahead;
    return index < m_tokens.size() ? m_tokens[index] : m_tokens.back();
  }
  const Token& Next() {
    const Token& token = Peek();
    // At the last token Next stays put, so loops that wait for a closing token meet EndOfText
    // again and end through Fail instead of running past the list.
    if (m_pos < m_tokens.size() - 1) ++m_pos;
    return token;
  }
  bool IsSymbol(std::string_view symbol, std::size_t ahead = 0) const {
    const Token& token = Peek(ahead);
    return token.kind == TokenKind::Symbol && token.text == symbol;
  }
  bool IsWord(std::string_view word, std::size_t ahead = 0) const {
    const Token& token = Peek(ahead);
    return token.kind == TokenKind::Name && token.text == word;
  }
  bool IsName(std::size_t ahead = 0) const { return Peek(ahead).kind == TokenKind::Name; }
  // Keywords such as SEQUENCE or INTEGER also count as upper-case names here; callers test for
  // them before using IsUpper.
  bool IsUpper(std::size_t ahead = 0) const { return IsName(ahead) && IsUpperName(Peek(ahead).text); }
  bool IsLower(std::size_t ahead = 0) const { return IsName(ahead) && !IsUpperName(Peek(ahead).text); }
  bool AcceptSymbol(std::string_view symbol) {
    if (!IsSymbol(symbol)) return false;
    Next();
    return true;
  }
  bool AcceptWord(std::string_view word) {
    if (!IsWord(word)) return false;
    Next();
    return true;
  }

  // Builds messages such as "expected ']', found 'x'", or "..., found the end of the file" at
  // EndOfText.
  [[noreturn]] void Fail(const Token& token, const std::string& message) {
    if (token.kind == TokenKind::EndOfText) {
      throw ParseFailure{FindingKind::SyntaxError, token.line, token.column, message + ", found the end of the file"};
    }
    throw ParseFailure{FindingKind::SyntaxError, token.line, token.column,
                       message + ", found '" + std::string(token.text) + "'"};
  }
  void ExpectSymbol(std::string_view symbol) {
    if (!AcceptSymbol(symbol)) Fail(Peek(), "expected '" + std::string(symbol) + "'");
  }
  void ExpectWord(std::string_view word) {
    if (!AcceptWord(word)) Fail(Peek(), "expected " + std::string(word));
  }
  std::string_view ExpectName(const char* what) {
    if (!IsName()) Fail(Peek(), std::string("expected ") + what);
    return Next().text;
  }

  SourcePosition PositionOf(const Token& token) const { return {m_fileName, token.line, token.column}; }

  void Warn(const Token& token, std::string message) {
    m_findings.push_back(
        {Severity::Warning, FindingKind::Unsupported, m_fileName, token.line, token.column, std::move(message)});
  }

  // A value or object in braces: only braces are paired, as module texts carry prose
  // with stray parentheses in objects. Unpaired parentheses inside are warned about.
  std::vector<Token> TakeBraced(const std::string& owner) {
    // Must start at a '{': with depth 0 and a do-while loop, any other first token would be taken
    // alone. Only braces decide the end; parentheses are just counted, so "{ a (1 }" ends at the
    // brace and draws a warning.
    std::vector<Token> taken;
    int depth = 0;
    int parentheses = 0;
    do {
      const Token& token = Peek();
      if (token.kind == TokenKind::EndOfText) Fail(token, "unbalanced braces");
      if (token.kind == TokenKind::Symbol) {
        if (token.text == "{") {
          if (++depth > m_limits.maxNesting) {
            throw ParseFailure{FindingKind::NestingTooDeep, token.line, token.column,
                               "nested deeper than " + std::to_string(m_limits.maxNesting) + " levels"};
          }
        } else if (token.text == "}") {
          --depth;
        } else if (token.text == "(") {
          ++parentheses;
        } else if (token.text == ")") {
          --parentheses;
        }
      }
      taken.push_back(Next());
    } while (depth > 0);
    if (parentheses != 0) Warn(taken.front(), "unpaired parentheses in the value of " + owner);
    return taken;
  }

  // Tokens from an opening bracket to its partner, both included.
  std::vector<Token> TakeBalanced() {
    // Must start at an opening bracket. "[[" pushes two '[' and "]]" removes two, so "[[" may also
    // be closed by two single ']' tokens. A closing bracket of the wrong kind fails at once.
    std::vector<Token> taken;
    std::vector<char> open;
    do {
      const Token& token = Peek();
      if (token.kind == TokenKind::EndOfText) Fail(token, "unbalanced brackets");
      if (token.kind == TokenKind::Symbol) {
        const char c = token.text[0];
        if (token.text == "[[") {
          open.push_back('[');
          open.push_back('[');
        } else if (token.text == "]]") {
          if (open.size() < 2) Fail(token, "unbalanced brackets");
          open.resize(open.size() - 2);
        } else if (c == '{' || c == '(' || c == '[') {
          open.push_back(c);
          if (static_cast<int>(open.size()) > m_limits.maxNesting) {
            throw ParseFailure{FindingKind::NestingTooDeep, token.line, token.column,
                               "nested deeper than " + std::to_string(m_limits.maxNesting) + " levels"};
          }
        } else if (c == '}' || c == ')' || c == ']') {
          const char want = c == '}' ? '{' : c == ')' ? '(' : '[';
          if (open.empty() || open.back() != want) Fail(token, "unbalanced brackets");
          open.pop_back();
        }
      }
      taken.push_back(Next());
    } while (!open.empty());
    return taken;
  }

  // ---- module header ----

  ModuleNode ParseModule() {
    // The header is read in this order: name, optional braced OID, optional quoted string,
    // DEFINITIONS, optional "name INSTRUCTIONS", optional tag default, optional EXTENSIBILITY
    // IMPLIED, then "::= BEGIN".
    ModuleNode module;
    const Token& nameToken = Peek();
    if (!IsUpper()) Fail(nameToken, "expected a module name");
    module.header.name = std::string(Next().text);
    module.header.position = PositionOf(nameToken);
    if (IsSymbol("{")) {
      // The raw OID tokens are kept for a later stage to evaluate; the joined text is only for
      // messages.
      module.oidTokens = TakeBalanced();
      module.header.oidText = TokensText(module.oidTokens);
    }
    // A quoted string after the OID is consumed and not stored.
    if (Peek().kind == TokenKind::CString) Next();
    ExpectWord("DEFINITIONS");
    if (IsName() && IsWord("INSTRUCTIONS", 1)) {
      Next();
      Next();
    }
    // With no tag default given, tagDefault keeps its Explicit initial value.
    if (AcceptWord("EXPLICIT")) {
      module.header.tagDefault = TagDefault::Explicit;
      ExpectWord("TAGS");
    } else if (AcceptWord("IMPLICIT")) {
      module.header.tagDefault = TagDefault::Implicit;
      ExpectWord("TAGS");
    } else if (AcceptWord("AUTOMATIC")) {
      module.header.tagDefault = TagDefault::Automatic;
      ExpectWord("TAGS");
    }
    if (AcceptWord("EXTENSIBILITY")) {
      ExpectWord("IMPLIED");
      module.header.extensibilityImplied = true;
    }
    ExpectSymbol("::=");
    ExpectWord("BEGIN");
    if (AcceptWord("EXPORTS")) ParseExports(module.header);
    if (AcceptWord("IMPORTS")) ParseImports(module);
    while (!IsWord("END")) {
      if (Peek().kind == TokenKind::EndOfText) Fail(Peek(), "expected END of module " + module.header.name);
      // Stray semicolons between assignments are skipped.
      if (AcceptSymbol(";")) continue;
      ParseAssignment(module);
    }
    // Consumes the END that ended the loop, so the next module (or EndOfText) follows.
    Next();
    return module;
  }

  // "EXPORTS ;" sets exportsAll to false with an empty list, so nothing is exported; a braced
  // suffix after a parameterised name is skipped, and a trailing comma before ';' is accepted.
  void ParseExports(Module& header) {
    if (AcceptWord("ALL")) {
      ExpectSymbol(";");
      return;
    }
    header.exportsAll = false;
    while (!AcceptSymbol(";")) {
      header.exports.emplace_back(ExpectName("an exported name"));
      if (IsSymbol("{")) TakeBalanced();
      if (!IsSymbol(";")) ExpectSymbol(",");
    }
  }

  // Each clause is a run of names up to FROM, then the module name and an optional OID. Commas
  // between imported names are optional here, and a "{}" after a parameterised name is skipped.
  void ParseImports(ModuleNode& module) {
    while (!AcceptSymbol(";")) {
      Import import;
      while (!IsWord("FROM")) {
        if (!IsName()) Fail(Peek(), "expected an imported name or FROM");
        import.names.push_back(std::string(Next().text));
        if (IsSymbol("{")) TakeBalanced();
        AcceptSymbol(",");
      }
      Next();
      const Token& moduleToken = Peek();
      import.module = ExpectName("a module name after FROM");
      import.position = PositionOf(moduleToken);
      std::vector<Token> oid;
      if (IsSymbol("{")) {
        oid = TakeBalanced();
      } else if (IsLower() && !IsSymbol(",", 1) && !IsWord("FROM", 1)) {
        oid.push_back(Next());
      }
      // WITH SUCCESSORS and WITH DESCENDANTS are accepted and not recorded.
      if (AcceptWord("WITH")) {
        if (!AcceptWord("SUCCESSORS")) ExpectWord("DESCENDANTS");
      }
      // The two OID vectors are pushed in step with header.imports, so the same index addresses
      // one clause in all three.
      module.importOidTexts.push_back(TokensText(oid));
      module.importOidTokens.push_back(std::move(oid));
      module.header.imports.push_back(std::move(import));
    }
  }

  // ---- assignments ----

  std::vector<std::string> ParseParameterList() {
    // Keeps, for each item, the last name before its ',' or the closing '}', skipping the opening
    // brace at index 0; a governor is thus dropped: "{ ERROR : Errors, ArgType }" gives {"Errors",
    // "ArgType"}.
    const std::vector<Token> tokens = TakeBalanced();
    std::vector<std::string> names;
    std::string last;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      const Token& token = tokens[i];
      if (token.kind == TokenKind::Name) last = std::string(token.text);
      if (token.kind == TokenKind::Symbol && (token.text == "," || token.text == "}")) {
        if (!last.empty()) names.push_back(last);
        last.clear();
      }
    }
    return names;
  }

  // The first name's case and what follows pick the form: an upper-case name followed by "::="
  // starts a type or CLASS; otherwise a type comes first, then "::=" and a value (lower-case name)
  // or a braced value or object set (upper-case name).
  void ParseAssignment(ModuleNode& module) {
    const Token& nameToken = Peek();
    if (!IsName()) Fail(nameToken, "expected an assignment");
    Assignment assignment;
    assignment.name = std::string(Next().text);
    assignment.position = PositionOf(nameToken);
    const bool upper = IsUpperName(assignment.name);

    // "Name MACRO ::= BEGIN ... END" is dropped with a warning and adds no assignment.
    if (IsWord("MACRO")) {
      SkipMacro(nameToken);
      return;
    }
    if (IsSymbol("{")) {
      assignment.parameters = ParseParameterList();
      assignment.isParameterised = true;
    }
    if (upper && AcceptSymbol("::=")) {
      if (AcceptWord("CLASS")) {
        assignment.kind = AssignmentKind::Class;
        assignment.classNode = ParseClass();
      } else {
        assignment.kind = AssignmentKind::Type;
        assignment.type = ParseType();
      }
      module.assignments.push_back(std::move(assignment));
      return;
    }
    // This is the governing type of a value or set, e.g. OBJECT IDENTIFIER in "id-x OBJECT
    // IDENTIFIER ::= { 2 5 }" or ERROR in "Errors ERROR ::= { ... }".
    assignment.type = ParseType();
    if (!IsSymbol("::=")) {
      // A value in old macro notation ("x OPERATION ARGUMENT ... ::= localValue 1").
      Warn(Peek(), "value notation of " + assignment.name + " in macro notation skipped");
      // Bracket groups are taken whole so that a "::=" inside them is not mistaken for the
      // assignment's own.
      while (!IsSymbol("::=")) {
        if (Peek().kind == TokenKind::EndOfText || IsWord("END")) Fail(Peek(), "expected '::='");
        if (IsSymbol("{") || IsSymbol("(") || IsSymbol("[")) {
          TakeBalanced();
        } else {
          Next();
        }
      }
      Next();
      // The value after "::=" is still read, so that the cursor reaches the next assignment, and
      // then discarded along with the assignment.
      ParseValueTokens(assignment.name);
      return;
    }
    Next();
    if (upper) {
      assignment.kind = AssignmentKind::ObjectSet;
      // An upper-case set assignment must be braced; its tokens are kept unparsed for the
      // object-set stage.
      if (!IsSymbol("{")) Fail(Peek(), "expected '{' of a value or object set");
      assignment.value = TakeBraced(assignment.name);
    } else {
      assignment.kind = AssignmentKind::Value;
      assignment.value = ParseValueTokens(assignment.name);
    }
    module.assignments.push_back(std::move(assignment));
  }

  void SkipMacro(const Token& nameToken) {
    Next();
    ExpectSymbol("::=");
    ExpectWord("BEGIN");
    // Everything up to the first END name is dropped, token by token.
    while (!IsWord("END")) {
      if (Peek().kind == TokenKind::EndOfText) Fail(Peek(), "expected END of MACRO " + std::string(nameToken.text));
      Next();
    }
    Next();
    Warn(nameToken, "MACRO " + std::string(nameToken.text) + " skipped");
  }

  // True where a new assignment (or the module's END) starts: a value's tokens stop there.
  bool AtAssignmentStart() const {
    // Value notation has no terminator, so these patterns mark where the next assignment starts:
    // "x ::=", "X MACRO", a lower name before an upper one ("id-x OBJECT ..."), "Set CLASS ::=",
    // or a name with a braced parameter list followed by "::=" or an upper-case name.
    if (IsWord("END") || Peek().kind == TokenKind::EndOfText) return true;
    if (!IsName()) return false;
    if (IsSymbol("::=", 1) || IsWord("MACRO", 1)) return true;
    if (IsUpper(1)) {
      if (IsLower()) return true;
      return IsSymbol("::=", 2);
    }
    if (IsSymbol("{", 1)) {
      std::size_t ahead = 1;
      int depth = 0;
      // The scan looks at most 63 tokens ahead; a longer parameter list leaves depth above 0, so
      // the name is not taken as an assignment start.
      for (; ahead < 64; ++ahead) {
        if (IsSymbol("{", ahead)) ++depth;
        if (IsSymbol("}", ahead) && --depth == 0) break;
        if (Peek(ahead).kind == TokenKind::EndOfText) return false;
      }
      return depth == 0 && (IsSymbol("::=", ahead + 1) || IsUpper(ahead + 1));
    }
    return false;
  }

  std::vector<Token> ParseValueTokens(const std::string& owner) {
    // A value that starts with '{' is its braces alone; any other value runs, with bracket groups
    // kept whole, until the next assignment start, and always takes at least one token: "ub-name
    // INTEGER ::= 32768" yields just "32768".
    if (IsSymbol("{")) return TakeBraced(owner);
    std::vector<Token> taken;
    do {
      if (IsSymbol("{") || IsSymbol("(") || IsSymbol("[")) {
        std::vector<Token> inner = TakeBalanced();
        taken.insert(taken.end(), inner.begin(), inner.end());
      } else {
        taken.push_back(Next());
      }
    } while (!AtAssignmentStart());
    return taken;
  }

  std::unique_ptr<ClassNode> ParseClass() {
    auto node = std::make_unique<ClassNode>();
    ExpectSymbol("{");
    while (!AcceptSymbol("}")) {
      if (Peek().kind != TokenKind::Field) Fail(Peek(), "expected a class field");
      ClassField field;
      field.name = Next().text;
      // Field tokens keep their '&', so the case test looks at the first character after it.
      const bool typeField = IsUpperName(field.name.substr(1));
      if (typeField) {
        // "&Type", "&Type OPTIONAL", or an object set / value set field "&Errors ERROR".
        field.isTypeField = IsSymbol(",") || IsSymbol("}") || IsWord("OPTIONAL") || IsWord("DEFAULT");
      } else if (!IsSymbol(",") && !IsSymbol("}")) {
        // A value field typed by another field ("&value &Type") skips that field token; otherwise
        // the field's type is parsed, and the loop below skips the rest such as UNIQUE, OPTIONAL
        // or a DEFAULT value.
        if (Peek().kind == TokenKind::Field) {
          Next();
        } else {
          field.type = ParseType();
        }
      }
      while (!IsSymbol(",") && !IsSymbol("}")) {
        if (Peek().kind == TokenKind::EndOfText) Fail(Peek(), "expected '}' of CLASS");
        if (IsSymbol("{") || IsSymbol("(") || IsSymbol("[")) {
          TakeBalanced();
        } else {
          Next();
        }
      }
      AcceptSymbol(",");
      node->fields.push_back(std::move(field));
    }
    if (AcceptWord("WITH")) {
      ExpectWord("SYNTAX");
      if (!IsSymbol("{")) Fail(Peek(), "expected '{' after WITH SYNTAX");
      std::vector<Token> syntax = TakeBalanced();
      // Only the tokens inside the WITH SYNTAX braces are kept; TakeBalanced starting at '{'
      // always returns at least the two braces, so the trim is in range.
      node->syntax.assign(syntax.begin() + 1, syntax.end() - 1);
    }
    return node;
  }

  // ---- types ----

  std::unique_ptr<TypeNode> ParseType() {
    DepthGuard guard(*this);
    auto node = std::make_unique<TypeNode>();
    const Token& start = Peek();
    node->place = {start.line, start.column};
    // A tag wraps the rest as its inner type and returns before ParseConstraints, so in "[0]
    // INTEGER (1..5)" the constraint lands on the inner INTEGER node.
    if (IsSymbol("[")) {
      ParseTag(*node);
      node->inner = ParseType();
      return node;
    }
    if (!IsName()) Fail(start, "expected a type");
    const std::string_view word = start.text;
    if (const BuiltinName* builtin = FindSingleNameType(word)) {
      Next();
      node->kind = builtin->kind;
      // Named numbers are read only when braces follow INTEGER or ENUMERATED; a bare ENUMERATED is
      // accepted with none.
      if ((node->kind == TypeKind::Integer || node->kind == TypeKind::Enumerated) && IsSymbol("{")) {
        ParseNamedNumbers(*node);
      }
    } else if (word == "BIT" && IsWord("STRING", 1)) {
      Next();
      Next();
      node->kind = TypeKind::BitString;
      if (IsSymbol("{")) ParseNamedNumbers(*node);
    } else if (word == "OCTET" && IsWord("STRING", 1)) {
      Next();
      Next();
      node->kind = TypeKind::OctetString;
    } else if (word == "CHARACTER" && IsWord("STRING", 1)) {
      Next();
      Next();
      node->kind = TypeKind::CharacterString;
    } else if (word == "OBJECT" && IsWord("IDENTIFIER", 1)) {
      Next();
      Next();
      node->kind = TypeKind::ObjectIdentifier;
    } else if (word == "EMBEDDED" && IsWord("PDV", 1)) {
      Next();
      Next();
      node->kind = TypeKind::EmbeddedPdv;
    } else if (word == "SEQUENCE" || word == "SET") {
      Next();
      ParseSequenceOrSet(*node, word == "SEQUENCE");
    } else if (word == "CHOICE") {
      Next();
      node->kind = TypeKind::Choice;
      ParseComponents(*node, true);
    } else if (word == "ANY") {
      // ANY and ANY DEFINED BY become open types; the identifier named after BY is kept for a
      // later stage to find the table key.
      Next();
      node->kind = TypeKind::Open;
      if (AcceptWord("DEFINED")) {
        ExpectWord("BY");
        node->definedBy = ExpectName("the identifier after ANY DEFINED BY");
      }
    } else if (word == "INSTANCE" && IsWord("OF", 1)) {
      Warn(start, "INSTANCE OF read as an open type");
      Next();
      Next();
      ExpectName("a class after INSTANCE OF");
      node->kind = TypeKind::Open;
    } else if (IsUpperName(word)) {
      ParseReference(*node);
    } else if (IsSymbol("<", 1)) {
      node->form = TypeForm::Selection;
      node->name = Next().text;
      Next();
      node->inner = ParseType();
    } else {
      Fail(start, "expected a type");
    }
    // Every non-tagged form may be followed by any number of constraints, all gathered into
    // node.constraint.
    ParseConstraints(*node);
    return node;
  }

  void ParseTag(TypeNode& node) {
    node.form = TypeForm::Tagged;
    Next();
    // With no class word the tag class is left at the node's initial value.
    if (AcceptWord("UNIVERSAL")) {
      node.tagClass = TagClass::Universal;
    } else if (AcceptWord("APPLICATION")) {
      node.tagClass = TagClass::Application;
    } else if (AcceptWord("PRIVATE")) {
      node.tagClass = TagClass::Private;
    }
    // The tag number is kept as text and may be a digit run or a lower-case value reference, as in
    // "[APPLICATION ub-tag]".
    if (Peek().kind != TokenKind::Number && !IsLower()) Fail(Peek(), "expected a tag number");
    node.tagNumber = Next().text;
    ExpectSymbol("]");
    if (AcceptWord("IMPLICIT")) {
      node.tagMode = TagMode::Implicit;
    } else if (AcceptWord("EXPLICIT")) {
      node.tagMode = TagMode::Explicit;
    }
  }

  void ParseReference(TypeNode& node) {
    node.form = TypeForm::Reference;
    node.name = Next().text;
    // "Module.Type" is read as a module-qualified reference; the '.' is only taken when an
    // upper-case name follows it.
    if (IsSymbol(".") && IsUpper(1)) {
      Next();
      node.moduleName = std::move(node.name);
      node.name = Next().text;
    }
    // "CLASS.&Field" becomes a ClassField node with name "CLASS" and fieldName "&Field"; no actual
    // parameters are read after a field.
    if (IsSymbol(".") && Peek(1).kind == TokenKind::Field) {
      Next();
      node.form = TypeForm::ClassField;
      node.fieldName = Next().text;
      // Fields of fields ("&a.&b") are not followed: the type is left open.
      while (IsSymbol(".") && Peek(1).kind == TokenKind::Field) {
        Next();
        Next();
        node.chainedField = true;
      }
      return;
    }
    if (IsSymbol("{")) ParseActualParameters(node);
  }

  void ParseActualParameters(TypeNode& node) {
    DepthGuard guard(*this);
    // Parameters are read one by one up to the closing brace, with a ',' required between them.
    node.hasParameters = true;
    Next();
    while (!AcceptSymbol("}")) {
      ActualParameter parameter;
      // Upper-case names are taken as types; a value or object set argument is written
      // in lower case or in braces.
      if (IsSymbol("[") || (IsUpper() && !IsWord("TRUE") && !IsWord("FALSE"))) {
        parameter.type = ParseType();
      } else {
        std::vector<Token> tokens;
        while (!IsSymbol(",") && !IsSymbol("}")) {
          if (Peek().kind == TokenKind::EndOfText) Fail(Peek(), "expected '}' after parameters");
          if (IsSymbol("{") || IsSymbol("(") || IsSymbol("[")) {
            std::vector<Token> inner = TakeBalanced();
            tokens.insert(tokens.end(), inner.begin(), inner.end());
          } else {
            tokens.push_back(Next());
          }
        }
        parameter.text = TokensText(tokens);
        // A lone braced name marks an object set argument: for "Pair{INTEGER, {Errors}}" the
        // second parameter has text "{ Errors }" and setName "Errors".
        if (tokens.size() == 3 && tokens[1].kind == TokenKind::Name && tokens[0].text == "{") {
          parameter.setName = tokens[1].text;
        }
      }
      node.parameters.push_back(std::move(parameter));
      if (!IsSymbol("}")) ExpectSymbol(",");
    }
  }

  void ParseSequenceOrSet(TypeNode& node, bool sequence) {
    if (IsSymbol("{")) {
      node.kind = sequence ? TypeKind::Sequence : TypeKind::Set;
      ParseComponents(node, false);
      return;
    }
    node.kind = sequence ? TypeKind::SequenceOf : TypeKind::SetOf;
    // "SEQUENCE SIZE (1..10) OF X" stores the constraint text "SIZE (1..10)"; a parenthesised
    // constraint without SIZE is kept the same way.
    if (IsWord("SIZE")) {
      std::vector<Token> size;
      size.push_back(Next());
      if (!IsSymbol("(")) Fail(Peek(), "expected '(' after SIZE");
      std::vector<Token> bounds = TakeBalanced();
      size.insert(size.end(), bounds.begin(), bounds.end());
      node.constraint = TokensText(size);
    } else if (IsSymbol("(")) {
      node.constraint = TokensText(TakeBalanced());
    }
    ExpectWord("OF");
    // A lower-case name right after OF is the element's identifier, unless a '.' follows it.
    if (IsLower() && !IsSymbol(".", 1)) node.elementName = Next().text;
    node.element = ParseType();
  }

  void ParseComponents(TypeNode& node, bool choice) {
    DepthGuard guard(*this);
    ExpectSymbol("{");
    // Only the first "..." sets extensionAt, to the index of the next component; a second marker
    // returns to root components: "{ a, ..., b, ..., c }" gives extensionAt 1, b an extension and
    // c not.
    bool inExtension = false;
    int group = 0;
    int markers = 0;
    while (!AcceptSymbol("}")) {
      if (AcceptSymbol("...")) {
        node.extensible = true;
        if (markers == 0) node.extensionAt = static_cast<int>(node.components.size());
        inExtension = ++markers == 1;
        // An exception specification after the marker ("...! 1") is skipped.
        if (AcceptSymbol("!")) SkipUntilListEnd();
      } else if (AcceptSymbol("[[")) {
        // Version groups are numbered 1, 2, ... in order of appearance, whatever version number is
        // written; their components are always marked as extensions.
        ++group;
        // A leading "2:" version number is consumed and not kept.
        if (Peek().kind == TokenKind::Number && IsSymbol(":", 1)) {
          Next();
          Next();
        }
        while (!AcceptSymbol("]]")) {
          ParseComponent(node, choice, true, group);
          if (!IsSymbol("]]")) ExpectSymbol(",");
        }
      } else {
        ParseComponent(node, choice, inExtension, 0);
      }
      if (!IsSymbol("}")) ExpectSymbol(",");
    }
  }

  void ParseComponent(TypeNode& node, bool choice, bool isExtension, int group) {
    ComponentNode component;
    const Token& start = Peek();
    component.place = {start.line, start.column};
    component.isExtension = isExtension;
    component.additionGroup = group;
    // COMPONENTS OF is read only in SEQUENCE and SET, has no identifier, and carries only the type
    // to be copied from.
    if (!choice && IsWord("COMPONENTS") && IsWord("OF", 1)) {
      Next();
      Next();
      component.componentsOf = true;
      component.type = ParseType();
      node.components.push_back(std::move(component));
      return;
    }
    if (!IsLower()) Fail(start, choice ? "expected an alternative's identifier" : "expected a component's identifier");
    component.identifier = Next().text;
    component.type = ParseType();
    // Alternatives of a CHOICE take no OPTIONAL or DEFAULT; such a word there fails at the ','
    // check of ParseComponents.
    if (!choice) {
      if (AcceptWord("OPTIONAL")) {
        component.presence = Presence::Optional;
      } else if (AcceptWord("DEFAULT")) {
        component.presence = Presence::Default;
        std::vector<Token> value;
        // The DEFAULT value runs to the next ',' or '}' of the list, or to "]]" inside a version
        // group; bracket groups are kept whole, so "{ a 1, b 2 }" stays one value.
        while (!IsSymbol(",") && !IsSymbol("}") && !IsSymbol("]]")) {
          if (Peek().kind == TokenKind::EndOfText) Fail(Peek(), "expected '}'");
          if (IsSymbol("{") || IsSymbol("(") || IsSymbol("[")) {
            std::vector<Token> inner = TakeBalanced();
            value.insert(value.end(), inner.begin(), inner.end());
          } else {
            value.push_back(Next());
          }
        }
        if (value.empty()) Fail(Peek(), "expected a DEFAULT value");
        component.defaultValue = TokensText(value);
      }
    }
    node.components.push_back(std::move(component));
  }

  // Skips the exception identifier after '!' up to the ',' or '}' that ends its list item.
  void SkipUntilListEnd() {
    // Bracket groups are skipped whole, so a ',' inside them does not end the item.
    while (!IsSymbol(",") && !IsSymbol("}")) {
      if (Peek().kind == TokenKind::EndOfText) Fail(Peek(), "expected '}'");
      if (IsSymbol("(") || IsSymbol("{") || IsSymbol("[")) {
        TakeBalanced();
      } else {
        Next();
      }
    }
  }

  void ParseNamedNumbers(TypeNode& node) {
    ExpectSymbol("{");
    // Unlike component lists, only the first "..." matters: every named number after it stays an
    // extension, and extensionAt is the index of the first such one.
    bool inExtension = false;
    while (!AcceptSymbol("}")) {
      if (AcceptSymbol("...")) {
        node.extensible = true;
        if (!inExtension) node.extensionAt = static_cast<int>(node.namedNumbers.size());
        inExtension = true;
        if (AcceptSymbol("!")) SkipUntilListEnd();
      } else {
        NamedNumberNode named;
        named.name = ExpectName("a named number");
        named.isExtension = inExtension;
        // A value may be a number, a minus followed by a number ("(-1)" is kept as "-1"), or a
        // value reference name; a name written without parentheses keeps an empty value.
        if (AcceptSymbol("(")) {
          std::string value;
          if (AcceptSymbol("-")) value = "-";
          if (Peek().kind != TokenKind::Number && !IsName()) Fail(Peek(), "expected a number");
          value += std::string(Next().text);
          named.value = std::move(value);
          ExpectSymbol(")");
        }
        node.namedNumbers.push_back(std::move(named));
      }
      if (!IsSymbol("}")) ExpectSymbol(",");
    }
  }

  void ParseConstraints(TypeNode& node) {
    // Each "( ... )" or "SIZE ( ... )" group is appended, separated by a space, to any constraint
    // already set, such as a SEQUENCE OF size; "INTEGER (0..255)" stores "(0..255)".
    while (IsSymbol("(") || (IsWord("SIZE") && IsSymbol("(", 1))) {
      std::vector<Token> tokens;
      if (IsWord("SIZE")) tokens.push_back(Next());
      std::vector<Token> body = TakeBalanced();
      tokens.insert(tokens.end(), body.begin(), body.end());
      // Every group is checked for a table constraint, so when several groups carry one the last
      // wins.
      FindTableConstraint(body, node);
      if (!node.constraint.empty()) node.constraint += ' ';
      node.constraint += TokensText(tokens);
    }
  }

  // "({Set})" or "({Set}{@path})": the object set an open type or class field is taken from.
  static void FindTableConstraint(const std::vector<Token>& body, TypeNode& node) {
    auto symbol = [&](std::size_t i, std::string_view text) {
      return i < body.size() && body[i].kind == TokenKind::Symbol && body[i].text == text;
    };
    // body holds the outer parentheses, so "({Errors})" is the shortest match at five tokens: '('
    // '{' name '}' ')'.
    if (!symbol(1, "{") || body.size() < 5 || body[2].kind != TokenKind::Name || !symbol(3, "}")) return;
    node.tableSet = body[2].text;
    if (!symbol(4, "{") || !symbol(5, "@")) return;
    std::string path;
    // The path tokens are joined without spaces up to the first '}' or ',':
    // "({Errors}{@errorCode})" gives tablePath "errorCode", "{@.id}" gives ".id", and only the
    // first of several paths is kept.
    for (std::size_t i = 6; i < body.size() && !symbol(i, "}") && !symbol(i, ","); ++i) path += body[i].text;
    node.tablePath = std::move(path);
  }

  std::string m_fileName;
  const std::vector<Token>& m_tokens;
  const ReaderLimits& m_limits;
  std::vector<Finding>& m_findings;
  std::size_t m_pos = 0;
  int m_depth = 0;
};

}  // namespace

std::unique_ptr<syntax::TypeNode> ParseTypeTokens(std::vector<Token> tokens, const std::string& fileName,
                                                  const ReaderLimits& limits) {
  // An empty list yields null; otherwise an EndOfText token is added at the last token's position,
  // since Parser expects one at the end.
  if (tokens.empty()) return nullptr;
  Token end;
  end.kind = TokenKind::EndOfText;
  end.line = tokens.back().line;
  end.column = tokens.back().column;
  tokens.push_back(end);
  // Warnings from this parse are dropped, and any syntax error gives null instead of a finding.
  std::vector<Finding> ignored;
  Parser parser(fileName, tokens, limits, ignored);
  try {
    return parser.ParseWholeType();
  } catch (const ParseFailure&) {
    return nullptr;
  }
}

bool IsUpperName(std::string_view name) {
  // Only an ASCII capital first character counts; an empty name is never upper-case.
  return !name.empty() && name[0] >= 'A' && name[0] <= 'Z';
}

// Joins tokens with single spaces except where the glue rules apply: ["v", "(", "3", ")"] gives
// "v(3)" and ["SIZE", "(", "1", "..", "10", ")"] gives "SIZE (1..10)".
std::string TokensText(const std::vector<Token>& tokens) {
  std::string text;
  std::string_view previous;
  for (const Token& token : tokens) {
    const std::string_view current = token.text;
    // "v(3)" and "a.b" stay together, as do ranges and parentheses with their contents.
    const bool namedNumber = current == "(" && !previous.empty() && previous[0] >= 'a' && previous[0] <= 'z';
    const bool glued = previous.empty() || previous == "(" || previous == ".." || previous == "-" || previous == "." ||
                       current == ")" || current == "," || current == ".." || current == "." || namedNumber;
    if (!glued) text += ' ';
    text += current;
    previous = current;
  }
  return text;
}

syntax::ParsedFile ParseModuleFile(std::string fileName, std::shared_ptr<const std::string> text,
                                   const ReaderLimits& limits, std::vector<Finding>& findings) {
  syntax::ParsedFile file;
  file.fileName = fileName;
  file.text = std::move(text);
  // The tokens are views into *file.text, which the ParsedFile keeps alive through its shared
  // pointer.
  const std::vector<Token> tokens = Tokenize(*file.text);
  // Any Invalid token stops the file before parsing: one error at that token's position, showing
  // its first byte, and no modules.
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::Invalid) {
      findings.push_back({Severity::Error, FindingKind::SyntaxError, fileName, token.line, token.column,
                          "unexpected character '" + std::string(token.text.substr(0, 1)) + "'"});
      return file;
    }
  }
  Parser parser(fileName, tokens, limits, findings);
  try {
    parser.Run(file.modules);
  } catch (const ParseFailure& failure) {
    findings.push_back({Severity::Error, failure.kind, fileName, failure.line, failure.column, failure.message});
  }
  return file;
}

}  // namespace asn1
