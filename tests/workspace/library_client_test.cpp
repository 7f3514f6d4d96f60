/*
 * Drives LibraryClient against a fake library port that keeps claimed paths in a set and logs
 * every call, so each test can check both the client's state and the exact port calls. Colliding
 * stored names get numbered suffixes, and the client must adopt the name the port returns. A fixed
 * clock and a stepping random source make created times and ids repeat on every run. The tests
 * cover init, upload, rename, search and ordering, selection, email, delete, and signed PDFs made
 * from templates, including that failures leave the manifest and the files untouched.
 */
#include "workspace/library_client.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace orvex::workspace {
namespace {

// An in-memory library: stored names get " (n)" suffixes like the host's, and every call is
// recorded.
class MemoryLibrary final : public LibraryPort {
  public:
    // The manifest as last saved. ensureLibrary returns it by value, so a second client built on
    // this port sees earlier uploads.
    core::DocumentsManifest onDisk{"docs-1.0.0", "/lib", {}, "t0"};
    // Paths handed out by claim and not yet deleted; claim checks this set to number colliding
    // names.
    std::set<std::string> files;
    // Port calls in order, such as "store x.pdf" or "save"; tests compare the whole list.
    std::vector<std::string> calls;
    // When set, ensureLibrary throws a runtime_error with this text instead of returning the
    // manifest.
    std::optional<std::string> failEnsure;

    core::DocumentsManifest ensureLibrary() override {
        calls.push_back("ensure");
        if (failEnsure) throw std::runtime_error(*failEnsure);
        return onDisk;
    }
    std::string libraryRoot() override { return "/lib"; }
    void saveManifest(const core::DocumentsManifest& m) override {
        calls.push_back("save");
        onDisk = m;
    }
    std::string storeFileBytes(const std::string& category, const std::string& fileName,
                               const std::vector<std::uint8_t>&) override {
        calls.push_back("store " + fileName);
        // When folder plus fileName is taken, the returned path differs from it, and the client
        // must use what comes back.
        return claim("/lib/" + category + "/", fileName);
    }
    void deleteFile(const std::string& path) override {
        calls.push_back("delete " + path);
        files.erase(path);
    }
    std::string renameFile(const std::string& path, const std::string& newFileName) override {
        calls.push_back("rename " + newFileName);
        // The old path is freed before claiming, so renaming to the same name gets that path back
        // without a " (2)".
        files.erase(path);
        // The folder is everything up to and including the last slash, so "/lib/Other/memo.pdf"
        // renamed to "Final memo.pdf" becomes "/lib/Other/Final memo.pdf".
        return claim(path.substr(0, path.rfind('/') + 1), newFileName);
    }
    void revealPath(const std::string& path) override { calls.push_back("reveal " + path); }
    void openPath(const std::string& path) override { calls.push_back("open " + path); }
    std::string composeEmail(const std::string& to, const std::string&, const std::string&,
                             const std::vector<std::string>& paths) override {
        calls.push_back("email " + to + " " + std::to_string(paths.size()));
        return "sent";
    }
    // The drawing itself is the host's; here the bytes name what would be drawn.
    core::TemplateFill drawnFill;
    std::vector<core::CapturedSignature> drawnSignatures;
    std::vector<std::uint8_t> renderTemplatePdf(
        const core::DocumentTemplate& tpl, const core::TemplateFill& fill,
        const std::vector<core::LayoutBlock>& blocks,
        const std::vector<core::CapturedSignature>& signatures) override {
        calls.push_back("render " + tpl.id);
        // Kept so tests can see the fill after the client has trimmed and defaulted it, for
        // example an empty project title arriving as "Untitled Project".
        drawnFill = fill;
        drawnSignatures = signatures;
        // Reads the first layout block, so the client must pass at least one. The bytes are "%PDF
        // " plus that block's text, which makes sizeBytes predictable.
        const std::string text = "%PDF " + blocks.front().text.value_or("");
        return {text.begin(), text.end()};
    }

