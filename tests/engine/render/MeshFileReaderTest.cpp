/*
 * Compares a quick mesh text reader with the general JSON reader, which serves as the reference.
 * Text that the quick reader accepts must give exactly the same lists as the reference, and text
 * outside its narrow format must make it return false so that the JSON reader can take over. The
 * samples are short strings, followed by two mesh files from the content folder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/JsonLoad.h"
#include "engine/render/MeshFileReader.h"

namespace wc {
namespace {

// The lists as the JSON reader gives them, for comparison.
MeshFileReader::Lists viaJson(const std::string& text) {
    // The last two parse arguments turn on exceptions for malformed text and skipping of comments,
    // so a bad sample throws here.
    MeshFileReader::Lists l;
    MeshFileReader::readJson(nlohmann::json::parse(text, nullptr, true, true), l);
    return l;
}

// Floats are compared exactly, not within a tolerance, because both readers must round a decimal
// to the same value. Levels are compared by recursion; the size check comes first so that the loop
// can't index past the shorter list.
void expectSame(const MeshFileReader::Lists& a, const MeshFileReader::Lists& b) {
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.normals, b.normals);
    EXPECT_EQ(a.uv, b.uv);
    EXPECT_EQ(a.colors, b.colors);
    EXPECT_EQ(a.triangles, b.triangles);
    EXPECT_EQ(a.minScreenHeight, b.minScreenHeight);
    ASSERT_EQ(a.lods.size(), b.lods.size());
    for (size_t i = 0; i < a.lods.size(); ++i) expectSame(a.lods[i], b.lods[i]);
}

TEST(MeshFileReaderTest, ReadsTheNumbersAsTheJsonReaderDoes) {
    // These cover number forms, odd spacing, keys in another order, colours with three or four
    // parts, empty lists and lighter levels. The fourth uses index 65535, the largest that fits 16
    // bits, with a single vertex: the reader checks an index's width, not whether its vertex
    // exists.
    const char* texts[] = {
        R"({"vertices":[[0,1,2],[-0.5,1e-3,3.4028234e38]],"triangles":[0,1,0]})",
        " {\n \"triangles\" : [ 0 , 1 , 1 ] ,\t\"vertices\": [ [ -0 , 12345678901 , 0.1 ] , [1E2, -2.5e+1, 7] ],\r\n"
        " \"uv\": [[0.25, 1], [1, 0]], \"normals\": [[0,1,0],[0,0,-1]], \"colors\": [[1, 0.5, 0], [0.2, 0.4, 0.6, 0.8]] } ",
        R"({"vertices":[],"triangles":[]})",
        R"({"vertices":[[0.30000001192092896,0.1,0.7]],"triangles":[65535]})",
        R"({"vertices":[[0,1,2]],"triangles":[0],"lods":[{"minScreenHeight":0.5,"vertices":[[1,2,3]],"colors":[[1,0,0]],"triangles":[0,0,0]}]})",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        // Fresh lists for each text, so nothing from an earlier one can hide a missing value.
        MeshFileReader::Lists quick;
        ASSERT_TRUE(MeshFileReader::read(t, quick));
        expectSame(quick, viaJson(t));
    }
}

// What the quick reader leaves to the JSON reader (and its messages).
TEST(MeshFileReaderTest, GivesUpOnAnythingElse) {
    // Several of these are valid JSON, such as the extra key or the index written 1.0, and still
    // must be turned down. The last one fails because a level may not hold levels of its own.
    const char* texts[] = {
        R"({"vertices":[[0,1,2]]})",                                // no triangles
        R"({"vertices":[[0,1,2]],"triangles":[0],"name":"x"})",     // another key
        R"({"vertices":[[0,1]],"triangles":[0]})",                  // short row
        R"({"vertices":[[0,1,2,3]],"triangles":[0]})",              // long row
        R"({"vertices":[[01,1,2]],"triangles":[0]})",               // leading zero
        R"({"vertices":[[.5,1,2]],"triangles":[0]})",               // no digit before the point
        R"({"vertices":[[1.,1,2]],"triangles":[0]})",               // none after it
        R"({"vertices":[[+1,1,2]],"triangles":[0]})",               // a plus sign
        R"({"vertices":[[1,1,2]],"triangles":[70000]})",            // past 16 bits
        R"({"vertices":[[1,1,2]],"triangles":[1.0]})",              // not an integer
        R"({"vertices":[[1,1,2]],"vertices":[[1,1,2]],"triangles":[0]})",  // twice
        R"({"vertices":[[1,1,2]],"triangles":[0]} x)",              // trailing text
        "// comment\n{\"vertices\":[[1,1,2]],\"triangles\":[0]}",
        R"({"vertices":[[1,1,2]],"triangles":[0],"minScreenHeight":1})",                              // a level's key at the top
        R"({"vertices":[[1,1,2]],"triangles":[0],"lods":[{"vertices":[[1,1,2]],"triangles":[0]}]})",  // a level without its height
        R"({"vertices":[[1,1,2]],"triangles":[0],"lods":[{"minScreenHeight":1,"vertices":[[1,1,2]],"triangles":[0],"lods":[]}]})",
    };
    for (const char* t : texts) {
        MeshFileReader::Lists quick;
        EXPECT_FALSE(MeshFileReader::read(t, quick)) << t;
    }
}

TEST(MeshFileReaderTest, ShippedKitMeshesReadTheSameBothWays) {
    for (const char* key : {"Levels/Kit/Meshes/IslandTop", "Levels/Kit/Meshes/IslandDecor"}) {
        SCOPED_TRACE(key);
        std::string text, problem;
        ASSERT_TRUE(JsonLoad::readBytes(Assets::resourceFile(key, ".json"), text, problem)) << problem;
        // Real files have to take the quick path; a false here would mean they fall back to the
        // JSON reader.
        MeshFileReader::Lists quick;
        ASSERT_TRUE(MeshFileReader::read(text, quick));
        // Guards against two empty results passing as equal.
        EXPECT_GT(quick.vertices.size(), 10u);
        expectSame(quick, viaJson(text));
    }
}

}  // namespace
}  // namespace wc
