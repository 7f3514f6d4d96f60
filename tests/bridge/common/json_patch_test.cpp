/*
 * Tests appendJsonDiff, which appends to a patch array the operations that turn one JSON value
 * into another, with paths under the given prefix. Objects are compared key by key with add,
 * remove and replace. Arrays of equal length are compared element by element, while a change of
 * length or of type becomes one replace of the whole value. Keys are escaped as JSON Pointer
 * requires: '~' becomes ~0 and '/' becomes ~1.
 */
#include "bridge/common/json_patch.hpp"

#include <gtest/gtest.h>

namespace orvex::bridge {
namespace {

TEST(JsonDiff, GivesTheOperationsThatTurnOneDocumentIntoTheOther) {
    const struct {
        const char* name;
        Json before;
        Json after;
        Json patches;
    } cases[] = {
        {"equal", {{"a", 1}}, {{"a", 1}}, Json::array()},
        {"scalar", {{"a", 1}}, {{"a", 2}}, {{{"op", "replace"}, {"path", "/a"}, {"value", 2}}}},
        {"added key",
         {{"a", 1}},
         {{"a", 1}, {"b", nullptr}},
         {{{"op", "add"}, {"path", "/b"}, {"value", nullptr}}}},
        {"removed key", {{"a", 1}, {"b", 2}}, {{"a", 1}}, {{{"op", "remove"}, {"path", "/b"}}}},
        {"type change",
         {{"a", {{"x", 1}}}},
         {{"a", nullptr}},
         {{{"op", "replace"}, {"path", "/a"}, {"value", nullptr}}}},
        {"nested element",
         {{"s", {{{"id", 1}}, {{"id", 2}}}}},
         {{"s", {{{"id", 1}}, {{"id", 3}}}}},
         {{{"op", "replace"}, {"path", "/s/1/id"}, {"value", 3}}}},
        {"array length",
         {{"s", {1, 2}}},
         {{"s", {1, 2, 3}}},
         {{{"op", "replace"}, {"path", "/s"}, {"value", {1, 2, 3}}}}},
        {"escaped keys",
         {{"a/b", 1}, {"c~d", 1}},
         {{"a/b", 2}, {"c~d", 2}},
         {{{"op", "replace"}, {"path", "/a~1b"}, {"value", 2}},
          {{"op", "replace"}, {"path", "/c~0d"}, {"value", 2}}}},
        {"root", Json(1), Json("x"), {{{"op", "replace"}, {"path", ""}, {"value", "x"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json patches = Json::array();
        // An empty prefix makes the root's path the empty string, as the last case expects.
        appendJsonDiff(c.before, c.after, "", patches);
        EXPECT_EQ(patches, c.patches);
        EXPECT_EQ(c.before.patch(patches), c.after);  // the operations apply as RFC 6902 says
    }
}

}  // namespace
}  // namespace orvex::bridge