  private:
    // Returns folder plus name if that path is free, otherwise tries " (2)", " (3)" and so on
    // before the last dot: "deal.pdf" becomes "deal (2).pdf". A name with no dot, such as "c",
    // becomes "c (2)", because substr(0, npos) keeps it whole.
    std::string claim(const std::string& folder, const std::string& name) {
        std::string path = folder + name;
        const auto dot = name.rfind('.');
        for (int n = 2; files.count(path); ++n) {
            path = folder + name.substr(0, dot) + " (" + std::to_string(n) + ")" +
                   (dot == std::string::npos ? "" : name.substr(dot));
        }
        files.insert(path);
        return path;
    }
};

// Each call adds 0.37 and wraps past 1, giving 0.37, 0.74, 0.11, 0.48 and so on, so generated ids
// differ from one another yet match from run to run.
class SequenceRandom final : public core::Random {
  public:
    double next() override {
        value_ = value_ + 0.37 >= 1.0 ? value_ + 0.37 - 1.0 : value_ + 0.37;
        return value_;
    }

  private:
    double value_ = 0.0;
};

class LibraryClientTest : public ::testing::Test {
  protected:
    // Three bytes of content, so each upload's sizeBytes is 3.
    UploadFile file(const std::string& name) { return {name, std::nullopt, {1, 2, 3}}; }
    core::FixedClock clock{1'765'000'000'000};
    SequenceRandom random;
    MemoryLibrary port;
    // Declared after port, clock and random because members are built in declaration order and the
    // client is built from them.
    LibraryClient client{port, clock, random};
};

TEST_F(LibraryClientTest, InitLoadsTheLibraryOrRecordsTheFailure) {
    client.init();
    EXPECT_TRUE(client.state().ready);
    // The count comes from the manifest that ensureLibrary returned, which is empty here.
    EXPECT_EQ(client.state().statusMessage, "Library ready · 0 document(s)");
    EXPECT_EQ(client.state().rootPath, "/lib");
    client.reset();
    port.failEnsure = "Not logged in. Sign in to access the documents library.";
    client.init();
    // A failed ensureLibrary still ends with ready true and loading false; only error records the
    // thrown message.
    EXPECT_TRUE(client.state().ready);
    EXPECT_FALSE(client.state().loading);
    EXPECT_EQ(client.state().error, port.failEnsure);
}

TEST_F(LibraryClientTest, UploadsGoFirstInOrderAndAreSelected) {
    client.init();
    // One older upload goes in first, so the test can see the next batch go in front of it.
    client.uploadFiles({file("old.txt")}, "Other", std::nullopt);
    client.uploadFiles({file("b: one.pdf"), file("a.PNG"), file("c")}, "Releases", "p1");
    const auto& docs = client.state().manifest.documents;
    ASSERT_EQ(docs.size(), 4u);
    // The colon in the given name is stored as "-". The name is the file name without its
    // extension.
    EXPECT_EQ(docs[0].fileName, "b- one.pdf");
    EXPECT_EQ(docs[0].name, "b- one");
    EXPECT_EQ(docs[0].mimeType, "application/pdf");
    // Extensions match without regard to case, so ".PNG" gives image/png, and a name with no
    // extension gives octet-stream.
    EXPECT_EQ(docs[1].mimeType, "image/png");
    EXPECT_EQ(docs[2].name, "c");
    EXPECT_EQ(docs[2].mimeType, "application/octet-stream");
    EXPECT_EQ(docs[3].fileName, "old.txt");
    EXPECT_EQ(docs[0].projectId, "p1");
    EXPECT_EQ(docs[0].sizeBytes, 3u);
    // createdAt is the fixed clock's time in ISO form, with milliseconds and a Z suffix.
    EXPECT_EQ(docs[0].createdAt, "2025-12-06T05:46:40.000Z");
    // Only the new batch is selected, in upload order; the older document is left out.
    EXPECT_EQ(client.state().selectedIds,
              (std::vector<std::string>{docs[0].id, docs[1].id, docs[2].id}));
    EXPECT_EQ(client.state().statusMessage, "Uploaded 3 file(s) to Releases");
    EXPECT_EQ(port.onDisk.documents.size(), 4u);
    // Under this clock and random sequence, ids start with the same prefix and still differ from
    // each other.
    EXPECT_EQ(docs[0].id.rfind("doc_mitvfg1s_", 0), 0u) << docs[0].id;
    EXPECT_NE(docs[0].id, docs[1].id);
}

TEST_F(LibraryClientTest, DuplicateUploadKeepsTheNumberedStoredName) {
    client.init();
    client.uploadFiles({file("deal.pdf")}, "Contracts", std::nullopt);
    // The second upload collides with the stored deal.pdf, so the port numbers it. The new entry
    // at index 0 keeps the port's name, while its display name stays deal.
    client.uploadFiles({file("deal.pdf")}, "Contracts", std::nullopt);
    const auto& d = client.state().manifest.documents[0];
    EXPECT_EQ(d.fileName, "deal (2).pdf");
    EXPECT_EQ(d.path, "/lib/Contracts/deal (2).pdf");
    EXPECT_EQ(d.name, "deal");
}

TEST_F(LibraryClientTest, RenameKeepsTheOldExtension) {
    client.init();
    client.uploadFiles({file("memo.pdf")}, "Other", std::nullopt);
    const std::string id = client.state().manifest.documents[0].id;
    // Runs of spaces collapse to one, and the typed extension gives way to the stored file's, so
    // ".docx" ends as ".pdf".
    client.renameDocument(id, "Final  memo.docx");
    const auto& d = client.state().manifest.documents[0];
    // The manifest is saved after the port rename, so save is the last call.
    EXPECT_EQ(port.calls.back(), "save");
    EXPECT_EQ(d.fileName, "Final memo.pdf");
    EXPECT_EQ(d.name, "Final memo");
    EXPECT_EQ(d.path, "/lib/Other/Final memo.pdf");
    EXPECT_EQ(client.state().statusMessage, "Renamed to Final memo");
    EXPECT_EQ(port.onDisk.documents[0].fileName, "Final memo.pdf");
}

TEST_F(LibraryClientTest, SearchAndFilterCombine) {
    client.init();
    client.uploadFiles({file("stage.pdf")}, "Rental Agreements", std::nullopt);
    client.uploadFiles({file("lens rental.pdf")}, "Other", std::nullopt);
    client.uploadFiles({file("nda.pdf")}, "NDAs", std::nullopt);
    struct Case {
        const char* query;
        const char* category;
        std::vector<std::string> names;
    };
    // The query is trimmed and matched without regard to case, and every word must match in the
    // name or the category: "rental agr" finds only stage, whose category is Rental Agreements.
    // Documents made at the same fixed time list the later upload first.
    const Case cases[] = {
        {"rental", "all", {"lens rental", "stage"}},
        {"  RENTAL agr ", "all", {"stage"}},
        {"rental", "Other", {"lens rental"}},
        {"", "NDAs", {"nda"}},
        {"nothing", "all", {}},
    };
    for (const auto& c : cases) {
        client.setQuery(c.query);
        // "all" turns the category filter off.
        client.setCategoryFilter(c.category);
        std::vector<std::string> names;
        for (const auto& d : client.filtered()) names.push_back(d.name);
        EXPECT_EQ(names, c.names) << c.query << " in " << c.category;
        // The page reads the same list from the state as ids.
        EXPECT_EQ(core::Json(client.state())["filteredIds"].size(), c.names.size()) << c.query;
    }
}

TEST_F(LibraryClientTest, NewestFirstThenManifestOrder) {
    client.init();
    client.uploadFiles({file("a"), file("b")}, "Other", std::nullopt);
    // A second client on the same port, with a clock one second later; its init reads the manifest
    // the first client saved.
    core::FixedClock later{clock.nowMs() + 1000};
    LibraryClient second{port, later, random};
    second.init();
    second.uploadFiles({file("c")}, "Other", std::nullopt);
    second.setQuery("");
    std::vector<std::string> names;
    for (const auto& d : second.filtered()) names.push_back(d.name);
    // c is newest, so it leads. a and b share a time and keep manifest order, where a batch is
    // stored in the order given.
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));
    // Selects every document the current filter shows, here all three.
    second.selectAllVisible();
    EXPECT_EQ(second.state().selectedIds.size(), 3u);
}

