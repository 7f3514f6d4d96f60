/*
 * Tests the library commands as the page reaches them. One "library_call" command takes an action
 * name with its args and returns the workspace state; "library_state" reads that state without
 * acting. Each fixture gives the commands a callback for the library root, so a test can sign the
 * user out (no root) or switch roots between calls, and the workspace resets when the root
 * changes. Template documents are drawn into PDFs, filed in their category folder, recorded in the
 * on-disk manifest, and opened with xdg-open.
 */
#include "bridge/library/library_commands.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "../../host/library_fixture.hpp"
#include "bridge/common/workspace_channel.hpp"
#include "host/documents/signature_image.hpp"

namespace orvex::bridge {
namespace {

namespace fs = std::filesystem;

class LibraryCommandsTest : public ::testing::Test {
  protected:
    // mkdtemp fills in the XXXXXX in place and creates a unique directory, which is why tmpl is a
    // mutable string. The documents root is only a path here, so tests can see whether a call
    // created it.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "orvex-libcmd-XXXXXX").string();
        base = fs::path(::mkdtemp(tmpl.data()));
        root = base / "documents";
        // The callback is consulted on each use, so flipping signedIn or reassigning root later in
        // a test changes what the commands see.
        registerLibraryCommands(table, [this]() -> std::optional<fs::path> {
            if (signedIn) return root;
            return std::nullopt;
        });
    }
    // Removes the whole temporary tree, including any library the test created.
    void TearDown() override { fs::remove_all(base); }

    // Sends one workspace action and returns its reply. A failed dispatch is recorded, but the
    // test goes on with whatever value came back.
    Json call(const std::string& action, Json args = Json::object()) {
        const Outcome out = table.dispatch("library_call", {{"action", action}, {"args", args}});
        EXPECT_TRUE(out.ok) << action << ": " << out.error;
        return out.value;
    }

