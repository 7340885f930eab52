/*
 * Builds a P-256 key and a certificate whose issuer is its own subject, signed with that same key.
 * The signature covers the other fields, so it comes after they are all set.
 */
#include "support/self_signed_certificate.h"

#include <openssl/x509v3.h>

#include <stdexcept>

namespace test_support {

SelfSignedCertificate::SelfSignedCertificate(const std::string& common_name) {
  _key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  _certificate = X509_new();
  if (!_key || !_certificate) throw std::runtime_error("SelfSignedCertificate: out of memory");
  // The field counts from zero: 2 means version 3, the version that allows extensions.
  X509_set_version(_certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(_certificate), 1);
  // Validity runs from a minute ago to an hour from now, which tolerates a slightly slow peer
  // clock.
  X509_gmtime_adj(X509_getm_notBefore(_certificate), -60);
  X509_gmtime_adj(X509_getm_notAfter(_certificate), 3600);
  X509_set_pubkey(_certificate, _key);
  X509_NAME* name = X509_get_subject_name(_certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name.c_str()), -1,
                             -1, 0);
  X509_set_issuer_name(_certificate, name);
  const std::string alt_name = "IP:" + common_name;
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, alt_name.c_str());
  if (!extension || X509_add_ext(_certificate, extension, -1) != 1 ||
      X509_sign(_certificate, _key, EVP_sha256()) == 0) {
    // X509_add_ext stores a copy, so the extension is freed here and on success alike; freeing
    // null does nothing.
    X509_EXTENSION_free(extension);
    throw std::runtime_error("SelfSignedCertificate: cannot make the certificate");
  }
  X509_EXTENSION_free(extension);
}

SelfSignedCertificate::~SelfSignedCertificate() {
  X509_free(_certificate);
  EVP_PKEY_free(_key);
}

}  // namespace test_support
