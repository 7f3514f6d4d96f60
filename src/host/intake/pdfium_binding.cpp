/*
 * Loads PDFium at run time with dlopen and extracts each page's text through its C interface.
 * bind_pdfium tries the fetched engine, then each path of pdfiumSearchChain, keeping the first
 * library that exports all eleven entry points, and pdfiumBinding caches that result per thread.
 * pdf_engine_text loads the document from memory, converts each page's UTF-16 text to UTF-8,
 * strips page furniture and joins the non-blank pages, closing what it opened on success and on
 * failure.
 */
#include "host/intake/pdfium_binding.hpp"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <system_error>

#include "core/common/utf8.hpp"
#include "host/intake/intake_messages.hpp"
#include "host/intake/page_furniture.hpp"
#include "host/intake/pdfium_fetcher.hpp"

namespace orvex::host {

namespace fs = std::filesystem;
namespace messages = intake_messages;

namespace {

// Resolves one symbol into a typed function pointer; on a missing symbol the slot is left
// untouched and `error` names the symbol.
template <typename Fn>
bool bindSymbol(void* handle, const char* name, Fn& slot, std::string& error) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        error = std::string("undefined symbol ") + name;
        return false;
    }
    slot = reinterpret_cast<Fn>(symbol);
    return true;
}

// Maps PDFium's last-error codes to text; any code outside those listed, zero included, reads as
// "error N".
std::string lastErrorText(unsigned long code) {
    switch (code) {
        case 1:
            return "unknown error";
        case 2:
            return "file not found or could not be opened";
        case 3:
            return "file not in PDF format or corrupted";
        case 4:
            return "password required or incorrect password";
        case 5:
            return "unsupported security scheme";
        case 6:
            return "page not found or content error";
        default:
            return "error " + std::to_string(code);
    }
}

// Decodes UTF-16 units to UTF-8: a high surrogate followed by a low one combines, so 0xD83D 0xDE00
// gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; an unpaired surrogate of either kind becomes the
// replacement character.
void appendUtf16(std::string& out, const unsigned short* units, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = core::kReplacementChar;
        }
        core::appendUtf8(out, c);
    }
}

// One page's text, or the reason it could not be read.
TextOutcome pageText(const PdfiumEngine& e, PdfiumEngine::Document doc, int index) {
    PdfiumEngine::Page page = e.loadPage(doc, index);
    if (page == nullptr) return TextOutcome::failure(lastErrorText(e.getLastError()));
    PdfiumEngine::TextPage textPage = e.loadTextPage(page);
    if (textPage == nullptr) {
        e.closePage(page);
        return TextOutcome::failure("text page could not be loaded");
    }
    const int count = e.countChars(textPage);
    std::string text;
    if (count > 0) {
        // One unit more than the character count leaves room for the NUL that getText writes.
        std::vector<unsigned short> units(static_cast<std::size_t>(count) + 1);
        const int written = e.getText(textPage, 0, count, units.data());
        // The count includes the terminating NUL.
        const std::size_t used = written > 0 ? static_cast<std::size_t>(written) - 1 : 0;
        // Capped at count, so a written value larger than the text part of the buffer cannot read
        // past it.
        appendUtf16(text, units.data(), std::min(used, static_cast<std::size_t>(count)));
    }
    e.closeTextPage(textPage);
    e.closePage(page);
    return TextOutcome::success(furniture::pageWithoutFurniture(text));
}