    fs::path base, root;
    bool signedIn = true;
    CommandTable table;
};

// The page reaches the library only through the workspace, which addresses documents by id.
TEST_F(LibraryCommandsTest, OnlyTheWorkspaceIsRegistered) {
    EXPECT_EQ(table.names(), (std::vector<std::string>{"library_call", "library_state"}));
}

TEST_F(LibraryCommandsTest, WithoutASignedInUserTheClientSaysSo) {
    // While signed out, init still succeeds as a call, but the state carries the sign-in message
    // and no library folder is created.
    signedIn = false;
    const Json state = call("init")["state"];
    EXPECT_EQ(state["error"], "Not logged in. Sign in to access the documents library.");
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(LibraryCommandsTest, WorkspaceUploadsAndResetsOnUserChange) {
    call("init");
    // Two files with the same name in one upload: the second gets " (2)" before its extension, and
    // both end up selected.
    const Json result =
        call("uploadFiles", {{"files", Json::array({{{"name", "deal.pdf"}, {"data", "JVBERg=="}},
                                                    {{"name", "deal.pdf"}, {"data", "JVBERg=="}}})},
                             {"category", "Contracts"}});
    const Json& state = result["state"];
    EXPECT_EQ(state["statusMessage"], "Uploaded 2 file(s) to Contracts");
    EXPECT_EQ(state["manifest"]["documents"][1]["fileName"], "deal (2).pdf");
    EXPECT_EQ(state["selectedIds"].size(), 2u);
    EXPECT_TRUE(state["error"].is_null());
    // The manifest on disk lists both.
    const Json onDisk = Json::parse(host::testing::readFile(root / ".orvex-manifest.json"));
    EXPECT_EQ(onDisk["documents"].size(), 2u);

    // Pointing the callback at another folder acts as a user change: the next state read is not
    // ready and lists no documents.
    root = base / "other-user";
    const Outcome after = table.dispatch("library_state", Json::object());
    EXPECT_FALSE(after.value["state"]["ready"].get<bool>());
    EXPECT_TRUE(after.value["state"]["manifest"]["documents"].empty());
}

// Creating from a template through the workspace, drawn by the real PDF writer into a temporary
// library, with stand-in desktop programs recording what would be opened.
class CreateFromTemplateCommandTest : public host::testing::LibraryFixture {
  protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        // This callback always returns the fixture's root, so every call here acts as signed in.
        registerLibraryCommands(table, [this]() -> std::optional<fs::path> { return root; });
    }

    // Fills every template field, so tests vary only the party name. The reply's state is returned
    // even when it carries an error.
    Json create(const std::string& templateId, const Json& signatures,
                const std::string& partyName = "Zoë Ålvarez") {
        const Json fill = {{"projectTitle", "Night Ferry"},
                           {"date", "December 14, 2026"},
                           {"partyName", partyName},
                           {"producerName", "Moth Films"},
                           {"contact", ""},
                           {"notes", ""}};
        const Outcome out = table.dispatch(
            "library_call",
            {{"action", "createFromTemplate"},
             {"args", {{"templateId", templateId}, {"fill", fill}, {"signatures", signatures}}}});
        EXPECT_TRUE(out.ok) << out.error;
        return out.value["state"];
    }

    // Builds one signature slot. A drawn signature carries its image data URL and a typed one
    // carries its text; the other mode's field is left out.
    static Json signature(const std::string& mode, const std::string& image) {
        Json s = {{"slotId", "party"},
                  {"roleLabel", "Talent signature"},
                  {"mode", mode},
                  {"signerName", "Zoë Ålvarez"},
                  {"signedAt", "2026-12-14T15:04:05.000Z"},
                  {"documentType", "Talent Release Form"}};
        if (mode == "draw") s["imageDataUrl"] = image;
        if (mode == "type") s["typedText"] = "Zoë Ålvarez";
        return s;
    }

    CommandTable table;
};

TEST_F(CreateFromTemplateCommandTest, SignedPdfLandsInTheCategoryFolderAndIsOpened) {
    const std::string png =
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwA"
        "ChwGA60e6kgAAAABJRU5ErkJggg==";
    // One drawn and one typed signature, in the party and producer slots.
    Json signatures = {signature("draw", png), signature("type", "")};
    signatures[1]["slotId"] = "producer";
    const Json state = create("tpl_talent_release", signatures);
    EXPECT_TRUE(state["error"].is_null()) << state["error"];
    const Json& doc = state["manifest"]["documents"][0];
    // The stored name uses underscores for spaces, keeps non-ASCII letters, and lands in the
    // template's category folder.
    const fs::path stored = root / "Releases" / "Talent_Release_Form_Zoë_Ålvarez.pdf";
    EXPECT_EQ(doc["path"], stored.string());
    EXPECT_EQ(doc["source"], "template");
    // The notes list a signer name for each of the two signatures.
    EXPECT_EQ(doc["notes"], "Signed: Zoë Ålvarez, Zoë Ålvarez");
    const std::string bytes = host::testing::readFile(stored);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(doc["sizeBytes"], bytes.size());
    EXPECT_EQ(state["selectedIds"], Json::array({doc["id"]}));
    EXPECT_EQ(state["categoryFilter"], "Releases");
    // Creating the document opens it exactly once, by its stored path.
    EXPECT_EQ(argsOf("xdg-open"), std::vector<std::string>{stored.string()});
    const Json onDisk = Json::parse(host::testing::readFile(root / ".orvex-manifest.json"));
    EXPECT_EQ(onDisk["documents"][0]["id"], doc["id"]);
}

TEST_F(CreateFromTemplateCommandTest, UnreadableDrawnSignatureGivesOneMessageAndNoDocument) {
    const std::string cases[] = {
        "data:image/png;base64,SGVsbG8gd29ybGQ=",                  // not an image
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB",  // truncated
        "data:text/html;base64,PGI+",
    };
    // Each unreadable image gets the same single message, leaves no document, and leaves loading
    // off.
    for (const std::string& image : cases) {
        const Json state = create("tpl_nda", Json::array({signature("draw", image)}));
        EXPECT_EQ(state["error"], host::kUnreadableSignatureMessage) << image;
        EXPECT_TRUE(state["manifest"]["documents"].empty()) << image;
        EXPECT_FALSE(state["loading"].get<bool>());
    }
    // Nothing is written to the category folder and nothing is opened when a signature cannot be
    // read.
    EXPECT_TRUE(fs::is_empty(root / "NDAs"));
    EXPECT_FALSE(fs::exists(bin / "xdg-open.args"));
}

TEST_F(CreateFromTemplateCommandTest, NamesAreCleanedAndLengthsChecked) {
    // A party name that would turn the file name around on screen is stored without the turn.
    Json state = create("tpl_nda", Json::array(), "invoice\u202Etxt.exe");
    ASSERT_TRUE(state["error"].is_null()) << state["error"];
    EXPECT_EQ(state["manifest"]["documents"][0]["fileName"],
              "Mutual_NDA_(Production)_invoicetxt.exe.pdf");
    // A party name no form can hold gets its own message, not a failure of the PDF writer.
    state = create("tpl_nda", Json::array(), std::string(100000, 'x'));
    EXPECT_EQ(state["error"], "The primary party is too long: at most 200 characters.");
    EXPECT_EQ(state["manifest"]["documents"].size(), 1u);
}

TEST_F(CreateFromTemplateCommandTest, UploadedNamesFitTheFileSystem) {
    std::string clapper180;
    // Each appended sequence is four UTF-8 bytes, so the name is 720 bytes before ".pdf". Both
    // copies must be cut to at most 255 bytes, still end in ".pdf", and exist as files.
    for (int i = 0; i < 180; ++i) clapper180 += "\xF0\x9F\x8E\xAC";
    const Json files = Json::array({{{"name", clapper180 + ".pdf"}, {"data", "JVBERg=="}},
                                    {{"name", clapper180 + ".pdf"}, {"data", "JVBERg=="}}});
    const Outcome out = table.dispatch(
        "library_call",
        {{"action", "uploadFiles"}, {"args", {{"files", files}, {"category", "Other"}}}});
    ASSERT_TRUE(out.ok) << out.error;
    const Json& state = out.value["state"];
    ASSERT_TRUE(state["error"].is_null()) << state["error"];
    for (const Json& doc : state["manifest"]["documents"]) {
        const std::string name = doc["fileName"];
        EXPECT_LE(name.size(), 255u);
        EXPECT_TRUE(name.ends_with(".pdf")) << name;
        EXPECT_TRUE(fs::is_regular_file(doc["path"].get<std::string>())) << name;
    }
}

}  // namespace
}  // namespace orvex::bridge
