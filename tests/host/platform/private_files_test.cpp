#include "host/platform/private_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "../temp_home.hpp"
#include "host/accounts/account_service.hpp"
#include "host/exports/export_save.hpp"
#include "host/library/document_library.hpp"
#include "host/platform/data_root.hpp"
#include "host/platform/system_clock.hpp"
#include "host/project/sqlite_key_value_store.hpp"

namespace orvex::host {
namespace {

namespace fs = std::filesystem;
using testing::TempHome;

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// Sets a permissive file-creation mask for one test, so that only the program's own modes count.
class OpenUmask {
  public:
    OpenUmask() : saved_(::umask(022)) {}
    ~OpenUmask() { ::umask(saved_); }

  private:
    mode_t saved_;
};

TEST(PrivateFolders, NewFoldersAre0700AndOnlyTheProgramsOwnAreTightened) {
    const OpenUmask umask;
    TempHome temp;
    const fs::path chosen = temp.home() / "chosen";
    fs::create_directory(chosen);
    fs::permissions(chosen, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                fs::perms::group_exec | fs::perms::others_exec);
    // A folder the person chose keeps its mode; the folders made inside it are private.
    EXPECT_FALSE(createPrivateFolders(chosen / "a" / "b"));
    EXPECT_EQ(modeOf(chosen), 0755u);
    EXPECT_EQ(modeOf(chosen / "a"), 0700u);
    EXPECT_EQ(modeOf(chosen / "a" / "b"), 0700u);
    // The program's own folder is made private even when it existed with more access.
    EXPECT_FALSE(makePrivateFolder(chosen));
    EXPECT_EQ(modeOf(chosen), 0700u);
    // A file in the way is a failure, not a folder.
    testing::writeFile(temp.home() / "file", "x");
    EXPECT_TRUE(makePrivateFolder(temp.home() / "file" / "below"));
}

// Everything the program writes in its data folder and its exports: folders 0700, files 0600,
// SQLite's write-ahead log and shared-memory index included, whatever the umask says.
TEST(PrivateFolders, EverythingTheProgramWritesIsPrivate) {
    const OpenUmask umask;
    TempHome temp;
    const fs::path root = temp.root();
    std::ostringstream log;
    const SystemClock clock;
    HostAccounts accounts(root, clock, log);
    const std::string id = accounts.registerUser("alex", "secret1", std::nullopt).user.id;
    EXPECT_THROW(accounts.login("alex", "wrong-one"), workspace::AccountError);

    const DocumentLibrary library(userDocumentsDir(root, id));
    core::DocumentsManifest manifest = library.ensureLibrary();
    library.saveBytes("Contracts", "deal.pdf", "%PDF-1.4");
    library.saveManifest(manifest);

    // A database left by an earlier version with more access is made private when opened.
    const fs::path database = userProjectsDir(root, id) / "storage.sqlite3";
    testing::writeFile(database, "");
    fs::permissions(database, fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read);
    {
        SqliteKeyValueStore store(database);
        ASSERT_TRUE(store.isOpen());
        store.put("k", "v");
        for (const char* side : {"-wal", "-shm"}) {
            const fs::path file = database.string() + side;
            ASSERT_TRUE(fs::exists(file)) << file;
            EXPECT_EQ(modeOf(file), 0600u) << file;
        }
    }

    const fs::path exported = temp.home() / "exports" / "new" / "topsheet.csv";
    writeExportFile(exported, "a,b", true);
    EXPECT_EQ(modeOf(exported), 0600u);
    EXPECT_EQ(modeOf(exported.parent_path()), 0700u);

    std::size_t files = 0;
    EXPECT_EQ(modeOf(root), 0700u);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory()) {
            EXPECT_EQ(modeOf(entry.path()), 0700u) << entry.path();
        } else {
            EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
            ++files;
        }
    }
    // users.json, current_user.json, sign_in_attempts.json, settings.json, the manifest, the
    // document and the database.
    EXPECT_GE(files, 7u);
}

}  // namespace
}  // namespace orvex::host
