#include "result/html_transform.h"

#include "platform/atomic_file.h"
#include "result/text_encoding.h"
#include "result/xml_text.h"

#include <libxml/HTMLtree.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <pthread.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace result {
namespace {

// The namespace the stylesheet binds to the counters of node and message numbers.
constexpr char kCounterNamespace[] = "urn:brevik:xtreeview";

// No network, no entity expansion, no DTD: the document's text is all that is read.
// Deep and large documents need XML_PARSE_HUGE, which also lifts libxml2's bounds on
// entity expansion; a document with a document type declaration is therefore refused
// before any of its entities is used (a result document never has one).
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
// The line breaks between a document's elements are never shown, and short texts
// can live inside their nodes: fewer allocations for a large document. A text that
// is all blanks stays when it is an element's only content.
constexpr int kDocumentOptions = kParseOptions | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;

// A node at depth d draws d - 2 tree lines, so a page grows with the square of the
// depth: 5,000 levels make 210 MB of HTML and take some 600 MB to build. Deeper than
// kMaxLevels, a document is refused before the transform starts.
constexpr int kMaxLevels = 10000;
// Each level nests a dozen C frames of the processor, about 1 KB in all (several times
// that with AddressSanitizer): 5,000 levels overflow a 4 MB stack. The transform runs
// on a thread whose stack holds kMaxLevels even then; it is reserved, not committed,
// so only the depth actually reached costs memory.
constexpr std::size_t kStackBytes = std::size_t{256} << 20;
// Templates and variables the processor may have open at once. libxslt counts three
// template frames for each level, which binds four names; the page around the tree
// needs a few more.
constexpr int kMaxTemplateDepth = 3 * kMaxLevels + 100;
constexpr int kMaxTemplateVars = 8 * kMaxLevels;

// Numbers handed out during one transform, kept in the transform context.
struct Counters {
  double nodes = 0;
  double messages = 0;
};

void NextNumber(xmlXPathParserContextPtr parser, int argumentCount, double Counters::*counter) {
  if (argumentCount != 0) {
    xmlXPathSetArityError(parser);
    return;
  }
  const xsltTransformContextPtr transform = xsltXPathGetTransformContext(parser);
  auto* counters = transform != nullptr ? static_cast<Counters*>(transform->_private) : nullptr;
  if (counters == nullptr) {
    xmlXPathSetError(parser, XPATH_INVALID_CTXT);
    return;
  }
  valuePush(parser, xmlXPathNewFloat(++(counters->*counter)));
}

void NextNode(xmlXPathParserContextPtr parser, int argumentCount) {
  NextNumber(parser, argumentCount, &Counters::nodes);
}

void NextMessage(xmlXPathParserContextPtr parser, int argumentCount) {
  NextNumber(parser, argumentCount, &Counters::messages);
}

void IgnoreMessage(void*, const char*, ...) {}
void IgnoreError(void*, xmlErrorPtr) {}

// No external entity or DTD is ever loaded, whatever a document or stylesheet names.
xmlParserInputPtr LoadNothing(const char*, const char*, xmlParserCtxtPtr) {
  return nullptr;
}

// What a parse found out beside its tree; the parser's _private points to it (or to
// a struct that starts with it).
struct ParseState {
  bool doctype = false;
};

// Ends the parse at a document type declaration, before its entities can be used.
void StopAtDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  static_cast<ParseState*>(parser->_private)->doctype = true;
  xmlStopParser(parser);
}

// Forbids every file and network access the processor could make on a stylesheet's
// behalf (document(), xsl:include, output documents).
xsltSecurityPrefsPtr NewLockedPrefs() {
  xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
  for (const xsltSecurityOption option :
       {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK,
        XSLT_SECPREF_WRITE_NETWORK})
    xsltSetSecurityPrefs(prefs, option, xsltSecurityForbid);
  return prefs;
}

// The processor's settings that are process-wide: the counters, the security
// preferences stylesheets are compiled under, and silence instead of libxslt's
// messages on standard error (a failure is reported by the return value).
xsltSecurityPrefsPtr InitialiseOnce() {
  static xsltSecurityPrefsPtr prefs = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xsltInit();
    xsltSetGenericErrorFunc(nullptr, IgnoreMessage);
    xmlSetExternalEntityLoader(LoadNothing);
    xsltRegisterExtModuleFunction(BAD_CAST "next-node", BAD_CAST kCounterNamespace, NextNode);
    xsltRegisterExtModuleFunction(BAD_CAST "next-message", BAD_CAST kCounterNamespace, NextMessage);
    prefs = NewLockedPrefs();
    xsltSetDefaultSecurityPrefs(prefs);
  });
  return prefs;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
  return std::ferror(file.get()) == 0;
}

