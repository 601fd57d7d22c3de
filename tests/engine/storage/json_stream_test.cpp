// The streaming JSON writer and the pull reader: what the writer makes any JSON parser reads
// back exactly; the reader takes any JSON text a parser takes and refuses what it refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/json_reader.h"
#include "engine/storage/json_writer.h"

namespace engine {
namespace {

using nlohmann::json;

TEST(JsonWriterTest, WritesCompactJsonThatParsesBackExactly) {
    std::string text;
    JsonWriter w(text);
    const float floats[] = {0.1f, -3.25e-7f, 1e30f, 16777217.f, 0.f, -0.f, 1.f / 3.f};
    w.BeginObject();
    w.Key("floats");
    w.BeginArray();
    for (float f : floats) w.Number(f);
    w.EndArray();
    w.Key("text \"quoted\"\n");
    w.String("tab\t back\\ bell\x07 ü ह");
    w.Key("empty");
    w.BeginObject();
    w.EndObject();
    w.Key("list");
    w.BeginArray();
    w.BeginArray();
    w.EndArray();
    w.Integer(-42);
    w.Bool(true);
    w.Null();
    w.Number(std::numeric_limits<float>::quiet_NaN());  // JSON has no NaN: null
    w.EndArray();
    w.EndObject();

    const json j = json::parse(text);  // throws on anything that is not JSON
    ASSERT_EQ(j["floats"].size(), std::size(floats));
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(static_cast<float>(j["floats"][i].get<double>()), floats[i]) << i;
    EXPECT_EQ(j["text \"quoted\"\n"], "tab\t back\\ bell\x07 ü ह");
    EXPECT_TRUE(j["empty"].is_object() && j["empty"].empty());
    EXPECT_EQ(j["list"].dump(), "[[],-42,true,null,null]");
    EXPECT_EQ(text.substr(0, 20), "{\"floats\":[0.1,-3.25");  // compact, shortest floats
}

/// Walks any JSON text through the reader into nlohmann's form, so a table of texts can be
/// compared with nlohmann's own parse.
bool Walk(JsonReader& r, json& out, int depth = 0) {
    switch (r.Peek()) {
        case JsonReader::Kind::Object: {
            r.BeginObject();
            out = json::object();
            std::string key;
            while (r.NextKey(key))
                if (!Walk(r, out[key], depth + 1)) return false;
            return r.ok();
        }
        case JsonReader::Kind::Array: {
            r.BeginArray();
            out = json::array();
            while (r.NextElement()) {
                out.push_back(nullptr);
                if (!Walk(r, out.back(), depth + 1)) return false;
            }
            return r.ok();
        }
        case JsonReader::Kind::String: {
            std::string s;
            if (!r.ReadString(s)) return false;
            out = s;
            return true;
        }
        case JsonReader::Kind::Number: {
            double d = 0;
            if (!r.ReadNumber(d)) return false;
            out = d;
            return true;
        }
        case JsonReader::Kind::Bool: {
            bool b = false;
            if (!r.ReadBool(b)) return false;
            out = b;
            return true;
        }
        case JsonReader::Kind::Null:
            out = nullptr;
            return r.ReadNull();
        default:
            return r.Fail("a value expected");
    }
}

struct TextCase {
    const char* name;
    const char* text;
    bool valid;
};

class JsonReaderTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonReaderTest, ReadsWhatAParserReadsAndRefusesTheRest) {
    const TextCase& c = GetParam();
    const bool parses = json::accept(c.text);
    ASSERT_EQ(parses, c.valid) << "the case itself is wrong: " << c.text;

    JsonReader walker(c.text);
    json walked;
    const bool walkedOk = Walk(walker, walked) && walker.AtEnd();
    EXPECT_EQ(walkedOk, c.valid) << walker.error();
    if (c.valid && walkedOk) {
        EXPECT_EQ(walked, json::parse(c.text));
    } else {
        EXPECT_FALSE(walker.error().empty() && !walker.AtEnd() && walkedOk);
    }

    // Skip reads over exactly one value, the same way.
    JsonReader skipper(c.text);
    EXPECT_EQ(skipper.Skip() && skipper.AtEnd(), c.valid) << skipper.error();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaderTest,
    ::testing::Values(
        TextCase{"Nested", R"( {"a": [1, -2.5e3, {"b": null, "c": [true, false]}], "d": {}} )",
                 true},
        TextCase{"Escapes", R"(["\"\\\/\b\f\n\r\t", "\u00fc\u0939\ud83d\ude00"])", true},
        TextCase{"NumbersOfEveryForm", "[0, -0, 1E2, 1e-2, 0.5, -12.75e+1, 123456789012]", true},
        TextCase{"TinyNumberIsZero", "[1e-400]", true},
        TextCase{"ArrayOfStringsThatLookLikeKeys", R"(["a", "b:", "c"])", true},
        TextCase{"Empty", "", false}, TextCase{"CutShort", R"({"a": [1, 2)", false},
        TextCase{"CutInAText", R"({"a": "abc)", false}, TextCase{"TrailingComma", "[1, 2,]", false},
        TextCase{"TrailingCommaInObject", R"({"a": 1,})", false},
        TextCase{"MissingColon", R"({"a" 1})", false}, TextCase{"KeyNotAText", "{1: 2}", false},
        TextCase{"LeadingZero", "[01]", false}, TextCase{"BareDot", "[1.]", false},
        TextCase{"Infinity", "[Infinity]", false}, TextCase{"NumberTooLarge", "[1e400]", false},
        TextCase{"ControlCharacterInText", "[\"a\tb\"]", false},
        TextCase{"LoneSurrogate", R"(["\ud83d"])", false},
        TextCase{"BadEscape", R"(["\x"])", false}, TextCase{"TwoValues", "[1] [2]", false},
        TextCase{"MismatchedBrackets", R"({"a": [1})", false},
        TextCase{"MisspeltWord", "[nul]", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReaderTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    JsonReader r(deep);
    EXPECT_FALSE(r.Skip());
    EXPECT_NE(r.error().find("too deep"), std::string::npos) << r.error();
}

TEST(JsonReaderTest, AFailedReadStaysFailedWithTheFirstMessage) {
    JsonReader r(R"({"a": "text", "b": 1})");
    ASSERT_TRUE(r.BeginObject());
    std::string key;
    ASSERT_TRUE(r.NextKey(key));
    double d = 0;
    EXPECT_FALSE(r.ReadNumber(d));  // a text, not a number
    EXPECT_FALSE(r.ok());
    const std::string first = r.error();
    EXPECT_FALSE(r.NextKey(key));
    EXPECT_FALSE(r.Skip());
    EXPECT_EQ(r.error(), first);
}

}  // namespace
}  // namespace engine
