/*
 * Checks the key builder and the in-memory store. Keys join the prefix, the user id (anonymous
 * when empty) and any further parts with colons. A second put to the same key replaces the value
 * instead of adding an entry.
 */
#include "workspace/key_value_store.hpp"

#include <gtest/gtest.h>

namespace orvex::workspace {
namespace {

TEST(ScopedKey, JoinsPrefixUserAndPartsWithColons) {
    EXPECT_EQ(scopedKey(kProducerBudgetPrefix, "usr_7", {"prj_abc"}),
              "orvex-studio:producer-budget:usr_7:prj_abc");
    EXPECT_EQ(scopedKey(kCostOptPrefix, "", {"prj_abc"}),
              "orvex-studio:cost-opt:anonymous:prj_abc");
    EXPECT_EQ(scopedKey("orvex-studio:documents-manifest", "usr_1"),
              "orvex-studio:documents-manifest:usr_1");
}

TEST(InMemoryKeyValueStore, ReadsWhatWasWrittenAndNothingElse) {
    InMemoryKeyValueStore store;
    EXPECT_FALSE(store.get("a").has_value());
    store.put("a", "{\"x\":1}");
    store.put("a", "{\"x\":2}");
    EXPECT_EQ(store.get("a").value_or(""), "{\"x\":2}");
    EXPECT_EQ(store.size(), 1u);
}

}  // namespace
}  // namespace orvex::workspace
