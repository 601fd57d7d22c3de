// WholeFile and JsonFile: atomic replacement, no stray temporary files, clear failures.

#include <fstream>

#include "engine/storage/json_file.h"
#include "engine/storage/whole_file.h"
#include "tests/engine/storage/storage_fixture.h"

namespace engine::test {
namespace {

using FilesTest = StorageTest;

TEST_F(FilesTest, AWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const std::string path = dir + "/replay.bin";
    // Far longer than the second text, so any of the first left behind after the second write
    // would make the comparison fail.
    const std::string first(100000, 'a');
    // The length is given because the text holds a zero byte; without it the string would end
    // after "short", at 5 bytes and not 13.
    const std::string second("short\0binary\xff", 13);
    ASSERT_TRUE(WholeFile::Write(path, first));
    ASSERT_TRUE(WholeFile::Write(path, second));
    std::string got;
    ASSERT_TRUE(WholeFile::Read(path, got));
    EXPECT_EQ(got, second);
    EXPECT_EQ(Files(), std::vector<std::string>{"replay.bin"});
}

// Neither failure may leave anything behind: the listing still shows just the folder, which is
// still empty. The caller's error text is also the one in the log.
TEST_F(FilesTest, AFailedWriteKeepsTheOldStateAndSaysWhy) {
    struct Case {
        const char* name;
        std::string path;
    };
    std::filesystem::create_directory(dir + "/folder");
    const Case cases[] = {
        {"missing folder", dir + "/missing/a.json"},
        {"a folder in the way", dir + "/folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        std::string error;
        EXPECT_FALSE(WholeFile::Write(c.path, "data", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(Log::Contains("file not written: " + error));
        EXPECT_EQ(Files(), std::vector<std::string>{"folder"});
        EXPECT_TRUE(std::filesystem::is_empty(dir + "/folder"));
    }
}

TEST_F(FilesTest, AReplacementInPiecesTakesEffectOnlyWhenCommitted) {
    const std::string path = dir + "/record.replay";
    ASSERT_TRUE(WholeFile::Write(path, "old"));
    {
        // The inner scope ends the object's life without a commit, which is what discards the new
        // text.
        FileReplacement dropped(path);
        dropped.Append("half of a new");
    }  // never committed: the old file stays, the temporary one goes
    std::string got;
    ASSERT_TRUE(WholeFile::Read(path, got));
    EXPECT_EQ(got, "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"record.replay"});

    FileReplacement file(path);
    // Large and empty pieces are mixed in one replacement; the result must be their exact
    // concatenation, 300002 bytes.
    const std::string big(300000, 'b');
    for (std::string_view piece :
         {std::string_view("{"), std::string_view(), std::string_view(big), std::string_view("}")})
        file.Append(piece);
    // Read through the real path while the replacement is still open.
    ASSERT_TRUE(WholeFile::Read(path, got));
    EXPECT_EQ(got, "old") << "nothing shows before the commit";
    ASSERT_TRUE(file.Commit());
    ASSERT_TRUE(WholeFile::Read(path, got));
    EXPECT_EQ(got, "{" + big + "}");
    EXPECT_EQ(Files(), std::vector<std::string>{"record.replay"});

    Log::Clear();
    // Neither the constructor nor Append returns a failure here; the caller learns of the missing
    // folder from Commit.
    FileReplacement nowhere(dir + "/missing/record.replay");
    nowhere.Append("data");
    std::string error;
    EXPECT_FALSE(nowhere.Commit(&error));
    EXPECT_TRUE(Log::Contains("file not written: " + error)) << error;
    EXPECT_EQ(Files(), std::vector<std::string>{"record.replay"});
}

TEST_F(FilesTest, JsonKeepsFieldOrderAndIsPretty) {
    const std::string path = dir + "/report.json";
    // The ordered type keeps insertion order; plain nlohmann::json would sort the keys and put
    // coins first.
    nlohmann::ordered_json j;
    j["scene"] = "Level0";
    j["frames"] = 120;
    j["coins"] = 340;
    // A lone 0xff is not valid UTF-8, and the library's default dump throws on it. The write must
    // succeed all the same, with the byte replaced.
    j["name"] = std::string("bad \xff byte");
    ASSERT_TRUE(JsonFile::Write(path, j));
    std::string text;
    ASSERT_TRUE(WholeFile::Read(path, text));
    // The first 23 characters are the brace's line and the whole first field, which pins the
    // two-space indent.
    EXPECT_EQ(text.substr(0, 23), "{\n  \"scene\": \"Level0\",\n");
    nlohmann::ordered_json back;
    ASSERT_TRUE(JsonFile::Read(path, back));
    std::vector<std::string> keys;
    for (const auto& [k, v] : back.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "frames", "coins", "name"}));
    EXPECT_EQ(back["name"], "bad \xEF\xBF\xBD byte");  // U+FFFD in place of the bad byte
}

TEST_F(FilesTest, BadJsonIsRefusedWithALogLineAndLeavesTheTargetAlone) {
    struct Case {
        const char* name;
        // An empty string creates a file of no bytes, which is malformed and logged, while a
        // missing file only sets the error.
        std::optional<std::string> contents;  // nullopt: no file
        bool logged;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, false},
        {"truncated", std::string("{\"a\": [1, 2"), true},
        {"empty", std::string(), true},
        {"trailing text", std::string("{} {}"), true},
    };
    const std::string path = dir + "/in.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        if (c.contents) std::ofstream(path) << *c.contents;
        Log::Clear();
        // Filled beforehand so that a failed read which cleared or partly filled the target would
        // be seen.
        nlohmann::ordered_json out = {{"kept", true}};
        std::string error;
        EXPECT_FALSE(JsonFile::Read(path, out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, (nlohmann::ordered_json{{"kept", true}}));
        EXPECT_EQ(Log::Contains("JSON file " + path + " is malformed"), c.logged);
    }
}

}  // namespace
}  // namespace engine::test
