#include "result/html_transform.h"

#include "platform/atomic_file.h"
#include "result/text_encoding.h"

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
#include <string>

namespace result {
namespace {

// The namespace the stylesheet binds to the counters of node and message numbers.
constexpr char kCounterNamespace[] = "urn:brevik:xtreeview";

// No network, no entity expansion, no DTD: the document's text is all that is read.
// Deep and large documents need XML_PARSE_HUGE.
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

// The encoding to parse with; null lets a byte-order mark or declaration decide.
const char* EncodingName(std::string_view bytes) {
  switch (ChooseEncoding(bytes)) {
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

xmlDocPtr ParseXml(std::string_view bytes, const char* url, const char* encoding, int options) {
  MemoryInput input{bytes};
  return xmlReadIO(ReadMemory, CloseNothing, &input, url, encoding, options);
}

// True when no element lies more than levels below the root; walks without recursion.
bool DepthAtMost(xmlDocPtr doc, int levels) {
  int depth = 0;
  for (xmlNodePtr node = xmlDocGetRootElement(doc); node != nullptr;) {
    if (node->type == XML_ELEMENT_NODE) {
      if (depth > levels) return false;
      if (node->children != nullptr) {
        node = node->children;
        ++depth;
        continue;
      }
    }
    while (node != nullptr && node->next == nullptr) {
      node = node->parent;
      --depth;
    }
    if (node == nullptr) return true;
    node = node->next;
  }
  return true;
}

int WriteToFile(void* context, const char* bytes, int length) {
  auto* writer = static_cast<platform::AtomicFileWriter*>(context);
  return writer->Write(std::string_view(bytes, static_cast<std::size_t>(length))) ? length : -1;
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

struct Job {
  const std::filesystem::path* source;
  const std::filesystem::path* target;
  std::string_view stylesheet;
  xsltSecurityPrefsPtr prefs;
  bool ok = false;
};

bool WritePage(xmlDocPtr page, const std::filesystem::path& target) {
  platform::AtomicFileWriter writer(target.string());
  if (!writer.Ok()) return false;
  xmlOutputBufferPtr out = xmlOutputBufferCreateIO(WriteToFile, nullptr, &writer, nullptr);
  if (out == nullptr) return false;
  // Serialised directly rather than through xsltSaveResultTo, which would add a
  // Content-Type meta element beside the page's own charset declaration.
  htmlDocContentDumpFormatOutput(out, page, "UTF-8", 0);
  xmlOutputBufferFlush(out);
  const bool written = out->error == 0 && out->written > 0;
  const bool closed = xmlOutputBufferClose(out) != -1;
  return written && closed && writer.Commit();
}

bool Transform(const Job& job) {
  std::string bytes;
  if (!ReadWholeFile(*job.source, bytes)) return false;
  const DocPtr document(ParseXml(bytes, job.source->c_str(), EncodingName(bytes), kDocumentOptions));
  if (!document || xmlDocGetRootElement(document.get()) == nullptr) return false;
  if (!DepthAtMost(document.get(), kMaxLevels)) return false;
  std::string().swap(bytes);

  if (job.stylesheet.empty()) return false;
  DocPtr stylesheetDoc(ParseXml(job.stylesheet, "xtreeview.xsl", nullptr, kParseOptions));
  if (!stylesheetDoc) return false;
  const std::unique_ptr<xsltStylesheet, StylesheetFree> stylesheet(xsltParseStylesheetDoc(stylesheetDoc.get()));
  if (!stylesheet) return false;
  stylesheetDoc.release();  // owned by the stylesheet now

  // Numbers the elements so that sorting node sets compares numbers, not tree paths.
  xmlXPathOrderDocElems(document.get());
  const std::unique_ptr<xsltTransformContext, ContextFree> context(
      xsltNewTransformContext(stylesheet.get(), document.get()));
  if (!context) return false;
  Counters counters;
  context->_private = &counters;
  context->maxTemplateDepth = kMaxTemplateDepth;
  context->maxTemplateVars = kMaxTemplateVars;
  xsltSetCtxtParseOptions(context.get(), kParseOptions);
  if (xsltSetCtxtSecurityPrefs(job.prefs, context.get()) != 0) return false;
  const DocPtr page(
      xsltApplyStylesheetUser(stylesheet.get(), document.get(), nullptr, nullptr, nullptr, context.get()));
  if (!page || context->state != XSLT_STATE_OK || page->children == nullptr) return false;
  return WritePage(page.get(), *job.target);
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

}  // namespace

bool TransformToHtml(const std::filesystem::path& source, const std::filesystem::path& target,
                     std::string_view stylesheet) {
  Job job{&source, &target, stylesheet, InitialiseOnce()};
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

bool TransformToHtml(const std::filesystem::path& source, const std::filesystem::path& target) {
  return TransformToHtml(source, target, TreeViewStylesheet());
}

}  // namespace result
