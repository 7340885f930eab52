/*
 * Checks that a response body is decoded by its named encodings, within a size limit, or refused
 * with an error and no text. A single table drives it: rows with an empty error expect the text,
 * the others a part of the message.
 */
#include "engine/net/content_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/compressed.h"

namespace engine {
namespace {

using test_support::Compressed;
using test_support::Compression;

// Applies to the decoded size: 4097 equal letters compress to far less and are still refused. The
// expected messages spell the number out, so change them together.
constexpr size_t kLimit = 4096;

TEST(ContentDecoding, DecodesUnderTheLimitAndRefusesTheRest) {
  const std::string sheet = "id,Count,Weight\n1,5000,28\n2,20000,9\n";
  const std::string full(kLimit, 'z');
  const std::string gzip = Compressed(sheet);
  // Cuts into the 8-byte gzip trailer, so the compressed data is whole but its closing checksum
  // and length are not.
  std::string truncated = gzip.substr(0, gzip.size() - 6);
  std::string damaged = gzip;
  // Lies past the fixed 10-byte gzip header; XOR with a non-zero mask is sure to change the byte.
  damaged[12] = static_cast<char>(damaged[12] ^ 0x55);
  struct Case {
    const char* name;
    std::string encoding;
    std::string body;
    std::string text;   // expected when `error` is empty
    std::string error;  // a part of the expected error
  };
  const std::vector<Case> cases = {
      {"identity", "", sheet, sheet, ""},
      {"identity named", "Identity", sheet, sheet, ""},
      {"gzip", "gzip", gzip, sheet, ""},
      {"x-gzip, any case", " X-Gzip ", gzip, sheet, ""},
      {"deflate (zlib)", "deflate", Compressed(sheet, Compression::Zlib), sheet, ""},
      {"two gzip members", "gzip", gzip + Compressed("3,7500,22\n"), sheet + "3,7500,22\n", ""},
      {"gzip applied twice", "gzip, gzip", Compressed(gzip), sheet, ""},
      {"exactly the limit", "gzip", Compressed(full), full, ""},
      {"one byte past the limit (a bomb)", "gzip", Compressed(full + "z"), "", "larger than the limit of 4096 bytes"},
      {"plain body past the limit", "", full + "z", "", "larger than the limit of 4096 bytes"},
      {"truncated", "gzip", truncated, "", "The gzip body ends before its data does"},
      {"damaged", "gzip", damaged, "", "The gzip body cannot be decoded"},
      {"not compressed at all", "gzip", sheet, "", "The gzip body cannot be decoded"},
      {"unknown encoding", "br", gzip, "", "Unsupported content encoding \"br\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedContent decoded = DecodeContent(c.encoding, c.body, kLimit);
    if (c.error.empty()) {
      EXPECT_TRUE(decoded.Ok()) << decoded.Error;
      EXPECT_EQ(decoded.Text, c.text);
    } else {
      EXPECT_FALSE(decoded.Ok());
      EXPECT_NE(decoded.Error.find(c.error), std::string::npos) << decoded.Error;
      // A failure must not hand over the part decoded so far.
      EXPECT_TRUE(decoded.Text.empty());
    }
  }
}

}  // namespace
}  // namespace engine
