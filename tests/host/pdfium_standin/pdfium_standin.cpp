// A stand-in for the PDFium library, built for the tests: it exports the entry points the binding
// uses and reads its own tiny document format. A buffer holding the marker line "%STANDIN" has
// pages after it, separated by form feeds; a page reading "!FAIL" cannot be opened as text. Any
// other buffer is refused as not a PDF (error 3).
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kMarker = "%STANDIN\n";
unsigned long lastError = 0;

struct Document {
    std::vector<std::u16string> pages;  // UTF-16 text of each page
    std::vector<bool> failing;
};

struct Page {
    const Document* doc;
    int index;
};

// UTF-8 to UTF-16 (the test texts are valid UTF-8).
std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        std::size_t len = 1;
        if (b >= 0xF0) {
            c = b & 0x07, len = 4;
        } else if (b >= 0xE0) {
            c = b & 0x0F, len = 3;
        } else if (b >= 0xC0) {
            c = b & 0x1F, len = 2;
        }
        for (std::size_t k = 1; k < len && i + k < s.size(); ++k) c = (c << 6) | (s[i + k] & 0x3F);
        i += len;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace

extern "C" {

void FPDF_InitLibrary() {}

void* FPDF_LoadMemDocument(const void* data, int size, const char*) {
    const std::string_view bytes(static_cast<const char*>(data), static_cast<std::size_t>(size));
    const std::size_t marker = bytes.find(kMarker);
    if (marker == std::string_view::npos) {
        lastError = 3;
        return nullptr;
    }
    auto* doc = new Document;
    std::string_view rest = bytes.substr(marker + kMarker.size());
    while (true) {
        const std::size_t ff = rest.find('\f');
        const std::string_view page = rest.substr(0, ff);
        doc->pages.push_back(toUtf16(page));
        doc->failing.push_back(page == "!FAIL");
        if (ff == std::string_view::npos) break;
        rest.remove_prefix(ff + 1);
    }
    lastError = 0;
    return doc;
}

unsigned long FPDF_GetLastError() {
    return lastError;
}

int FPDF_GetPageCount(void* doc) {
    return static_cast<int>(static_cast<Document*>(doc)->pages.size());
}

void* FPDF_LoadPage(void* doc, int index) {
    return new Page{static_cast<Document*>(doc), index};
}

void FPDF_ClosePage(void* page) {
    delete static_cast<Page*>(page);
}

void FPDF_CloseDocument(void* doc) {
    delete static_cast<Document*>(doc);
}

void* FPDFText_LoadPage(void* page) {
    const auto* p = static_cast<Page*>(page);
    return p->doc->failing[static_cast<std::size_t>(p->index)] ? nullptr : page;
}

void FPDFText_ClosePage(void*) {}

int FPDFText_CountChars(void* textPage) {
    const auto* p = static_cast<Page*>(textPage);
    return static_cast<int>(p->doc->pages[static_cast<std::size_t>(p->index)].size());
}

// Writes `count` UTF-16 units from `start` and a terminating NUL; answers the units written.
int FPDFText_GetText(void* textPage, int start, int count, unsigned short* out) {
    const auto* p = static_cast<Page*>(textPage);
    const std::u16string& text = p->doc->pages[static_cast<std::size_t>(p->index)];
    const std::u16string part =
        text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    std::memcpy(out, part.data(), part.size() * sizeof(char16_t));
    out[part.size()] = 0;
    return static_cast<int>(part.size()) + 1;
}

}  // extern "C"
