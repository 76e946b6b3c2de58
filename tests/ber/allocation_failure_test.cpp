// Exhausted memory inside the engine: this program replaces the global
// allocator with one that can be told to fail once, after a number of
// successful allocations.

#include "ber/ber_decoder.h"
#include "ber/tlv_scanner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <optional>
#include <string>

namespace {

long g_allocationsUntilFailure = -1;  // negative: never fail
long g_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (g_allocationsUntilFailure == 0) {
    g_allocationsUntilFailure = -1;
    throw std::bad_alloc();
  }
  if (g_allocationsUntilFailure > 0) --g_allocationsUntilFailure;
  ++g_allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

using namespace ber;

std::string ManyItems() {
  std::string hex = "3080";
  for (int i = 0; i < 2000; ++i) hex += "020101";
  return hex + "0000";
}

TEST(AllocationFailureTest, FailureWhileScanningGivesGeneralErrorWithItemsSoFar) {
  const std::string hex = ManyItems();
  // Walks the failure point forward until it lands after the first item was kept.
  bool sawPartialScan = false;
  for (long n = 1; n < 20 && !sawPartialScan; ++n) {  // the first allocation is the caller's copy
    g_allocationsUntilFailure = n;
    const ScanResult result = ScanBer(hex);
    g_allocationsUntilFailure = -1;
    if (result.status.code == "200" || result.items.empty()) continue;
    sawPartialScan = true;
    EXPECT_EQ(result.status.code, "601");
    EXPECT_EQ(result.status.description, "General Error");
    EXPECT_EQ(result.inputLength, hex.size() / 2);
    const OutputList& last = result.items.back();
    EXPECT_EQ(result.analysedLength, last.pclass + last.struclen);
  }
  EXPECT_TRUE(sawPartialScan);
}

TEST(AllocationFailureTest, DocumentIsStillWrittenWithTheErrorStatus) {
  // Finds an allocation count that fails inside the scan, not inside the writer.
  const std::string hex = ManyItems();
  bool sawGeneralError = false;
  for (long n = 1; n < 40 && !sawGeneralError; ++n) {
    g_allocationsUntilFailure = n;
    const std::optional<std::string> document = DecodeBer(hex);
    g_allocationsUntilFailure = -1;
    if (!document) continue;  // the failure hit the writer: no document, as documented
    if (document->find("<ERROR_CODE>601</ERROR_CODE>\r\n<ERROR_DESCRIPTION>General Error</ERROR_DESCRIPTION>") ==
        std::string::npos)
      continue;
    sawGeneralError = true;
    EXPECT_EQ(document->rfind("</ASN1_BER_DECODER>\r\n"), document->size() - 21);
    EXPECT_NE(document->find("<INPUT_DATA_LENGTH>6004</INPUT_DATA_LENGTH>"), std::string::npos);
  }
  EXPECT_TRUE(sawGeneralError);
}

TEST(AllocationFailureTest, FailureInTheWriterMeansNoDocument) {
  const std::string hex = ManyItems();
  // The writer makes the last allocations of a decode: fail the very last one.
  ASSERT_TRUE(DecodeBer(hex).has_value());  // first use builds lasting tables
  const long before = g_allocations;
  ASSERT_TRUE(DecodeBer(hex).has_value());
  const long total = g_allocations - before;
  ASSERT_GT(total, 1);
  g_allocationsUntilFailure = total - 1;
  const std::optional<std::string> document = DecodeBer(hex);
  EXPECT_EQ(g_allocationsUntilFailure, -1) << "the failure was injected";
  g_allocationsUntilFailure = -1;
  EXPECT_FALSE(document.has_value());
}

}  // namespace
