/*
 * Checks a library command set that offers direct documents_* commands next to the workspace. It
 * covers saving base64 bytes under a category, reading a file's size, refusing root-dependent
 * commands once signed out, and refusing to delete a path outside the library. The root callback
 * is consulted on each call, so signing out or switching the root takes effect on the next
 * command.
 */
#include "bridge/library_commands.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "bridge/workspace_channel.hpp"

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
    // The "?" in the file name is saved as "-", and the reply is the full saved path inside the
    // category folder.
    const Outcome saved = table.dispatch(
        "documents_save_bytes", {{"category", "Other"}, {"fileName", "a?.txt"}, {"data", "aGk="}});
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.value, (root / "Other" / "a-.txt").string());
    std::ifstream in(root / "Other" / "a-.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "hi");

    const Outcome size = table.dispatch("documents_file_size", {{"path", saved.value}});
    // The size is the byte count of the decoded content, 2 here.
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

}  // namespace
}  // namespace orvex::bridge
