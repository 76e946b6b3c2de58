#include "berview_run.h"

#include "berview_options.h"
#include "tree_printer.h"

#include "result/result_document.h"

#include <string_view>

namespace berview {

namespace {

bool ReadAll(std::FILE* in, std::string& text) {
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  return std::ferror(in) == 0;
}

}  // namespace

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

  PrintTree(document, parsed.options.tsv,
            [out](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), out); });
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fputs("berview: output could not be written\n", err);
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace berview
