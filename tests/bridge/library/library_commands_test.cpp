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
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "orvex-libcmd-XXXXXX").string();
        base = fs::path(::mkdtemp(tmpl.data()));
        root = base / "documents";
        registerLibraryCommands(table, [this]() -> std::optional<fs::path> {
            if (signedIn) return root;
            return std::nullopt;
        });
    }
    void TearDown() override { fs::remove_all(base); }

    Json call(const std::string& action, Json args = Json::object()) {
        const Outcome out = table.dispatch("library_call", {{"action", action}, {"args", args}});
        EXPECT_TRUE(out.ok) << action << ": " << out.error;
        return out.value;
    }

    fs::path base, root;
    bool signedIn = true;
    CommandTable table;
};

TEST_F(LibraryCommandsTest, SavesBytesFromBase64AndRefusesWhenSignedOut) {
    const Outcome saved = table.dispatch(
        "documents_save_bytes", {{"category", "Other"}, {"fileName", "a?.txt"}, {"data", "aGk="}});
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.value, (root / "Other" / "a-.txt").string());
    std::ifstream in(root / "Other" / "a-.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "hi");

    const Outcome size = table.dispatch("documents_file_size", {{"path", saved.value}});
    EXPECT_EQ(size.value, 2);

    signedIn = false;
    for (const char* name : {"documents_get_root", "documents_ensure_library"}) {
        const Outcome refused = table.dispatch(name, Json::object());
        EXPECT_FALSE(refused.ok) << name;
        EXPECT_EQ(refused.error, "Not logged in. Sign in to access the documents library.");
    }
    const Outcome outside = table.dispatch("documents_delete", {{"path", "/etc/hostname"}});
    EXPECT_FALSE(outside.ok);
}

TEST_F(LibraryCommandsTest, WorkspaceUploadsAndResetsOnUserChange) {
    call("init");
    const Json result =
        call("uploadFiles", {{"files", Json::array({{{"name", "deal.pdf"}, {"data", "JVBERg=="}},
                                                    {{"name", "deal.pdf"}, {"data", "JVBERg=="}}})},
                             {"category", "Contracts"}});
    const Json& state = result["state"];
    EXPECT_EQ(state["statusMessage"], "Uploaded 2 file(s) to Contracts");
    EXPECT_EQ(state["manifest"]["documents"][1]["fileName"], "deal (2).pdf");
    EXPECT_EQ(state["selectedIds"].size(), 2u);
    EXPECT_TRUE(state["error"].is_null());
    // The manifest on disk lists both, and a fresh load sees them.
    const Outcome loaded = table.dispatch("documents_load_manifest", Json::object());
    EXPECT_EQ(loaded.value["documents"].size(), 2u);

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
        registerLibraryCommands(table, [this]() -> std::optional<fs::path> { return root; });
    }

    Json create(const std::string& templateId, const Json& signatures) {
        const Json fill = {{"projectTitle", "Night Ferry"},
                           {"date", "December 14, 2026"},
                           {"partyName", "Zoë Ålvarez"},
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
    Json signatures = {signature("draw", png), signature("type", "")};
    signatures[1]["slotId"] = "producer";
    const Json state = create("tpl_talent_release", signatures);
    EXPECT_TRUE(state["error"].is_null()) << state["error"];
    const Json& doc = state["manifest"]["documents"][0];
    const fs::path stored = root / "Releases" / "Talent_Release_Form_Zoë_Ålvarez.pdf";
    EXPECT_EQ(doc["path"], stored.string());
    EXPECT_EQ(doc["source"], "template");
    EXPECT_EQ(doc["notes"], "Signed: Zoë Ålvarez, Zoë Ålvarez");
    const std::string bytes = host::testing::readFile(stored);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(doc["sizeBytes"], bytes.size());
    EXPECT_EQ(state["selectedIds"], Json::array({doc["id"]}));
    EXPECT_EQ(state["categoryFilter"], "Releases");
    EXPECT_EQ(argsOf("xdg-open"), std::vector<std::string>{stored.string()});
    const Outcome onDisk = table.dispatch("documents_load_manifest", Json::object());
    EXPECT_EQ(onDisk.value["documents"][0]["id"], doc["id"]);
}

TEST_F(CreateFromTemplateCommandTest, UnreadableDrawnSignatureGivesOneMessageAndNoDocument) {
    const std::string cases[] = {
        "data:image/png;base64,SGVsbG8gd29ybGQ=",                  // not an image
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB",  // truncated
        "data:text/html;base64,PGI+",
    };
    for (const std::string& image : cases) {
        const Json state = create("tpl_nda", Json::array({signature("draw", image)}));
        EXPECT_EQ(state["error"], host::kUnreadableSignatureMessage) << image;
        EXPECT_TRUE(state["manifest"]["documents"].empty()) << image;
        EXPECT_FALSE(state["loading"].get<bool>());
    }
    EXPECT_TRUE(fs::is_empty(root / "NDAs"));
    EXPECT_FALSE(fs::exists(bin / "xdg-open.args"));
}

}  // namespace
}  // namespace orvex::bridge