TEST_F(LibraryClientTest, EmailNeedsASelection) {
    client.init();
    client.uploadFiles({file("a.pdf"), file("b.pdf")}, "Other", std::nullopt);
    port.calls.clear();
    // With no ids the client sets an error and makes no port call.
    client.emailDocuments({}, {"x@y.z", "s", "b"});
    EXPECT_EQ(client.state().error, "Select at least one document to email.");
    EXPECT_TRUE(port.calls.empty());
    client.emailDocuments({client.state().manifest.documents[1].id}, {"x@y.z", "s", "b"});
    // Only the chosen document's path is passed. The port's returned text becomes the status
    // message, and the earlier error is cleared.
    EXPECT_EQ(port.calls, std::vector<std::string>{"email x@y.z 1"});
    EXPECT_EQ(client.state().statusMessage, "sent");
    EXPECT_FALSE(client.state().error);
}

TEST_F(LibraryClientTest, DeleteRemovesFilesThenEntries) {
    client.init();
    client.uploadFiles({file("a.pdf"), file("b.pdf"), file("c.pdf")}, "Other", std::nullopt);
    const auto docs = client.state().manifest.documents;
    client.clearSelection();
    client.toggleSelect(docs[0].id);
    client.toggleSelect(docs[2].id);
    // toggleSelect adds an absent id and removes a present one, so toggling a twice leaves only c.
    client.toggleSelect(docs[0].id);
    EXPECT_EQ(client.state().selectedIds, std::vector<std::string>{docs[2].id});
    port.calls.clear();
    // Files are deleted in manifest order, a before c, not in the order the ids were given. The
    // manifest is saved once, after all deletions, and the deleted ids leave the selection.
    client.deleteDocuments({docs[2].id, docs[0].id});
    EXPECT_EQ(port.calls, (std::vector<std::string>{"delete /lib/Other/a.pdf",
                                                    "delete /lib/Other/c.pdf", "save"}));
    ASSERT_EQ(client.state().manifest.documents.size(), 1u);
    EXPECT_EQ(client.state().manifest.documents[0].name, "b");
    EXPECT_EQ(client.state().statusMessage, "Deleted 2 document(s)");
    EXPECT_TRUE(client.state().selectedIds.empty());
}

