/*
 * Finds the interface files embedded in the program by request path, unpacks their Brotli bodies,
 * and reads Accept-Encoding to decide whether the packed body can be sent as it is. resolveRequest
 * builds on findAsset's scan and falls back to the entry document for extensionless paths, so the
 * interface's own routes load the page. The caller chooses between the raw compressed() bytes,
 * when acceptsBrotli allows them, and decompress's output. isImmutable marks the files under
 * "/assets/" for long-lived caching.
 */
#include "app/assets/asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <cctype>

namespace orvex::app::assets {

// A linear scan with exact, case-sensitive comparison; the first match wins.
const EmbeddedAsset* findAsset(std::string_view path) {
    for (const auto& asset : embeddedAssets()) {
        if (asset.path == path) return &asset;
    }
    return nullptr;
}

// Examples: "/script" has the last segment "script" with no dot, so it gets the entry document;
// "/a.b/c" has the last segment "c" and also gets it; "/missing.js" gets nullptr.
const EmbeddedAsset* resolveRequest(std::string_view path) {
    if (path.empty() || path == "/") return findAsset(kEntryDocument);
    if (const auto* asset = findAsset(path)) return asset;
    const auto slash = path.rfind('/');
    const auto last = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    if (last.find('.') == std::string_view::npos) return findAsset(kEntryDocument);
    return nullptr;
}

// The buffer is sized to the recorded raw size. Output that is larger fails the decode, and output
// that is shorter is caught by the size check.
std::optional<std::string> decompress(const EmbeddedAsset& asset) {
    std::string out(asset.rawSize, '\0');
    size_t size = out.size();
    const auto status = BrotliDecoderDecompress(asset.brotliSize, asset.brotli, &size,
                                                reinterpret_cast<uint8_t*>(out.data()));
    if (status != BROTLI_DECODER_RESULT_SUCCESS || size != asset.rawSize) return std::nullopt;
    return out;
}

// Only the first "br" token decides. "gzip, br;q=0.5" gives true, "br; q = 0" gives false once its
// spaces are removed, and an empty header is one empty token, so it gives false. The loop
// condition allows start to equal the size, so a trailing empty item is still examined; after the
// last item, start moves one past the size and the loop ends.
bool acceptsBrotli(std::string_view acceptEncoding) {
    // Tokens separated by commas, each perhaps with parameters (";q=0" refuses it).
    size_t start = 0;
    while (start <= acceptEncoding.size()) {
        auto end = acceptEncoding.find(',', start);
        if (end == std::string_view::npos) end = acceptEncoding.size();
        auto item = acceptEncoding.substr(start, end - start);
        const auto semi = item.find(';');
        auto token = item.substr(0, semi);
        while (!token.empty() && std::isspace(static_cast<unsigned char>(token.front())))
            token.remove_prefix(1);
        while (!token.empty() && std::isspace(static_cast<unsigned char>(token.back())))
            token.remove_suffix(1);
        if (token == "br") {
            if (semi == std::string_view::npos) return true;
            std::string params(item.substr(semi + 1));
            params.erase(std::remove(params.begin(), params.end(), ' '), params.end());
            return !(params == "q=0" || params == "q=0.0" || params == "q=0.00" ||
                     params == "q=0.000");
        }
        start = end + 1;
    }
    return false;
}

// Only paths under "/assets/" count.
bool isImmutable(const EmbeddedAsset& asset) {
    return asset.path.starts_with("/assets/");
}

}  // namespace orvex::app::assets
