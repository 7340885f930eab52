#pragma once
// A throwaway EC key and a self-signed certificate for it, made in memory,
// for TLS servers inside tests.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace test_support {

class SelfSignedCertificate {
 public:
  // `common_name` is also put in the subject alternative names as an IP
  // address, so only the missing trust makes a client refuse it.
  explicit SelfSignedCertificate(const std::string& common_name);
  ~SelfSignedCertificate();
  SelfSignedCertificate(const SelfSignedCertificate&) = delete;
  SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

  X509* Certificate() const { return _certificate; }
  EVP_PKEY* Key() const { return _key; }

 private:
  EVP_PKEY* _key = nullptr;
  X509* _certificate = nullptr;
};

}  // namespace test_support
