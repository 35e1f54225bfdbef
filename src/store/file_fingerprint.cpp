#include "store/file_fingerprint.h"

#include <nettle/sha2.h>

namespace varnelle {

FileFingerprint FileFingerprint::Of(std::string_view bytes) {
  FileFingerprint fingerprint;
  fingerprint.present = true;
  fingerprint.size = bytes.size();
  sha256_ctx context;
  sha256_init(&context);
  // unsigned char may alias any object, and std::uint8_t is unsigned char wherever nettle builds.
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  sha256_digest(&context, fingerprint.digest.size(), fingerprint.digest.data());
  return fingerprint;
}

}  // namespace varnelle