// The parser's name for an encoding; null lets a byte-order mark or declaration decide.
const char* ParserEncoding(pugi::xml_encoding encoding) {
  switch (encoding) {
    case pugi::encoding_utf8:
      return "UTF-8";
    case pugi::encoding_latin1:
      return "ISO-8859-1";
    default:
      return nullptr;
  }
}

// Feeds the parser from memory without the int size limit of xmlReadMemory.
struct MemoryInput {
  std::string_view rest;
};

int ReadMemory(void* context, char* buffer, int length) {
  auto* input = static_cast<MemoryInput*>(context);
  const std::size_t count = std::min(input->rest.size(), static_cast<std::size_t>(length));
  std::memcpy(buffer, input->rest.data(), count);
  input->rest.remove_prefix(count);
  return static_cast<int>(count);
}

int CloseNothing(void*) {
  return 0;
}

struct ParserFree {
  void operator()(xmlParserCtxtPtr parser) const { xmlFreeParserCtxt(parser); }
};

// Null for a document with a document type declaration.
xmlDocPtr ParseXml(std::string_view bytes, const char* url, const char* encoding, int options) {
  const std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
  if (!parser) return nullptr;
  ParseState state;
  parser->_private = &state;
  parser->sax->internalSubset = StopAtDoctype;
  MemoryInput input{bytes};
  xmlDocPtr doc = xmlCtxtReadIO(parser.get(), ReadMemory, CloseNothing, &input, url, encoding, options);
  if (doc != nullptr && (state.doctype || doc->intSubset != nullptr || doc->extSubset != nullptr)) {
    xmlFreeDoc(doc);
    return nullptr;
  }
  return doc;
}

// True when no element below `top` (itself at depth topDepth) lies deeper than
// levels; walks without recursion.
bool DepthAtMost(xmlNodePtr top, int topDepth, int levels) {
  int depth = topDepth;
  for (xmlNodePtr node = top; node != nullptr;) {
    if (node->type == XML_ELEMENT_NODE) {
      if (depth > levels) return false;
      if (node->children != nullptr) {
        node = node->children;
        ++depth;
        continue;
      }
    }
    while (node != top && node->next == nullptr) {
      node = node->parent;
      --depth;
    }
    if (node == top) return true;
    node = node->next;
  }
  return true;
}

int WriteToFile(void* context, const char* bytes, int length) {
  auto* writer = static_cast<platform::AtomicFileWriter*>(context);
  return writer->Write(std::string_view(bytes, static_cast<std::size_t>(length))) ? length : -1;
}

int AppendToString(void* context, const char* bytes, int length) {
  static_cast<std::string*>(context)->append(bytes, static_cast<std::size_t>(length));
  return length;
}