fs::path runningProgramFolder() {
    std::error_code ec;
    // The executable's resolved path; on failure an empty path, which makes pdfiumSearchChain skip
    // the program folders.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::optional<PdfiumEngine> loadPdfiumLibrary(const std::string& file, std::string& error) {
    void* handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : file + ": cannot be loaded";
        return std::nullopt;
    }
    PdfiumEngine e;
    const bool bound = bindSymbol(handle, "FPDF_InitLibrary", e.initLibrary, error) &&
                       bindSymbol(handle, "FPDF_LoadMemDocument", e.loadMemDocument, error) &&
                       bindSymbol(handle, "FPDF_GetLastError", e.getLastError, error) &&
                       bindSymbol(handle, "FPDF_GetPageCount", e.getPageCount, error) &&
                       bindSymbol(handle, "FPDF_LoadPage", e.loadPage, error) &&
                       bindSymbol(handle, "FPDF_ClosePage", e.closePage, error) &&
                       bindSymbol(handle, "FPDF_CloseDocument", e.closeDocument, error) &&
                       bindSymbol(handle, "FPDFText_LoadPage", e.loadTextPage, error) &&
                       bindSymbol(handle, "FPDFText_ClosePage", e.closeTextPage, error) &&
                       bindSymbol(handle, "FPDFText_CountChars", e.countChars, error) &&
                       bindSymbol(handle, "FPDFText_GetText", e.getText, error);
    // A bind failure closes the handle; a successful load keeps it open, since the engine's
    // pointers point into it.
    if (!bound) {
        error = file + ": " + error;
        dlclose(handle);
        return std::nullopt;
    }
    e.initLibrary();
    return e;
}

std::vector<std::string> pdfiumSearchChain() {
    std::vector<std::string> chain;
    const fs::path program = runningProgramFolder();
    if (!program.empty()) {
        for (const char* folder : {"", "resources", "../Resources", "../resources", "lib"}) {
            // For a program in /x/bin this yields /x/bin, /x/bin/resources, /x/Resources,
            // /x/resources and /x/bin/lib, each joined with the library name.
            chain.push_back((program / folder / kPdfiumLibraryName).lexically_normal().string());
        }
    }
    if (const char* configured = std::getenv(kPdfiumPathVariable); configured && *configured) {
        // The variable may name the library file itself or the folder holding it, so both forms
        // are tried.
        chain.emplace_back(configured);
        chain.push_back((fs::path(configured) / kPdfiumLibraryName).string());
    }
    // The working directory is deliberately not searched: a library planted in whatever folder
    // the program was started from must never be loaded.
    chain.emplace_back(kPdfiumLibraryName);
    return chain;
}

PdfiumBinding bind_pdfium() {
    std::string error = "no candidate library";
    if (const auto fetched = fetchedPdfiumEngine(std::cerr)) {
        // Each failed load overwrites `error`, so the reported reason is the last candidate's, the
        // bare-name loader search when all fail.
        if (auto engine = loadPdfiumLibrary(fetched->string(), error)) return {engine, {}};
    }
    for (const std::string& candidate : pdfiumSearchChain()) {
        if (auto engine = loadPdfiumLibrary(candidate, error)) return {engine, {}};
    }
    return {std::nullopt, messages::couldNotBind(error)};
}

const PdfiumBinding& pdfiumBinding() {
    // thread_local: each thread binds, and may log a fetch, on its own first call.
    thread_local const PdfiumBinding binding = bind_pdfium();
    return binding;
}

TextOutcome pdf_engine_text(std::span<const std::uint8_t> bytes) {
    const PdfiumBinding& binding = pdfiumBinding();
    if (!binding.engine) return TextOutcome::failure(binding.error);
    const PdfiumEngine& e = *binding.engine;
    // loadMemDocument takes an int length, so larger buffers are refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return TextOutcome::failure(messages::failedToOpen("file too large"));
    }
    PdfiumEngine::Document doc =
        e.loadMemDocument(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    if (doc == nullptr) {
        return TextOutcome::failure(messages::failedToOpen(lastErrorText(e.getLastError())));
    }
    std::string out;
    const int pages = e.getPageCount(doc);
    for (int i = 0; i < pages; ++i) {
        TextOutcome page = pageText(e, doc, i);
        if (!page.ok) {
            e.closeDocument(doc);
            return TextOutcome::failure(messages::textPageFailed(i + 1, page.error));
        }
        // Blank pages are skipped, and the blank-line separator is added only once some text has
        // been kept, so the result never starts with one.
        if (core::trimJs(page.text).empty()) continue;
        if (!core::trimJs(out).empty()) out += "\n\n";
        out += page.text;
    }
    e.closeDocument(doc);
    // Zero pages, or every page blank, count as failure, so callers move on to the fallback
    // extractor.
    if (core::trimJs(out).empty())
        return TextOutcome::failure(std::string(messages::kNoTextObjects));
    return TextOutcome::success(std::move(out));
}

}  // namespace orvex::host