class CreateFromTemplateTest : public LibraryClientTest {
  protected:
    core::FixedClock dec14{1797242400000};  // 2026-12-14 10:00 in the producer's zone
    // This client hides the fixture's one and takes a fourth argument, a clock for the fill's
    // date. Created times still come from clock, as the createdAt checks show.
    LibraryClient client{port, clock, random, dec14};

    // Builds a typed-mode signature whose role label equals its slot id. An empty name lets a test
    // see what the notes show for an unnamed signer.
    static core::CapturedSignature typed(const std::string& slot, const std::string& name) {
        core::CapturedSignature s;
        s.slotId = slot;
        s.roleLabel = slot;
        s.mode = core::SignatureMode::Type;
        s.signerName = name;
        s.typedText = name;
        s.signedAt = "2026-12-14T10:00:00.000Z";
        return s;
    }
};

TEST_F(CreateFromTemplateTest, StoresTheSignedPdfInTheTemplatesCategoryAndSelectsIt) {
    client.init();
    client.uploadFiles({file("old.txt")}, "Other", std::nullopt);
    // The project title has stray spaces to trim, and the empty date field is left for dec14 to
    // fill.
    core::TemplateFill fill{"  Night Ferry ", "", "Ana Ruiz", "Moth Films", "", "Cash only"};
    port.calls.clear();
    client.createFromTemplate("tpl_talent_release", fill, "prj_1",
                              {typed("party", "Ana Ruiz"), typed("producer", "")});
    // The calls come in a fixed order: ensure, render, store the bytes, save the manifest, then
    // open the stored file.
    EXPECT_EQ(port.calls,
              (std::vector<std::string>{"ensure", "render tpl_talent_release",
                                        "store Talent_Release_Form_Ana_Ruiz.pdf", "save",
                                        "open /lib/Releases/Talent_Release_Form_Ana_Ruiz.pdf"}));
    EXPECT_EQ(port.drawnFill.projectTitle, "Night Ferry");
    // An empty date is filled from dec14, written as month name, day and year.
    EXPECT_EQ(port.drawnFill.date, "December 14, 2026");
    EXPECT_EQ(port.drawnSignatures.size(), 2u);

    const auto& state = client.state();
    ASSERT_EQ(state.manifest.documents.size(), 2u);
    const auto& d = state.manifest.documents[0];
    // The display name joins the template title and the party with an em dash. The file name turns
    // spaces into underscores and drops the dash.
    EXPECT_EQ(d.name, "Talent Release Form — Ana Ruiz");
    EXPECT_EQ(d.fileName, "Talent_Release_Form_Ana_Ruiz.pdf");
    EXPECT_EQ(d.category, "Releases");
    EXPECT_EQ(d.path, "/lib/Releases/Talent_Release_Form_Ana_Ruiz.pdf");
    EXPECT_EQ(d.mimeType, "application/pdf");
    // Matches the fake's bytes, so the first layout block carried the template title.
    EXPECT_EQ(d.sizeBytes, std::string("%PDF Talent Release Form").size());
    EXPECT_EQ(d.source, "template");
    EXPECT_EQ(d.templateId, "tpl_talent_release");
    EXPECT_EQ(d.projectId, "prj_1");
    // The last fill field leads the notes, then the signers by name. The role label stands in for
    // the signer left unnamed.
    EXPECT_EQ(d.notes, "Cash only · Signed: Ana Ruiz, producer");
    EXPECT_EQ(d.createdAt, "2025-12-06T05:46:40.000Z");
    EXPECT_EQ(port.onDisk.documents[0].id, d.id);
    EXPECT_EQ(state.selectedIds, std::vector<std::string>{d.id});
    // The category filter switches to the new document's category, so the document is visible.
    EXPECT_EQ(state.categoryFilter, "Releases");
    EXPECT_EQ(state.statusMessage,
              "Created signed PDF “Talent Release Form — Ana Ruiz” in Releases · 2 signature(s)");
    EXPECT_FALSE(state.error);
    EXPECT_FALSE(state.loading);
}

