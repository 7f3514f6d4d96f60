#pragma once
// The built interface carried inside the program: request path, MIME type and Brotli body.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvex::app::assets {

struct EmbeddedAsset {
    std::string_view path;  // request path, such as "/index.html"
    std::string_view mimeType;
    const unsigned char* brotli;
    std::size_t brotliSize;
    std::size_t rawSize;

    std::string_view compressed() const {
        return {reinterpret_cast<const char*>(brotli), brotliSize};
    }
};

inline constexpr std::string_view kEntryDocument = "/index.html";
// The content-security policy every shell sends with the interface: its own files only (images
// also from data: and blob: addresses, as the previz reference plates are read), never inside
// another site's frame, no <base> and no form posts.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; img-src 'self' data: blob:; frame-ancestors 'none'; base-uri 'none'; "
    "form-action 'none'";

// Every embedded file (generated at build time).
std::span<const EmbeddedAsset> embeddedAssets();

const EmbeddedAsset* findAsset(std::string_view path);

// The asset that answers a request path: "/" answers the entry document, and so does any path
// whose last segment has no file extension (the interface's own routes, such as "/script").
// Returns nullptr when nothing answers.
const EmbeddedAsset* resolveRequest(std::string_view path);

// The asset's original bytes; nullopt if the embedded body is damaged.
std::optional<std::string> decompress(const EmbeddedAsset& asset);

// Whether an Accept-Encoding header value admits Brotli.
bool acceptsBrotli(std::string_view acceptEncoding);

// Files whose names carry a content hash may be cached for good.
bool isImmutable(const EmbeddedAsset& asset);

}  // namespace orvex::app::assets