struct DocFree {
  void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
struct StylesheetFree {
  void operator()(xsltStylesheetPtr style) const { xsltFreeStylesheet(style); }
};
struct ContextFree {
  void operator()(xsltTransformContextPtr context) const { xsltFreeTransformContext(context); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;
using StylesheetPtr = std::unique_ptr<xsltStylesheet, StylesheetFree>;
using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

struct Job {
  const std::filesystem::path* source;
  const std::filesystem::path* target;
  std::string_view stylesheet;
  xsltSecurityPrefsPtr prefs;
  bool whole = false;
  const std::function<bool()>* beforeReplacing = nullptr;
  bool ok = false;
};

StylesheetPtr Compile(std::string_view text) {
  if (text.empty()) return nullptr;
  DocPtr doc(ParseXml(text, "xtreeview.xsl", nullptr, kParseOptions));
  if (!doc) return nullptr;
  StylesheetPtr style(xsltParseStylesheetDoc(doc.get()));
  if (style) doc.release();  // owned by the stylesheet now
  return style;
}

// The result tree of the stylesheet run on `doc`, numbering on from `counters`; null
// when the transform failed. With `fragment`, the stylesheet's parameter of that name
// is true.
DocPtr Apply(xsltStylesheetPtr style, xmlDocPtr doc, Counters& counters, xsltSecurityPrefsPtr prefs, bool fragment) {
  // Numbers the elements so that sorting node sets compares numbers, not tree paths.
  xmlXPathOrderDocElems(doc);
  const std::unique_ptr<xsltTransformContext, ContextFree> context(xsltNewTransformContext(style, doc));
  if (!context) return nullptr;
  context->_private = &counters;
  context->maxTemplateDepth = kMaxTemplateDepth;
  context->maxTemplateVars = kMaxTemplateVars;
  xsltSetCtxtParseOptions(context.get(), kParseOptions);
  if (xsltSetCtxtSecurityPrefs(prefs, context.get()) != 0) return nullptr;
  const char* fragmentParams[] = {"fragment", "true()", nullptr};
  DocPtr result(
      xsltApplyStylesheetUser(style, doc, fragment ? fragmentParams : nullptr, nullptr, nullptr, context.get()));
  if (!result || context->state != XSLT_STATE_OK) return nullptr;
  return result;
}

// Serialised directly rather than through xsltSaveResultTo, which would add a
// Content-Type meta element beside the page's own charset declaration.
void DumpPage(xmlDocPtr page, xmlOutputBufferPtr out) {
  htmlDocContentDumpFormatOutput(out, page, "UTF-8", 0);
}

// The top-level nodes of a fragment as they read inside a page: without the line
// break that ends a whole document.
void DumpFragment(xmlDocPtr fragment, xmlOutputBufferPtr out) {
  for (xmlNodePtr node = fragment->children; node != nullptr; node = node->next)
    if (node->type != XML_DTD_NODE) htmlNodeDumpFormatOutput(out, fragment, node, "UTF-8", 0);
}

std::string DumpToString(xmlDocPtr doc, void (*dump)(xmlDocPtr, xmlOutputBufferPtr)) {
  std::string text;
  xmlOutputBufferPtr out = xmlOutputBufferCreateIO(AppendToString, nullptr, &text, nullptr);
  if (out == nullptr) return text;
  dump(doc, out);
  xmlOutputBufferClose(out);
  return text;
}

// The page file: bytes go through libxml2's output buffer to a file beside the target,
// which replaces the target on Commit only.
class PageOutput {
 public:
  PageOutput(const std::filesystem::path& target, const std::function<bool()>* beforeReplacing)
      : m_writer(target.string()), m_beforeReplacing(beforeReplacing) {
    if (m_writer.Ok()) m_out = xmlOutputBufferCreateIO(WriteToFile, nullptr, &m_writer, nullptr);
  }
  ~PageOutput() {
    if (m_out != nullptr) xmlOutputBufferClose(m_out);
  }
  PageOutput(const PageOutput&) = delete;
  PageOutput& operator=(const PageOutput&) = delete;

  // Null when the file could not be made.
  xmlOutputBufferPtr Buffer() const { return m_out; }
  bool Failed() const { return m_out == nullptr || m_out->error != 0; }

  void Write(std::string_view bytes) {
    if (m_out != nullptr && !bytes.empty()) xmlOutputBufferWrite(m_out, static_cast<int>(bytes.size()), bytes.data());
  }

  bool Commit() {
    if (m_out == nullptr) return false;
    xmlOutputBufferFlush(m_out);
    const bool written = m_out->error == 0 && m_out->written > 0;
    const bool closed = xmlOutputBufferClose(std::exchange(m_out, nullptr)) != -1;
    if (!written || !closed) return false;
    if (m_beforeReplacing != nullptr && *m_beforeReplacing && !(*m_beforeReplacing)()) return false;
    return m_writer.Commit();
  }

 private:
  platform::AtomicFileWriter m_writer;
  const std::function<bool()>* m_beforeReplacing;
  xmlOutputBufferPtr m_out = nullptr;
};

// The page around the rendered children of the root.
struct Frame {
  std::string head;
  std::string tail;
};

// The frame of a stylesheet that renders the root's children apart when asked by its
// fragment parameter: the page of a one-leaf document must hold that leaf's fragment,
// and the page of an empty document must be the page without it. Nothing when the
// stylesheet does not render so (or fails on these documents): it then gets the
// whole document.
std::optional<Frame> FindFrame(xsltStylesheetPtr style, xsltSecurityPrefsPtr prefs) {
  const DocPtr oneLeaf(ParseXml("<ASN1_BER_DECODER><x/></ASN1_BER_DECODER>", "frame.xml", "UTF-8", kDocumentOptions));
  const DocPtr empty(ParseXml("<ASN1_BER_DECODER/>", "frame.xml", "UTF-8", kDocumentOptions));
  if (!oneLeaf || !empty) return std::nullopt;
  Counters pageCounters;
  Counters fragmentCounters;
  Counters emptyCounters;
  const DocPtr page = Apply(style, oneLeaf.get(), pageCounters, prefs, false);
  const DocPtr fragment = Apply(style, oneLeaf.get(), fragmentCounters, prefs, true);
  const DocPtr emptyPage = Apply(style, empty.get(), emptyCounters, prefs, false);
  if (!page || !fragment || !emptyPage || page->children == nullptr) return std::nullopt;
  const std::string whole = DumpToString(page.get(), DumpPage);
  const std::string part = DumpToString(fragment.get(), DumpFragment);
  const std::size_t at = whole.find(part);
  if (part.empty() || at == std::string::npos) return std::nullopt;
  Frame frame{whole.substr(0, at), whole.substr(at + part.size())};
  if (frame.head + frame.tail != DumpToString(emptyPage.get(), DumpPage)) return std::nullopt;
  return frame;
}

bool TransformWhole(const Job& job, xsltStylesheetPtr style) {
  std::string bytes;
  if (!ReadWholeFile(*job.source, bytes)) return false;
  const DocPtr document(ParseXml(bytes, job.source->c_str(), ParserEncoding(ChooseEncoding(bytes)), kDocumentOptions));
  if (!document || xmlDocGetRootElement(document.get()) == nullptr) return false;
  if (!DepthAtMost(xmlDocGetRootElement(document.get()), 0, kMaxLevels)) return false;
  std::string().swap(bytes);

  Counters counters;
  const DocPtr page = Apply(style, document.get(), counters, job.prefs, false);
  if (!page || page->children == nullptr) return false;
  PageOutput output(*job.target, job.beforeReplacing);
  if (output.Buffer() == nullptr) return false;
  DumpPage(page.get(), output.Buffer());
  return output.Commit();
}

// Where a multi-byte character that the block cuts begins; the block's size when
// none is cut.
std::size_t CompleteUtf8(std::string_view block) {
  for (std::size_t back = 1; back <= 3 && back <= block.size(); ++back) {
    const auto c = static_cast<unsigned char>(block[block.size() - back]);
    if ((c & 0xC0) == 0x80) continue;
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return length > back ? block.size() - back : block.size();
  }
  return block.size();
}

// The encoding ChooseEncoding picks for the file's whole text, read a block at a time; nothing when the file
// cannot be read.
std::optional<const char*> FileEncoding(const std::filesystem::path& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  std::string buffer(kBlock + 3, '\0');
  std::size_t kept = 0;
  bool first = true;
  for (;;) {
    const std::size_t got = std::fread(buffer.data() + kept, 1, kBlock, file.get());
    if (std::ferror(file.get()) != 0) return std::nullopt;
    const std::string_view text(buffer.data(), kept + got);
    // A byte-order mark or declaration is no longer than the first five bytes.
    if (first && ChooseEncoding(text.substr(0, 5)) == pugi::encoding_auto) return nullptr;
    first = false;
    const std::size_t complete = got == 0 ? text.size() : CompleteUtf8(text);
    if (!IsValidUtf8(text.substr(0, complete))) return ParserEncoding(pugi::encoding_latin1);
    if (got == 0) return ParserEncoding(pugi::encoding_utf8);
    kept = text.size() - complete;
    std::memmove(buffer.data(), buffer.data() + complete, kept);
  }
}

// While the stylesheet runs on the reader's document, the root holds only the part:
// the children before it are freed and the ones after it not yet whole.
class OnlyChild {
 public:
  explicit OnlyChild(xmlNodePtr part)
      : m_part(part),
        m_parent(part->parent),
        m_first(m_parent->children),
        m_last(m_parent->last),
        m_prev(part->prev),
        m_next(part->next) {
    m_parent->children = m_parent->last = part;
    part->prev = part->next = nullptr;
  }
  ~OnlyChild() {
    m_parent->children = m_first;
    m_parent->last = m_last;
    m_part->prev = m_prev;
    m_part->next = m_next;
  }
  OnlyChild(const OnlyChild&) = delete;
  OnlyChild& operator=(const OnlyChild&) = delete;

 private:
  xmlNodePtr m_part;
  xmlNodePtr m_parent;
  xmlNodePtr m_first;
  xmlNodePtr m_last;
  xmlNodePtr m_prev;
  xmlNodePtr m_next;
};

// Feeds a push parser the file. libxml2 looks back over everything it holds
// unconsumed on each chunk once that passes 10 MB (one start tag with a value that
// long), so a chunk is at least as large as what it holds: the chunks grow with the
// value and the parse stays linear. False on a read error or when the parser stopped.
bool FeedFile(xmlParserCtxtPtr parser, std::FILE* file) {
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  constexpr std::size_t kMaxChunk = std::size_t{1} << 30;
  std::string buffer;
  for (;;) {
    std::size_t want = kChunk;
    if (parser->input != nullptr && parser->input->cur != nullptr)
      want = std::clamp(static_cast<std::size_t>(parser->input->end - parser->input->cur), kChunk, kMaxChunk);
    if (buffer.size() < want) buffer.resize(want);
    const std::size_t got = std::fread(buffer.data(), 1, want, file);
    if (std::ferror(file) != 0) return false;
    if (got == 0) return xmlParseChunk(parser, nullptr, 0, 1) == 0;
    if (xmlParseChunk(parser, buffer.data(), static_cast<int>(got), 0) != 0) return false;
  }
}

struct PushParserFree {
  void operator()(xmlParserCtxtPtr parser) const {
    if (parser->myDoc != nullptr) xmlFreeDoc(std::exchange(parser->myDoc, nullptr));
    xmlFreeParserCtxt(parser);
  }
};
using PushParserPtr = std::unique_ptr<xmlParserCtxt, PushParserFree>;

// A push parser for the file's text in `encoding` (null: its own declaration or
// byte-order mark decides, from the first bytes, which it is given here), refusing
// a document type declaration.
PushParserPtr NewPushParser(const std::filesystem::path& source, std::FILE* file, const char* encoding,
                            ParseState& state) {
  PushParserPtr parser(xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, source.c_str()));
  if (!parser) return nullptr;
  char start[4];
  const std::size_t got = std::fread(start, 1, sizeof start, file);
  if (std::ferror(file) != 0) return nullptr;
  if (xmlCtxtResetPush(parser.get(), start, static_cast<int>(got), source.c_str(), encoding) != 0) return nullptr;
  xmlCtxtUseOptions(parser.get(), kDocumentOptions);
  parser->_private = &state;
  parser->sax->internalSubset = StopAtDoctype;
  return parser;
}

// The transform of one child of the root at a time, run from the parser's callback
// as soon as that child's end tag has been read.
struct PartsState : ParseState {
  const Job* job = nullptr;
  xsltStylesheetPtr style = nullptr;
  PageOutput* output = nullptr;
  Counters counters;
  endElementNsSAX2Func endElement = nullptr;
  bool failed = false;
};

// Renders the part, writes it, and frees everything the root holds so far.
bool RenderPart(PartsState& state, xmlNodePtr part) {
  if (!DepthAtMost(part, 1, kMaxLevels)) return false;
  DocPtr fragment;
  {
    const OnlyChild only(part);
    fragment = Apply(state.style, part->doc, state.counters, state.job->prefs, true);
  }
  if (!fragment) return false;
  DumpFragment(fragment.get(), state.output->Buffer());
  if (state.output->Failed()) return false;
  const xmlNodePtr root = part->parent;
  while (xmlNodePtr child = root->children) {
    xmlUnlinkNode(child);
    xmlFreeNode(child);
  }
  return true;
}

void EndElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  auto* state = static_cast<PartsState*>(parser->_private);
  const xmlNodePtr ended = parser->node;
  state->endElement(context, localName, prefix, uri);
  if (state->failed || ended == nullptr || ended->parent == nullptr || ended->parent->parent == nullptr ||
      ended->parent->parent->type != XML_DOCUMENT_NODE)
    return;
  if (!RenderPart(*state, ended)) {
    state->failed = true;
    xmlStopParser(parser);
  }
}

// Streams the document: each child of the root is parsed whole, rendered as a
// fragment with the counters running on, written, and freed before the next is read.
bool TransformByParts(const Job& job, xsltStylesheetPtr style, const Frame& frame) {
  const std::optional<const char*> encoding = FileEncoding(*job.source);
  if (!encoding) return false;
  FilePtr file(std::fopen(job.source->c_str(), "rb"), std::fclose);
  if (!file) return false;
  PageOutput output(*job.target, job.beforeReplacing);
  if (output.Buffer() == nullptr) return false;
  PartsState state;
  state.job = &job;
  state.style = style;
  state.output = &output;
  const PushParserPtr parser = NewPushParser(*job.source, file.get(), *encoding, state);
  if (!parser) return false;
  state.endElement = parser->sax->endElementNs;
  parser->sax->endElementNs = EndElement;
  output.Write(frame.head);
  const bool parsed = FeedFile(parser.get(), file.get());
  if (!parsed || state.failed || state.doctype || parser->wellFormed == 0 || parser->myDoc == nullptr ||
      xmlDocGetRootElement(parser->myDoc) == nullptr)
    return false;
  output.Write(frame.tail);
  return output.Commit();
}

bool Transform(const Job& job) {
  const StylesheetPtr style = Compile(job.stylesheet);
  if (!style) return false;
  if (!job.whole)
    if (const std::optional<Frame> frame = FindFrame(style.get(), job.prefs))
      return TransformByParts(job, style.get(), *frame);
  return TransformWhole(job, style.get());
}

void* RunJob(void* argument) {
  auto* job = static_cast<Job*>(argument);
  // libxml2 keeps its error handlers per thread: these hold for this one only.
  xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
  xmlSetStructuredErrorFunc(nullptr, IgnoreError);
  try {
    job->ok = Transform(*job);
  } catch (...) {
    job->ok = false;
  }
  return nullptr;
}

bool Run(Job job) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_t thread;
  const bool started = pthread_attr_setstacksize(&attributes, kStackBytes) == 0 &&
                       pthread_create(&thread, &attributes, RunJob, &job) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) return false;
  pthread_join(thread, nullptr);
  return job.ok;
}

