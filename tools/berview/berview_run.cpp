#include "berview_run.h"

#include "berview_options.h"
#include "shipped_modules.h"
#include "tree_printer.h"
#include "type_columns.h"

#include "asn1/module_reader.h"

#include "result/document_texts.h"
#include "result/filter_engine.h"
#include "result/filter_file.h"
#include "result/filters.h"
#include "result/html_transform.h"
#include "result/result_document.h"
#include "result/user_message.h"

#include "platform/version_info.h"
#include "platform/web_assets.h"

#include <filesystem>
#include <memory>
#include <numeric>
#include <string_view>
#include <system_error>

namespace berview {

namespace {

bool ReadAll(std::FILE* in, std::string& text) {
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  return std::ferror(in) == 0;
}

// The number a filter's button shows: 01 to 10.
std::string ButtonNumber(int slot) {
  const int shown = slot + 1;
  return (shown < 10 ? "0" : "") + std::to_string(shown);
}

// Switches the filters of the file on as a window would after Load Filter and
// clicks on their buttons. Returns the exit status; kExitOk when some filter
// stayed on and some message is visible.
int ApplyFilterFile(result::ResultDocument& document, const Options& options, std::FILE* err) {
  result::FilterSet filters;
  std::vector<std::string> titles;
  for (const pugi::xml_node& columnDef : document.State().columnDefs) titles.push_back(result::ColumnTitle(columnDef));
  filters.SetColumnCriteria(titles);
  filters.withinResult = options.within;

  const result::FilterFileStatus status = result::ReadFilterFile(options.filterFile, filters);
  if (status == result::FilterFileStatus::Unreadable || status == result::FilterFileStatus::NoDefinitions) {
    std::fprintf(err, "berview: %s\n", result::FilterFileMessage(status, options.filterFile).c_str());
    return kExitUsage;
  }
  if (filters.DefinedCount() == 0) {
    std::fprintf(err, "berview: no filter defined in %s\n", options.filterFile.c_str());
    return kExitFailure;
  }

  std::vector<int> slots = options.slots;
  if (slots.empty()) {
    slots.resize(result::kFilterCount);
    std::iota(slots.begin(), slots.end(), 0);
  }
  for (int slot : slots) {
    if (!filters.Slot(slot).defined) {
      if (!options.slots.empty())
        std::fprintf(err, "berview: filter %s is not defined in %s; skipped\n", ButtonNumber(slot).c_str(),
                     options.filterFile.c_str());
      continue;
    }
    // Every message was built at load time, so the filter needs no builder.
    if (!result::ApplyFilter(document, filters, slot, nullptr).applied) {
      std::fprintf(err, "berview: Filter %s: No match found !\n", ButtonNumber(slot).c_str());
      result::RemoveFilter(document, filters, slot);
    }
  }
  return filters.AnyApplied() && document.VisibleMessageCount() > 0 ? kExitOk : kExitFailure;
}

// Writes the page and puts its assets beside it. The page is written beside its
// target first, the assets are copied next, and only then does the page replace the
// old one: a failure on the way (a full disk) leaves the old page as it was.
int WriteHtmlPage(const Options& options, std::FILE* err) {
  if (result::ReadDocumentRoot(options.file) == result::DocumentRoot::Other) {
    std::fprintf(err, "berview: %s\n", result::MessageFor(result::LoadStatus::NotDecoderResult).text.c_str());
    return kExitFailure;
  }
  const std::filesystem::path page = options.htmlFile;
  const std::filesystem::path folder = page.has_parent_path() ? page.parent_path() : std::filesystem::path(".");
  // A page goes into a folder with its assets: a device or FIFO (/dev/stdout) is no place for it.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(page, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    std::fputs("berview: HTML output could not be created !\n", err);
    return kExitFailure;
  }
  const auto copyAssets = [&folder] {
    return platform::CopyWebAssets(platform::WebAssetsDir(), folder.string() + "/");
  };
  if (!result::TransformToHtml(options.file, page, copyAssets)) {
    std::fputs("berview: HTML output could not be created !\n", err);
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

// --check: every finding of the reader on `out`, a count on `err`.
int CheckModules(const Options& options, std::FILE* out, std::FILE* err) {
  const asn1::ModuleSet set = asn1::ReadModuleFiles(options.modulePaths);
  std::size_t errors = 0;
  for (const asn1::Finding& finding : set.Findings()) {
    if (finding.severity == asn1::Severity::Error) ++errors;
    std::fprintf(out, "%s\n", asn1::FindingText(finding).c_str());
  }
  std::size_t types = 0;
  for (const asn1::Module& module : set.Modules()) types += module.types.size();
  std::fprintf(err, "berview: %zu modules, %zu types; %zu errors, %zu warnings\n", set.Modules().size(), types, errors,
               set.Findings().size() - errors);
  return errors == 0 ? kExitOk : kExitFailure;
}

int RunBerview(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err) {
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.Ok()) {
    std::fprintf(err, "%s\n%s", parsed.error.c_str(), UsageText().c_str());
    return kExitUsage;
  }
  if (parsed.options.help) {
    std::fputs(UsageText().c_str(), out);
    return kExitOk;
  }
  if (parsed.options.version) {
    std::fprintf(out, "berview %s\n", platform::ProjectVersion());
    return kExitOk;
  }
  if (!parsed.options.htmlFile.empty()) return WriteHtmlPage(parsed.options, err);
  if (parsed.options.check) return CheckModules(parsed.options, out, err);

  // berview shows everything, so it builds every message whatever the threshold.
  result::ResultDocument document(result::LoaderSettings{true, false, 0});
  result::LoadStatus status = result::LoadStatus::Ok;
  if (parsed.options.file == "-") {
    std::string text;
    if (!ReadAll(in, text)) {
      status = result::LoadStatus::LoadFailed;
    } else {
      status = document.LoadResultText(text);
    }
  } else {
    status = document.LoadResult(parsed.options.file);
  }
  if (status == result::LoadStatus::Ok) status = document.InitialiseAllMessages();
  if (status != result::LoadStatus::Ok) {
    std::fprintf(err, "berview: %s\n", result::MessageFor(status).text.c_str());
    return kExitFailure;
  }
  if (!parsed.options.filterFile.empty()) {
    const int filtered = ApplyFilterFile(document, parsed.options, err);
    if (filtered != kExitOk) return filtered;
  }

  asn1::ModuleSet set;
  std::unique_ptr<TypeColumns> typeColumns;
  if (!parsed.options.modulePaths.empty() || parsed.options.guess || !parsed.options.typeName.empty()) {
    if (!parsed.options.modulePaths.empty()) {
      set = asn1::ReadModuleFiles(parsed.options.modulePaths);
    } else {
      const std::string shipped = ShippedModulesDir();
      std::error_code ec;
      if (std::filesystem::is_directory(shipped, ec)) set = asn1::ReadModuleFiles({shipped});
      if (set.Modules().empty()) {
        std::fprintf(err, "berview: no ASN.1 modules found in %s; name them with --modules\n", shipped.c_str());
        return kExitFailure;
      }
    }
    for (const asn1::Finding& finding : set.Findings()) {
      if (finding.severity == asn1::Severity::Error) std::fprintf(err, "%s\n", asn1::FindingText(finding).c_str());
    }
    const asn1::Type* type = nullptr;
    if (!parsed.options.typeName.empty()) {
      type = set.FindType(parsed.options.typeName);
      if (type == nullptr) {
        std::fprintf(err, "berview: no module defines the type %s\n", parsed.options.typeName.c_str());
        return kExitFailure;
      }
    }
    typeColumns = std::make_unique<TypeColumns>(
        set, type, [err](const std::string& note) { std::fprintf(err, "berview: %s\n", note.c_str()); });
  }

  PrintTree(
      document, parsed.options.tsv, [out](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), out); },
      parsed.options.names, typeColumns.get());
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fputs("berview: output could not be written\n", err);
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace berview
