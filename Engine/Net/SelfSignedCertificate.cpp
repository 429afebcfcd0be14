/*
 * Builds a throwaway P-256 key and a certificate signed with that same key, then writes both as
 * PEM files and returns their paths. Create fills in the fields, adds the extensions through
 * AddExtension, signs, and only then touches the files, so a failed build leaves no new PEM
 * behind. Failures come back as an empty optional, and the unique_ptr deleters release the OpenSSL
 * objects on every return path.
 */
#include "Engine/Net/SelfSignedCertificate.h"

#include "Engine/Core/Log.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace Engine {
namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
    void operator()(X509* c) const { X509_free(c); }
};
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// inet_pton returns 1 only for a well-formed literal. The 16 bytes hold the larger IPv6 result,
// and the parsed address itself is not used.
bool IsIpAddress(const std::string& name) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, name.c_str(), buffer) == 1 || inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

bool AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as issuer and as subject, because it signs itself; the "hash"
    // identifier is computed from the subject's public key.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores its own copy, so the extension is freed here whether or not adding it
    // worked.
    X509_EXTENSION_free(ext);
    return ok;
}

}  // namespace

std::optional<SelfSignedCertificate> SelfSignedCertificate::Create(const std::string& folder,
                                                                   const std::vector<std::string>& names) {
    std::error_code ec;
    // An error here is not reported; if the folder is missing, the first fopen fails and Create
    // returns nothing.
    std::filesystem::create_directories(folder, ec);
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertDeleter> cert(X509_new());
    if (!key || !cert || names.empty()) return std::nullopt;

    unsigned char serial[16];
    RAND_bytes(serial, sizeof(serial));
    // With the top bit clear the serial is a positive ASN.1 integer of at most 16 bytes: a first
    // byte of 0xff becomes 0x7f and needs no leading zero byte.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof(serial), nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    // Starting an hour in the past tolerates a peer whose clock runs a little behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(names[0].c_str()),
                               -1, -1, 0);
    // Subject and issuer must be equal for a self-signed certificate, so this copy comes after the
    // name entry is added.
    X509_set_issuer_name(cert.get(), subject);

    std::string san;
    for (const auto& n : names) {
        if (!san.empty()) san += ",";
        san += (IsIpAddress(n) ? "IP:" : "DNS:") + n;
    }
    bool ok = AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
              AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") &&
              AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") &&
              AddExtension(cert.get(), NID_subject_key_identifier, "hash") &&
              AddExtension(cert.get(), NID_subject_alt_name, san);
    // Signing comes last because the signature covers every field and extension set above.
    // X509_sign returns the signature's size, or 0 on failure.
    if (!ok || X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        Log::Error("self-signed certificate: cannot build it");
        return std::nullopt;
    }

    SelfSignedCertificate out;
    out.CertFile = (std::filesystem::path(folder) / "cert.pem").string();
    out.KeyFile = (std::filesystem::path(folder) / "key.pem").string();
    {
        std::unique_ptr<FILE, FileCloser> f(std::fopen(out.KeyFile.c_str(), "wb"));
        if (!f) return std::nullopt;
        // The mode is narrowed to the owner before the key is written, as the PEM below has no
        // passphrase.
        chmod(out.KeyFile.c_str(), 0600);
        if (PEM_write_PrivateKey(f.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) return std::nullopt;
    }
    {
        std::unique_ptr<FILE, FileCloser> f(std::fopen(out.CertFile.c_str(), "wb"));
        if (!f || PEM_write_X509(f.get(), cert.get()) != 1) return std::nullopt;
    }
    return out;
}

}  // namespace Engine