struct RootState : ParseState {
  std::optional<std::string> name;
};

void StartRoot(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int, const xmlChar**,
               int, int, const xmlChar**) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  std::string name = prefix != nullptr ? reinterpret_cast<const char*>(prefix) + std::string(":") : std::string();
  name += reinterpret_cast<const char*>(localName);
  static_cast<RootState*>(parser->_private)->name = std::move(name);
  xmlStopParser(parser);
}

DocumentRoot ReadRoot(const std::filesystem::path& source) {
  const std::optional<const char*> encoding = FileEncoding(source);
  if (!encoding) return DocumentRoot::Unknown;
  FilePtr file(std::fopen(source.c_str(), "rb"), std::fclose);
  if (!file) return DocumentRoot::Unknown;
  RootState state;
  const PushParserPtr parser = NewPushParser(source, file.get(), *encoding, state);
  if (!parser) return DocumentRoot::Unknown;
  parser->sax->startElementNs = StartRoot;
  FeedFile(parser.get(), file.get());
  if (state.doctype || !state.name) return DocumentRoot::Unknown;
  return EqualsIgnoreCase(*state.name, "ASN1_BER_DECODER") ? DocumentRoot::DecoderResult : DocumentRoot::Other;
}

void* ReadRootJob(void* argument) {
  auto* job = static_cast<std::pair<const std::filesystem::path*, DocumentRoot>*>(argument);
  xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
  xmlSetStructuredErrorFunc(nullptr, IgnoreError);
  try {
    job->second = ReadRoot(*job->first);
  } catch (...) {
    job->second = DocumentRoot::Unknown;
  }
  return nullptr;
}

}  // namespace

