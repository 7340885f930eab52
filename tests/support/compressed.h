#pragma once
// Texts compressed as a web server sends them, for answers with a
// Content-Encoding.

#include <string>
#include <string_view>

namespace test_support {

enum class Compression {
  Gzip,  // Content-Encoding: gzip
  Zlib,  // Content-Encoding: deflate
};

std::string Compressed(std::string_view text, Compression format = Compression::Gzip);

}  // namespace test_support
