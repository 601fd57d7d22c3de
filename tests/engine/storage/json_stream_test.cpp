// The streaming JSON writer and the pull reader: what the writer makes any JSON parser reads
// back exactly; the reader takes any JSON text a parser takes and refuses what it refuses.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/json_reader.h"
#include "engine/storage/json_writer.h"

namespace engine {
namespace {

using nlohmann::json;

// Tests the streaming writer and the pull reader, with nlohmann's parser as the reference. Writer
// output is parsed back and compared value by value, and a table of texts goes through Walk, which
// rebuilds a tree from reader calls, and through Skip. ReadCompactRows is held against
// RowsTheLongWay, which reads the same rows with the ordinary calls. A container is read by its
// Begin call, then NextKey or NextElement until false, then ok(), because false stands for the
// closing bracket as well as for an error.
TEST(JsonWriterTest, WritesCompactJsonThatParsesBackExactly) {
    std::string text;
    JsonWriter w(text);
    // Values that are easy to spoil in print: 16777217 is 2^24 + 1, which a float cannot hold, so
    // the literal is already 16777216, and 1/3 has no short decimal form.
    const float floats[] = {0.1f, -3.25e-7f, 1e30f, 16777217.f, 0.f, -0.f, 1.f / 3.f};
    w.BeginObject();
    w.Key("floats");
    w.BeginArray();
    for (float f : floats) w.Number(f);
    w.EndArray();
    w.Key("text \"quoted\"\n");
    // JSON forbids raw control characters inside a string, so the tab and the bell must come out
    // escaped, while the letters beyond ASCII must come back unchanged.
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
    // The text holds the shortest decimal that names the float. Parsed as a double, 0.1 differs
    // from 0.1f, so the value is narrowed to float before the comparison.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(static_cast<float>(j["floats"][i].get<double>()), floats[i]) << i;
    EXPECT_EQ(j["text \"quoted\"\n"], "tab\t back\\ bell\x07 ü ह");
    EXPECT_TRUE(j["empty"].is_object() && j["empty"].empty());
    EXPECT_EQ(j["list"].dump(), "[[],-42,true,null,null]");
    // A float widened to double before printing would show up here as 0.10000000149011612 instead
    // of 0.1.
    EXPECT_EQ(text.substr(0, 20), "{\"floats\":[0.1,-3.25");  // compact, shortest floats
}

/// Walks any JSON text through the reader into nlohmann's form, so a table of texts can be
/// compared with nlohmann's own parse.
bool Walk(JsonReader& r, json& out, int depth = 0) {
    // Peek only tells the kind; the branch taken must consume the value, or the caller's next
    // NextKey or NextElement would start in the wrong place.
    switch (r.Peek()) {
        case JsonReader::Kind::Object: {
            r.BeginObject();
            out = json::object();
            std::string key;
            // Writes straight into the slot of the key, so a repeated key overwrites the earlier
            // value. The loop ends on the closing brace and on an error alike; ok() below tells
            // them apart.
            while (r.NextKey(key))
                if (!Walk(r, out[key], depth + 1)) return false;
            return r.ok();
        }
        case JsonReader::Kind::Array: {
            r.BeginArray();
            out = json::array();
            while (r.NextElement()) {
                // The null is a placeholder that gives the nested call a place to write. The
                // reference from back() stays good because the array grows again only after that
                // call has returned.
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
            // Every number is read as a double, though nlohmann keeps 1 as an integer. The trees
            // still compare equal, since nlohmann compares numbers of different kinds by value,
            // and 123456789012 is exact in a double.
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
    // The verdict expected of nlohmann and of the reader alike.
    bool valid;
};

class JsonReaderTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonReaderTest, ReadsWhatAParserReadsAndRefusesTheRest) {
    const TextCase& c = GetParam();
    const bool parses = json::accept(c.text);
    ASSERT_EQ(parses, c.valid) << "the case itself is wrong: " << c.text;

    JsonReader walker(c.text);
    json walked;
    // Walk stops after one value, so what follows must be checked too: "[1] [2]" walks without an
    // error and is refused only because the reader is not at the end.
    const bool walkedOk = Walk(walker, walked) && walker.AtEnd();
    EXPECT_EQ(walkedOk, c.valid) << walker.error();
    if (c.valid && walkedOk) {
        EXPECT_EQ(walked, json::parse(c.text));
    } else {
        EXPECT_FALSE(walker.error().empty() && !walker.AtEnd() && walkedOk);
    }

    // Skip reads over exactly one value, the same way.
    JsonReader skipper(c.text);
    // Skipping has to check as strictly as reading: "[01]" has matching brackets and must still be
    // refused.
    EXPECT_EQ(skipper.Skip() && skipper.AtEnd(), c.valid) << skipper.error();
}

// The lambda at the end makes each case's name part of the test name, so names must be unique and
// hold only letters, digits and underscores. Some cases come in pairs: 1e-400 underflows to zero
// and is taken while 1e400 overflows and is refused; a surrogate pair is one character while half
// a pair is an error.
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
    // The brackets balance, so the text is valid JSON and depth is the one reason left to refuse
    // it.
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
    // A copy of the message, so a later call that replaced it would be noticed below.
    const std::string first = r.error();
    EXPECT_FALSE(r.NextKey(key));
    EXPECT_FALSE(r.Skip());
    EXPECT_EQ(r.error(), first);
}

// The rows of `array` read the long way: every element an object with exactly `keys`
// (any order, any spacing), each number as a float; false where that does not hold.
bool RowsTheLongWay(JsonReader& r, const std::vector<std::string_view>& keys,
                    std::vector<float>& out) {
    if (!r.BeginArray()) return false;
    while (r.NextElement()) {
        std::vector<float> row(keys.size());
        // Marks the keys met in this row. It catches a repeated key at once and a missing one
        // after the loop, where the row would otherwise keep a silent 0.
        std::vector<bool> seen(keys.size());
        if (!r.BeginObject()) return false;
        std::string key;
        while (r.NextKey(key)) {
            size_t i = 0;
            while (i < keys.size() && keys[i] != key) ++i;
            double d = 0;
            // The order of the tests matters: i equal to keys.size() means an unknown key, and
            // must be ruled out before seen[i] is looked at.
            if (i == keys.size() || seen[i] || !r.ReadNumber(d)) return false;
            row[i] = static_cast<float>(d);
            // A number may fit a double and not a float: 1e39 narrows to infinity and is refused,
            // while 1e-50 narrows to 0 and is kept.
            if (!std::isfinite(row[i])) return false;
            seen[i] = true;
        }
        for (bool b : seen)
            if (!b) return false;
        out.insert(out.end(), row.begin(), row.end());
    }
    // An error also ends the loops, so reaching this point does not yet mean the array was closed.
    // On failure `out` may already hold earlier rows.
    return r.ok();
}

struct RowsCase {
    const char* name;
    const char* array;
    bool quick;  ///< taken by ReadCompactRows (else left to the long way)
};

class CompactRows : public ::testing::TestWithParam<RowsCase> {};

// The quick way gives the long way's floats bit for bit and leaves the reader after the
// array; what it declines it leaves untouched for the long way, which then reads or refuses
// it as before.
TEST_P(CompactRows, SameFloatsAsTheLongWayOrLeftToIt) {
    const RowsCase& c = GetParam();
    const std::vector<std::string_view> keys = {"x", "y"};
    // The array sits between a key and a second member, so reading "b" afterwards shows whether
    // the reader stopped exactly behind the array.
    const std::string text = std::string(R"({"a":)") + c.array + R"(,"b":7})";

    JsonReader longWay(text);
    std::string key;
    ASSERT_TRUE(longWay.BeginObject() && longWay.NextKey(key));
    std::vector<float> expected;
    const bool longOk = RowsTheLongWay(longWay, keys, expected);

    JsonReader r(text);
    ASSERT_TRUE(r.BeginObject() && r.NextKey(key));
    // The 42 is a marker: rows that are taken must replace it, and rows that are declined must
    // leave it alone.
    std::vector<float> got = {42};
    const bool quick = r.ReadCompactRows(keys, got);
    EXPECT_EQ(quick, c.quick);
    // Declining is not an error. A failed reader stays failed, so an error set here would shut out
    // the long way as well.
    EXPECT_TRUE(r.ok()) << r.error();
    if (quick) {
        ASSERT_TRUE(longOk) << "the quick way took what the long way refuses";
        ASSERT_EQ(got.size(), expected.size());
        // Compares bits because -0 and 0 are equal as floats; the case with "y":-0 would not
        // notice a lost sign otherwise.
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(expected[i]))
                << i << ": " << got[i] << " vs " << expected[i];
    } else {
        EXPECT_EQ(got, std::vector<float>{42}) << "declined rows must not be handed out";
        std::vector<float> after;
        EXPECT_EQ(RowsTheLongWay(r, keys, after), longOk) << "not left where it was";
        EXPECT_EQ(after, expected);
        // After a refusal the reader has failed, so there is no position left to check.
        if (!longOk) return;
    }
    ASSERT_TRUE(r.NextKey(key)) << r.error();
    EXPECT_EQ(key, "b");
    double b = 0;
    EXPECT_TRUE(r.ReadNumber(b) && b == 7);
}

// In FloatRounding, 16777217 lies halfway between two floats and goes to the even one, 16777216.
// 1e39 is declined and then refused by the long way too, whereas 1e-400 is declined but read as 0
// by the long way.
INSTANTIATE_TEST_SUITE_P(
    Arrays, CompactRows,
    ::testing::Values(
        RowsCase{"Empty", "[]", true},
        RowsCase{"AsTheWriterWrites", R"([{"x":15,"y":4},{"x":16.1,"y":-4.092985}])", true},
        RowsCase{"EveryNumberForm",
                 R"([{"x":0,"y":-0},{"x":1E2,"y":1e-2},{"x":-12.75e+1,"y":123456789012}])", true},
        RowsCase{"FloatRounding", R"([{"x":1.0000001,"y":16777217},{"x":0.1,"y":1e-45}])", true},
        RowsCase{"FloatRangeEnds", R"([{"x":3.4028235e38,"y":-1.17549435e-38}])", true},
        RowsCase{"TooSmallForAFloatIsZero", R"([{"x":1e-50,"y":-1e-300}])", true},
        RowsCase{"Spaced", R"([ {"x":1,"y":2}])", false},
        RowsCase{"SpacedInside", R"([{"x": 1,"y":2}])", false},
        RowsCase{"OtherOrder", R"([{"y":2,"x":1}])", false},
        RowsCase{"ExtraKey", R"([{"x":1,"y":2,"z":3}])", false},
        RowsCase{"MissingKey", R"([{"x":1}])", false},
        RowsCase{"EscapedKey", "[{\"\\u0078\":1,\"y\":2}]", false},
        RowsCase{"TrailingComma", R"([{"x":1,"y":2},])", false},
        RowsCase{"LeadingZero", R"([{"x":01,"y":2}])", false},
        RowsCase{"BareDot", R"([{"x":1.,"y":2}])", false},
        RowsCase{"TooLargeForADouble", R"([{"x":1e999,"y":2}])", false},
        RowsCase{"TooLargeForAFloat", R"([{"x":1e39,"y":2}])", false},
        RowsCase{"TinyBeyondDoubles", R"([{"x":1e-400,"y":2}])", false},
        RowsCase{"Null", R"([{"x":null,"y":2}])", false},
        RowsCase{"NotAnArray", R"({"x":1,"y":2})", false},
        RowsCase{"ArrayOfNumbers", "[1,2]", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReaderTest, CompactRowsCutShortAreLeftToTheLongWay) {
    const std::string full = R"([{"x":1,"y":2},{"x":3,"y":4}])";
    const std::vector<std::string_view> keys = {"x", "y"};
    // Tries each proper prefix, from the empty text to the one lacking just the last bracket. In
    // that last one both rows are complete, yet nothing may be handed out.
    for (size_t n = 0; n < full.size(); ++n) {
        // The view ends at n while the rest of `full` lies right behind it in memory, so a read
        // past the end would find good text and wrongly succeed.
        JsonReader r(std::string_view(full).substr(0, n));
        std::vector<float> out;
        EXPECT_FALSE(r.ReadCompactRows(keys, out)) << n;
        EXPECT_TRUE(out.empty());
    }
    JsonReader whole(full);
    std::vector<float> out;
    EXPECT_TRUE(whole.ReadCompactRows(keys, out) && whole.AtEnd());
    EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace engine
