#include "engine/net/content_decoding.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr size_t kChunk = size_t{64} * 1024;

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  std::string token(text.substr(first, last - first + 1));
  for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return token;
}

// The codings of a Content-Encoding value in the order they were applied.
std::vector<std::string> Codings(std::string_view encoding) {
  std::vector<std::string> codings;
  while (true) {
    const size_t comma = encoding.find(',');
    std::string token = Trimmed(encoding.substr(0, comma));
    if (!token.empty() && token != "identity") codings.push_back(std::move(token));
    if (comma == std::string_view::npos) return codings;
    encoding.remove_prefix(comma + 1);
  }
}

// Inflates gzip or zlib data (the header tells which; gzip members that
// follow each other are read as one text), stopping once `max_bytes` is
// passed.
DecodedContent Inflate(const std::string& coding, const std::string& body, size_t max_bytes) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return {{}, "Cannot start decoding the " + coding + " body"};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  DecodedContent out;
  size_t size = 0;
  int rc = Z_OK;
  while (true) {
    if (size == out.Text.size()) {
      if (size > max_bytes) break;
      // One byte past the bound is room enough to see the bound passed.
      out.Text.resize(std::min(size + kChunk, max_bytes + 1));
    }
    stream.next_out = reinterpret_cast<Bytef*>(out.Text.data() + size);
    stream.avail_out = static_cast<uInt>(out.Text.size() - size);
    rc = inflate(&stream, Z_NO_FLUSH);
    size = out.Text.size() - stream.avail_out;
    if (rc == Z_STREAM_END) {
      if (stream.avail_in == 0) break;
      rc = inflateReset(&stream);  // a further gzip member
      if (rc != Z_OK) break;
      continue;
    }
    if (rc != Z_OK) break;
  }
  const std::string message = stream.msg != nullptr ? stream.msg : "";
  inflateEnd(&stream);
  if (size > max_bytes) return {{}, BodyLimitText(max_bytes)};
  if (rc == Z_BUF_ERROR) return {{}, "The " + coding + " body ends before its data does"};
  if (rc != Z_STREAM_END) {
    return {{}, "The " + coding + " body cannot be decoded" + (message.empty() ? "" : ": " + message)};
  }
  out.Text.resize(size);
  return out;
}

}  // namespace

DecodedContent DecodeContent(std::string_view encoding, std::string body, size_t max_bytes) {
  std::vector<std::string> codings = Codings(encoding);
  DecodedContent out{std::move(body), {}};
  // The last coding named was applied last, so it comes off first.
  for (auto coding = codings.rbegin(); coding != codings.rend(); ++coding) {
    if (*coding != "gzip" && *coding != "x-gzip" && *coding != "deflate") {
      return {{}, "Unsupported content encoding \"" + *coding + "\""};
    }
    out = Inflate(*coding, out.Text, max_bytes);
    if (!out.Ok()) return out;
  }
  if (out.Text.size() > max_bytes) return {{}, BodyLimitText(max_bytes)};
  return out;
}

}  // namespace engine
