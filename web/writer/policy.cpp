#include "policy.hpp"

#include <array>
#include <cstdint>

#include <nettle/sha2.h>

#include "base64.hpp"

namespace zelvo::web {
namespace {

// A CSP hash source: the digest of the element's text as the browser reads
// it, which is the writer's bytes (the page has no character references or
// carriage returns in its script or style).
std::string hash_source(std::string_view text) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
  std::array<unsigned char, SHA256_DIGEST_SIZE> digest;
  sha256_digest(&context, digest.size(), digest.data());
  return "'sha256-" + base64(digest) + "'";
}

}  // namespace

std::string page_policy(const PolicyParts& parts) {
  std::string policy = "default-src 'none'; script-src " + hash_source(parts.script) +
                       " 'wasm-unsafe-eval'; style-src " + hash_source(parts.style);
  if (parts.hosted) {
    // The page fetches its two modules (the calculator first, the list
    // coder when first needed) and registers its service worker, all from
    // its own folder; the manifest and icons are its own files too. It
    // sends nothing anywhere. A list is coded in a worker made from the
    // page's own script (a blob: URL).
    policy += "; img-src 'self'; connect-src 'self'; worker-src 'self' blob:; manifest-src 'self'";
  } else {
    // Opened from disk: the icon is a data: URL, the module is inside, the
    // list worker is made from the page's own script, and the page
    // connects to nothing.
    policy += "; img-src data:; worker-src blob:";
  }
  return policy + "; base-uri 'none'; form-action 'none'; object-src 'none'";
}

std::string header_policy(std::string_view page_policy) {
  return std::string(page_policy) + "; frame-ancestors 'none'";
}

std::string headers_file(std::string_view page_policy) {
  return "/*\n  Content-Security-Policy: " + header_policy(page_policy) + "\n";
}

}  // namespace zelvo::web