TEST_F(CreateFromTemplateTest, WithoutPartyOrSignaturesTheTemplateNameStandsAlone) {
    client.init();
    // No party, no signatures and no project id; this time the date is supplied.
    client.createFromTemplate("tpl_nda", {"", "May 1, 2026", "", "", "", ""}, std::nullopt);
    const auto& d = client.state().manifest.documents.at(0);
    EXPECT_EQ(d.name, "Mutual NDA (Production)");
    // Parentheses survive in the file name; only spaces become underscores.
    EXPECT_EQ(d.fileName, "Mutual_NDA_(Production).pdf");
    EXPECT_EQ(d.category, "NDAs");
    // Notes stay empty when there is neither an extra note nor a signature.
    EXPECT_FALSE(d.notes);
    EXPECT_FALSE(d.projectId);
    // An empty project title is drawn as Untitled Project.
    EXPECT_EQ(port.drawnFill.projectTitle, "Untitled Project");
    EXPECT_EQ(port.drawnFill.date, "May 1, 2026");
    EXPECT_EQ(client.state().statusMessage, "Created signed PDF “Mutual NDA (Production)” in NDAs");
    // A second one keeps both files.
    client.createFromTemplate("tpl_nda", {"", "", "", "", "", ""}, std::nullopt);
    // The second render stores under the same name, so the port numbers it and the client keeps
    // that numbered name.
    EXPECT_EQ(client.state().manifest.documents.at(0).fileName, "Mutual_NDA_(Production) (2).pdf");
}

TEST_F(CreateFromTemplateTest, FailuresLeaveTheLibraryAsItWas) {
    client.init();
    port.calls.clear();
    // An unknown template id fails before ensureLibrary, so the port sees no call at all.
    client.createFromTemplate("tpl_missing", {}, std::nullopt);
    EXPECT_EQ(client.state().error, "Unknown template.");
    EXPECT_TRUE(port.calls.empty());
    // A field longer than a form holds is refused by name before anything is drawn.
    core::TemplateFill huge;
    huge.partyName = std::string(100000, 'x');
    client.createFromTemplate("tpl_nda", huge, std::nullopt);
    // Field lengths are checked before ensureLibrary or render, and the message names the field
    // and the 200-character limit.
    EXPECT_EQ(client.state().error, "The primary party is too long: at most 200 characters.");
    EXPECT_TRUE(port.calls.empty());
    core::CapturedSignature longName;
    // 201 characters, one past the limit, is already refused.
    longName.signerName = std::string(201, 's');
    client.createFromTemplate("tpl_nda", {}, std::nullopt, {longName});
    EXPECT_EQ(client.state().error, "A signer's name is too long: at most 200 characters.");
    EXPECT_TRUE(port.calls.empty());
    port.failEnsure = "Not logged in. Sign in to access the documents library.";
    // The thrown ensureLibrary message becomes the error and loading is cleared; no entry or file
    // is left behind.
    client.createFromTemplate("tpl_nda", {}, std::nullopt);
    EXPECT_EQ(client.state().error, port.failEnsure);
    EXPECT_FALSE(client.state().loading);
    EXPECT_TRUE(client.state().manifest.documents.empty());
    EXPECT_TRUE(port.files.empty());
}

TEST(MimeTypeFor, ReadsTheExtension) {
    // The case of the extension does not matter.
    EXPECT_EQ(mimeTypeFor("REPORT.DOCX"),
              "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    // A bare extension with no dot still maps to its type.
    EXPECT_EQ(mimeTypeFor("pdf"), "application/pdf");
}

}  // namespace
}  // namespace orvex::workspace