DocumentRoot ReadDocumentRoot(const std::filesystem::path& source) {
  InitialiseOnce();
  // On a thread of its own, as the transform, so that libxml2's error handlers are
  // silenced for it alone.
  std::pair<const std::filesystem::path*, DocumentRoot> job{&source, DocumentRoot::Unknown};
  pthread_t thread;
  if (pthread_create(&thread, nullptr, ReadRootJob, &job) != 0) return DocumentRoot::Unknown;
  pthread_join(thread, nullptr);
  return job.second;
}

bool TransformToHtml(const std::filesystem::path& source, const std::filesystem::path& target,
                     std::string_view stylesheet) {
  return Run(Job{&source, &target, stylesheet, InitialiseOnce(), false});
}

bool TransformToHtml(const std::filesystem::path& source, const std::filesystem::path& target) {
  return TransformToHtml(source, target, TreeViewStylesheet());
}

bool TransformToHtml(const std::filesystem::path& source, const std::filesystem::path& target,
                     const std::function<bool()>& beforeReplacing) {
  return Run(Job{&source, &target, TreeViewStylesheet(), InitialiseOnce(), false, &beforeReplacing});
}

bool TransformWholeDocumentToHtml(const std::filesystem::path& source, const std::filesystem::path& target,
                                  std::string_view stylesheet) {
  return Run(Job{&source, &target, stylesheet, InitialiseOnce(), true});
}

}  // namespace result
