/*
 * Exercises DocumentLibrary through its public calls and through the free helpers it exposes:
 * resolveInLibrary, openLibraryEntry, splitRecipients, urlencodingLite and isPlainMailAddress.
 * Each test builds a library over the fixture's temporary root. The tests check how stored files
 * are named, that paths outside the root are refused, the rules for deleting and renaming, the
 * desktop programs started by open, reveal and composeEmail, and the manifest that ensureLibrary
 * writes and prunes. Desktop calls are observed through the argument files the fixture's scripts
 * write into bin, so argsOf is read only after the call that starts the program.
 */
#include "host/library/document_library.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include "../library_fixture.hpp"
#include "host/library/library_error.hpp"
#include "host/library/library_files.hpp"
#include "host/library/library_names.hpp"
#include "host/library/library_paths.hpp"
#include "host/library/mail_draft.hpp"

namespace orvex::host {
namespace {

using testing::LibraryFixture;
using testing::readFile;
using testing::writeFile;
namespace fs = std::filesystem;

// The expected paths show that ':' and '?' in a name become '-'. A clash adds " (N)" before the
// extension, counting from 2, and saveText and saveBytes share one numbering.
TEST_F(LibraryFixture, SavingTheSameNameAddsNumberedSuffixes) {
    const DocumentLibrary lib(root);
    const std::string first = lib.saveText("Contracts", "Deal: final?.pdf", "one");
    const std::string second = lib.saveText("Contracts", "Deal: final?.pdf", "two");
    const std::string third = lib.saveBytes("Contracts", "Deal: final?.pdf", "three");
    EXPECT_EQ(first, (root / "Contracts" / "Deal- final-.pdf").string());
    EXPECT_EQ(second, (root / "Contracts" / "Deal- final- (2).pdf").string());
    EXPECT_EQ(third, (root / "Contracts" / "Deal- final- (3).pdf").string());
    EXPECT_EQ(readFile(first), "one");
    EXPECT_EQ(readFile(third), "three");
    // No temporary file is left beside the stored ones.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Contracts"), fs::directory_iterator()),
              3);
}

// A name of only spaces counts as blank, just like an empty one, and becomes "document". With no
// extension the suffix goes at the very end, so the second save is "document (2)".
TEST_F(LibraryFixture, BlankNameIsStoredAsDocumentAndNoExtensionGetsSuffixOnly) {
    const DocumentLibrary lib(root);
    EXPECT_EQ(lib.saveText("Other", "  ", "a"), (root / "Other" / "document").string());
    EXPECT_EQ(lib.saveText("Other", "", "b"), (root / "Other" / "document (2)").string());
}

TEST_F(LibraryFixture, UnknownCategoriesAreRefused) {
    const DocumentLibrary lib(root);
    // Category names must match exactly: "contracts" fails while "Contracts" is accepted
    // elsewhere. The message repeats the given value, even when it is empty or path-like.
    for (const char* category : {"contracts", "NDA", "", "../Other"}) {
        try {
            lib.saveText(category, "x.txt", "x");
            ADD_FAILURE() << category;
        } catch (const LibraryError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Unknown document category: ") + category);
        }
    }
}

TEST_F(LibraryFixture, ContainmentRefusesPathsOutsideTheLibrary) {
    const DocumentLibrary lib(root);
    lib.ensureLibrary();
    // The root ends in "documents", so this sibling's path string starts with the root's string;
    // refusing it shows that containment is decided per path component.
    const fs::path sibling = root.parent_path() / "documents-old";
    fs::create_directories(sibling);
    writeFile(sibling / "x.txt", "secret");
    writeFile(base / "outside.txt", "secret");
    // One link to an outside file and one to an outside folder, both placed inside the library;
    // even a path to a not yet existing file under the folder link must be refused.
    fs::create_symlink(base / "outside.txt", root / "Other" / "link.txt");
    fs::create_symlink(base, root / "Other" / "dirlink");
    const std::string refused[] = {
        (sibling / "x.txt").string(),
        (root / "Other" / ".." / ".." / "documents-old" / "x.txt").string(),
        (root / "Other" / "link.txt").string(),
        (root / "Other" / "dirlink" / "outside.txt").string(),
        (root / "Other" / "dirlink" / "new.txt").string(),
        (base / "outside.txt").string(),
    };
    for (const auto& path : refused) {
        try {
            lib.remove(path);
            ADD_FAILURE() << path;
        } catch (const LibraryError& e) {
            EXPECT_STREQ(e.what(), kOutsideLibrary) << path;
        }
    }
    // The refused removals left the outside files untouched.
    EXPECT_EQ(readFile(sibling / "x.txt"), "secret");
    EXPECT_EQ(readFile(base / "outside.txt"), "secret");
    const std::string inside = lib.saveText("Other", "in.txt", "fine");
    // A path that uses ".." but ends inside the root is accepted and deletes the file.
    lib.remove((root / "Contracts" / ".." / "Other" / "in.txt").string());
    EXPECT_FALSE(fs::exists(inside));
}

TEST_F(LibraryFixture, LinkSwappedInAfterTheCheckIsRefused) {
    const DocumentLibrary lib(root);
    const std::string stored = lib.saveText("Other", "a.txt", "mine");
    writeFile(base / "outside.txt", "secret");
    // The path is checked while it is still a regular file; the swap happens between the check and
    // the open, so openLibraryEntry must refuse on its own.
    const LibraryPath checked = resolveInLibrary(root, stored);
    fs::remove(stored);
    fs::create_symlink(base / "outside.txt", stored);
    try {
        openLibraryEntry(checked, O_RDONLY);
        ADD_FAILURE() << "link followed";
    } catch (const LibraryError& e) {
        EXPECT_STREQ(e.what(), kOutsideLibrary);
    }
    // A folder swapped for a link to outside is refused through the opened descriptor.
    const std::string other = lib.saveText("Insurance", "b.txt", "mine");
    const LibraryPath folderChecked = resolveInLibrary(root, other);
    // The whole category folder is replaced by a link to an outside folder that holds a file of
    // the same name.
    fs::remove_all(root / "Insurance");
    fs::create_directories(base / "elsewhere");
    writeFile(base / "elsewhere" / "b.txt", "secret");
    fs::create_symlink(base / "elsewhere", root / "Insurance");
    EXPECT_THROW(openLibraryEntry(folderChecked, O_RDONLY), LibraryError);
}

TEST_F(LibraryFixture, DeleteMissingSucceedsAndFoldersAreRefused) {
    const DocumentLibrary lib(root);
    lib.ensureLibrary();
    EXPECT_NO_THROW(lib.remove((root / "Other" / "gone.pdf").string()));
    // Appending "" gives "Other/" with a trailing separator; it is refused the same way as the
    // bare folder and the root.
    for (const fs::path& folder : {root / "Other", root / "Other" / "", root}) {
        try {
            lib.remove(folder.string());
            ADD_FAILURE() << folder;
        } catch (const LibraryError& e) {
            EXPECT_STREQ(e.what(), "Refusing to delete a directory.") << folder;
        }
    }
    EXPECT_TRUE(fs::is_directory(root / "Other"));
    const std::string stored = lib.saveText("Other", "x.txt", "x");
    lib.remove(stored);
    EXPECT_FALSE(fs::exists(stored));
}

// Renaming stays in the file's category folder. A clash with another file gets " (2)", and
// renaming "b (2).pdf" to its own name yields "b (2) (2).pdf", so the file being renamed counts as
// a clash too.
TEST_F(LibraryFixture, RenameKeepsFolderAndNeverOverwrites) {
    const DocumentLibrary lib(root);
    const std::string a = lib.saveText("NDAs", "a.pdf", "a");
    lib.saveText("NDAs", "b.pdf", "b");
    const std::string renamed = lib.rename(a, "b.pdf");
    EXPECT_EQ(renamed, (root / "NDAs" / "b (2).pdf").string());
    EXPECT_EQ(readFile(root / "NDAs" / "b.pdf"), "b");
    EXPECT_EQ(readFile(renamed), "a");
    EXPECT_EQ(lib.rename(renamed, "b (2).pdf"), (root / "NDAs" / "b (2) (2).pdf").string());
}

TEST_F(LibraryFixture, OpenAndRevealHandPathsToTheDesktop) {
    const DocumentLibrary lib(root);
    const std::string stored = lib.saveText("Releases", "r.txt", "r");
    lib.open(stored);
    EXPECT_EQ(argsOf("xdg-open"), std::vector<std::string>{stored});
    // Each log is deleted after reading, so the next argsOf waits for a fresh write instead of
    // returning the previous call's arguments.
    fs::remove(bin / "xdg-open.args");
    // Revealing a file without a file manager on the bus opens its folder.
    lib.reveal(stored);
    EXPECT_EQ(argsOf("xdg-open"), std::vector<std::string>{(root / "Releases").string()});
    fs::remove(bin / "xdg-open.args");
    fs::remove(stored);
    // Once the file is gone, reveal falls back to the library root rather than the category
    // folder.
    lib.reveal(stored);
    EXPECT_EQ(argsOf("xdg-open"), std::vector<std::string>{root.string()});
    try {
        lib.open(stored);
        ADD_FAILURE();
    } catch (const LibraryError& e) {
        EXPECT_STREQ(e.what(), "File not found on disk.");
    }
}

TEST_F(LibraryFixture, StartFailureReturnsTheSystemText) {
    const DocumentLibrary lib(root);
    const std::string stored = lib.saveText("Releases", "r.txt", "r");
    // With the script deleted and PATH reduced to bin alone, xdg-open cannot be found; the error
    // text must still name the program. TearDown restores PATH.
    fs::remove(bin / "xdg-open");
    ::setenv("PATH", bin.c_str(), 1);
    try {
        lib.open(stored);
        ADD_FAILURE();
    } catch (const LibraryError& e) {
        EXPECT_NE(std::string(e.what()).find("xdg-open"), std::string::npos) << e.what();
    }
}

TEST(MailDraft, RecipientsAreSplitTrimmedAndEmptyPartsSkipped) {
    // Both ';' and ',' split recipients, and parts are trimmed; a run of separators and spaces
    // yields no recipients at all.
    EXPECT_EQ(splitRecipients("a@x.com; b@y.com,, c@z.com  "),
              (std::vector<std::string>{"a@x.com", "b@y.com", "c@z.com"}));
    EXPECT_TRUE(splitRecipients(" ;, ").empty());
    // Traced from the expected text: space becomes %20, the CR is dropped while LF becomes %0A,
    // '"' becomes %22, é is encoded as its two UTF-8 bytes, and '~' is kept.
    EXPECT_EQ(urlencodingLite("a b\r\n\"é~"), "a%20b%0A%22%C3%A9~");
}

TEST_F(LibraryFixture, MailDraftReachesXdgEmailIntact) {
    const DocumentLibrary lib(root);
    const std::string one = lib.saveText("Contracts", "one.pdf", "1");
    const std::string two = lib.saveText("NDAs", "two.pdf", "2");
    // The quotes, backslash, $( ) and backticks must reach the script unchanged, which holds only
    // if no shell expands the arguments on the way.
    const std::string subject = "Deal \"final\" C:\\path $(rm -rf ~) `x`";
    const std::string result =
        lib.composeEmail("a@x.com; b@y.com,, c@z.com  ", subject, "Line 1\nLine 2", {one, two});
    EXPECT_EQ(result, "Opened your mail app with the draft and attachments.");
    // The order is --utf8, then subject and body, then one --attach per file in the given order,
    // and finally the recipients after splitting.
    EXPECT_EQ(argsOf("xdg-email"),
              (std::vector<std::string>{"--utf8", "--subject", subject, "--body", "Line 1\nLine 2",
                                        "--attach", one, "--attach", two, "a@x.com", "b@y.com",
                                        "c@z.com"}));
}

TEST_F(LibraryFixture, OnlyPlainAddressesReachTheMailApp) {
    const DocumentLibrary lib(root);
    const std::string refused[] = {
        "mailto:x@y.com?attach=/outside/secret.txt",
        "x@y.com?bcc=spy@z.com",
        "a&b@x.com",
        "--attach",
        "-a@x.com",
        "a%3F@x.com",
        "a#b@x.com",
        "a/b@x.com",
        "\"a\"@x.com",
        "a b@x.com",
        "Name <a@x.com>",
        "a@b@x.com",
        "a..b@x.com",
        ".a@x.com",
        "a@x",
        "a@-x.com",
        "a@x..com",
        "a@x.com/..",
        "\xC3\xA4@x.com",
        std::string("a\x01"
                    "b@x.com"),
    };
    for (const std::string& r : refused) {
        EXPECT_FALSE(isPlainMailAddress(r)) << r;
        try {
            // Each bad address follows a valid one, so a single bad recipient fails the whole
            // draft; the check at the end confirms that xdg-email never ran.
            lib.composeEmail("ok@x.com, " + r, "s", "b", {});
            ADD_FAILURE() << r;
        } catch (const LibraryError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a plain e-mail address."),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(bin / "xdg-email.args")) << "a refused draft reached the mail app";
    // Dots, '+', '_', '-' and multi-level domains are accepted.
    for (const char* accepted : {"a@x.com", "first.last+tag@mail.example.co.uk", "a_b-c@x-y.io"})
        EXPECT_TRUE(isPlainMailAddress(accepted)) << accepted;
    // A control character is never quoted back as it is.
    try {
        // The escape character is shown as U+FFFD inside curly quotes, so raw control bytes never
        // appear in the message.
        lib.composeEmail(std::string("a\x1B[2Jb@x.com"), "s", "b", {});
        ADD_FAILURE();
    } catch (const LibraryError& e) {
        EXPECT_STREQ(e.what(), "\u201Ca\uFFFD[2Jb@x.com\u201D is not a plain e-mail address.");
    }
}

// An empty subject or body drops its flag entirely, and an empty recipient string adds no address.
TEST_F(LibraryFixture, AnEmptySubjectOrBodyIsLeftOut) {
    const DocumentLibrary lib(root);
    EXPECT_EQ(lib.composeEmail("a@x.com", "", "", {}),
              "Opened your mail app with the draft and attachments.");
    EXPECT_EQ(argsOf("xdg-email"), (std::vector<std::string>{"--utf8", "a@x.com"}));
    lib.composeEmail("", "Hello", "", {});
    EXPECT_EQ(argsOf("xdg-email"), (std::vector<std::string>{"--utf8", "--subject", "Hello"}));
}

TEST_F(LibraryFixture, FailedDraftFallsBackToMailtoAndReveal) {
    const DocumentLibrary lib(root);
    const std::string one = lib.saveText("Contracts", "one.pdf", "1");
    ::setenv("STAND_IN_EXIT", "3", 1);
    const std::string result = lib.composeEmail("a@x.com", "Hi there", "B&C", {one});
    EXPECT_EQ(result,
              "Could not create the mail draft; opened a mailto link and revealed the files for "
              "attaching by hand.");
    // The last xdg-open is either the mailto address or the reveal; both are started.
    const auto opened = argsOf("xdg-open");
    ASSERT_EQ(opened.size(), 1u);
    // In the mailto link, '@' is %40, space is %20 and '&' is %26; the alternative is the
    // attachment's category folder.
    EXPECT_TRUE(opened[0] == "mailto:a%40x.com?subject=Hi%20there&body=B%26C" ||
                opened[0] == (root / "Contracts").string())
        << opened[0];
}

TEST_F(LibraryFixture, MailAttachmentsMustExistInsideTheLibrary) {
    const DocumentLibrary lib(root);
    lib.ensureLibrary();
    writeFile(base / "outside.txt", "x");
    const std::string missing = (root / "Other" / "none.pdf").string();
    // A missing attachment is reported with its full path, and an outside one with
    // kOutsideLibrary, before any mail program starts.
    try {
        lib.composeEmail("a@x.com", "s", "b", {missing});
        ADD_FAILURE();
    } catch (const LibraryError& e) {
        EXPECT_EQ(std::string(e.what()), "Attachment missing: " + missing);
    }
    try {
        lib.composeEmail("a@x.com", "s", "b", {(base / "outside.txt").string()});
        ADD_FAILURE();
    } catch (const LibraryError& e) {
        EXPECT_STREQ(e.what(), kOutsideLibrary);
    }
    EXPECT_FALSE(fs::exists(bin / "xdg-email.args"));
}

// Builds a minimal manifest entry in which id and name are equal and fileName is the last
// component of path.
core::StudioDocument documentAt(const std::string& id, const std::string& path) {
    core::StudioDocument d;
    d.id = id;
    d.name = id;
    d.fileName = fs::path(path).filename().string();
    d.category = "Other";
    d.path = path;
    d.mimeType = "text/plain";
    d.sizeBytes = 1;
    d.source = "upload";
    d.createdAt = d.updatedAt = "2026-12-14T18:05:09Z";
    return d;
}

// The stat result is not checked, so a failed stat returns 0 from the zeroed struct. An unchanged
// inode is taken as a sign that the manifest file was not replaced.
ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

TEST_F(LibraryFixture, EnsurePrunesFilesDeletedByHandAndOtherwiseLeavesTheManifest) {
    const DocumentLibrary lib(root);
    lib.ensureLibrary();
    for (const auto& category : core::kDocumentCategories) {
        EXPECT_TRUE(fs::is_directory(root / category)) << category;
    }
    // Creating the folders writes no manifest, yet loadManifest still returns one to start from.
    EXPECT_FALSE(fs::exists(root / kManifestFileName));
    const std::string keep = lib.saveText("Other", "keep.txt", "k");
    const std::string lose = lib.saveText("Other", "lose.txt", "l");
    core::DocumentsManifest m = lib.loadManifest();
    // A custom version is set so the test can check that pruning keeps it while rootPath is
    // rewritten to the library root.
    m.version = "docs-0.9";
    m.documents = {documentAt("keep", keep), documentAt("lose", lose)};
    lib.saveManifest(m);
    const fs::path file = root / kManifestFileName;

    const ino_t before = inodeOf(file);
    EXPECT_EQ(lib.ensureLibrary().documents.size(), 2u);
    EXPECT_EQ(inodeOf(file), before) << "rewritten although nothing was missing";

    // With one listed file gone, ensureLibrary drops its entry and writes the shorter list to
    // disk.
    fs::remove(lose);
    const core::DocumentsManifest pruned = lib.ensureLibrary();
    ASSERT_EQ(pruned.documents.size(), 1u);
    EXPECT_EQ(pruned.documents[0].id, "keep");
    const auto onDisk = core::Json::parse(readFile(file)).get<core::DocumentsManifest>();
    ASSERT_EQ(onDisk.documents.size(), 1u);
    EXPECT_EQ(onDisk.version, "docs-0.9");
    EXPECT_EQ(onDisk.rootPath, root.string());
}

TEST_F(LibraryFixture, ManifestIsPrettyPrintedInKeyOrderWithNulls) {
    const DocumentLibrary lib(root);
    lib.ensureLibrary();
    core::DocumentsManifest m = lib.loadManifest();
    // saveManifest does not keep this value; the output shows the library root instead.
    m.rootPath = "/somewhere/else";
    m.documents = {documentAt("d1", (root / "Other" / "x").string())};
    lib.saveManifest(m);
    const std::string text = readFile(root / kManifestFileName);
    // The text uses two-space indentation, and keys follow declaration order rather than
    // alphabetical order; "docs-1.0.0" is the version loadManifest returned.
    const std::string expectedStart =
        "{\n  \"version\": \"docs-1.0.0\",\n  \"rootPath\": \"" + root.string() +
        "\",\n  \"documents\": [\n    {\n      \"id\": \"d1\",\n      \"name\": \"d1\",\n"
        "      \"fileName\": \"x\",\n      \"category\": \"Other\",\n";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    // Unset optional fields are written as null rather than left out.
    EXPECT_NE(text.find("\"sizeBytes\": 1,\n      \"source\": \"upload\",\n      \"templateId\": "
                        "null,\n      \"projectId\": null,\n      \"notes\": null,\n"),
              std::string::npos)
        << text;
    const auto parsed = core::Json::parse(text);
    EXPECT_EQ(parsed.begin().key(), "version");
    EXPECT_EQ(std::prev(parsed.end()).key(), "updatedAt");
}

TEST_F(LibraryFixture, UnreadableManifestsReportParseErrors) {
    const DocumentLibrary lib(root);
    lib.ensureLibrary();
    // The inputs are broken JSON, a manifest without updatedAt, and a document lacking required
    // fields; each must fail with the same prefix.
    const std::string texts[] = {
        "{not json",
        R"({"version":"v","rootPath":"r","documents":[]})",
        R"({"version":"v","rootPath":"r","updatedAt":"t","documents":[{"id":"x"}]})",
    };
    for (const auto& t : texts) {
        writeFile(root / kManifestFileName, t);
        try {
            lib.loadManifest();
            ADD_FAILURE() << t;
        } catch (const LibraryError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Parse manifest: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace orvex::host
