#pragma once
// Decodes an HTTP body that came with a Content-Encoding (gzip or deflate, or
// a list of them, applied in the order named) into at most a bound of bytes:
// a small body that inflates beyond the bound (a gzip bomb) is refused as
// soon as the bound is passed, never inflated whole. Pure computation, safe
// on any thread: large answers are decoded off the frame thread.

#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

// The encodings DecodeContent reads, as a request's Accept-Encoding value.
inline constexpr const char* kDecodableEncodings = "gzip, deflate";

// The error of an answer whose body (as received or decoded) is above the
// limit.
inline std::string BodyLimitText(size_t max_body_bytes) {
  return fmt::format("Response body larger than the limit of {} bytes", max_body_bytes);
}

struct DecodedContent {
  std::string Text;   // the decoded body; empty after an error
  std::string Error;  // why the body could not be decoded; empty on success
  bool Ok() const { return Error.empty(); }
};

// `body` decoded from `encoding` (a Content-Encoding value; empty or
// "identity" leaves it as it is). Refused with BodyLimitText when the
// decoded text would pass `max_bytes`, and with a readable error for an
// unknown encoding or damaged data.
DecodedContent DecodeContent(std::string_view encoding, std::string body, size_t max_bytes);

}  // namespace engine
