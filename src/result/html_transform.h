#pragma once
// The result document as a web page: the built-in tree-view stylesheet run by libxslt.
#include <filesystem>
#include <functional>
#include <string_view>

namespace result {

// What a document's root element is, read up to its start tag only.
enum class DocumentRoot {
  DecoderResult,  // ASN1_BER_DECODER, in any letter case
  Other,
  // Unreadable, not XML, without a root, or with a document type declaration.
  Unknown,
};
DocumentRoot ReadDocumentRoot(const std::filesystem::path& source);

// The XSLT stylesheet that turns a result document into the tree page; part of the
// program, so that a page can be written without any file beside it.
std::string_view TreeViewStylesheet();

// Writes the page for the result document `source` into `target` (UTF-8 HTML), with
// the built-in stylesheet. A document without an XML declaration or byte-order mark
// is read as UTF-8 when it is valid UTF-8 and as ISO-8859-1 otherwise. A document
// with a document type declaration is refused before any entity of it is used; no
// external entity, DTD or network resource is loaded, and the stylesheet can neither
// read nor write files. The page goes to a file beside `target` renamed into place
// (see AtomicFileWriter), so false (unreadable or malformed document, a document type
// declaration, one more than 10,000 levels deep, a failing transform, an empty
// result, a write error) leaves `target` as it was. The page's assets are not copied.
bool TransformToHtml(const std::filesystem::path& source, const std::filesystem::path& target);

// The same, with `beforeReplacing` called once the whole page lies beside `target`
// (for files that must be in place before the page is): when it returns false the
// page is dropped and `target` stays as it was.
bool TransformToHtml(const std::filesystem::path& source, const std::filesystem::path& target,
                     const std::function<bool()>& beforeReplacing);

// The same with the stylesheet given as text; false when it is empty or not a
// stylesheet. A stylesheet with a `fragment` parameter that, when true, renders only
// the root's children (the built-in one does) is run on one child of the root at a
// time, so that a large document is never in memory whole; any other stylesheet gets
// the whole document at once.
bool TransformToHtml(const std::filesystem::path& source, const std::filesystem::path& target,
                     std::string_view stylesheet);

// The page from one run of the stylesheet on the whole document, whatever the
// stylesheet: the reference for the pages made one child of the root at a time.
bool TransformWholeDocumentToHtml(const std::filesystem::path& source, const std::filesystem::path& target,
                                  std::string_view stylesheet);

}  // namespace result
