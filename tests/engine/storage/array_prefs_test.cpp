// ArrayPrefs: booleans as ints, int and string arrays as JSON text, bad text read as empty.

#include "engine/storage/array_prefs.h"

#include <climits>

#include "tests/engine/storage/storage_fixture.h"

namespace engine::test {
namespace {

using ArrayPrefsTest = StorageTest;

// All values are written before Reopen() and read after it. Each array has its own numbered key,
// so one entry cannot overwrite another.
TEST_F(ArrayPrefsTest, ValuesReadBackAfterReopen) {
    // The empty array proves little alone, since unreadable text gives an empty array too; the
    // others show that values and order survive, up to both limits of int.
    const std::vector<std::vector<int>> ints = {{}, {7}, {3, -1, INT_MAX, INT_MIN}};
    // These strings hold characters that JSON itself uses, so they come back whole only if they
    // are escaped. The empty string must remain an element and not vanish.
    const std::vector<std::vector<std::string>> strings = {
        {}, {"MIRRA", "BENDO"}, {"", "a,b", "say \"hi\"\n", "[1]", "नमस्ते"}};
    ASSERT_TRUE(Prefs::Open(dir));
    for (size_t i = 0; i < ints.size(); ++i)
        ArrayPrefs::SetIntArray("ints" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        ArrayPrefs::SetStringArray("strings" + std::to_string(i), strings[i]);
    ArrayPrefs::SetBool("GPGLoggedInBefore", false);
    ArrayPrefs::SetBool("PlayerApprovedLogin", true);
    Reopen();
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(ArrayPrefs::GetIntArray("ints" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(ArrayPrefs::GetStringArray("strings" + std::to_string(i)), strings[i]);
    // The default is the opposite of the stored value, so a lost key would show up as true.
    EXPECT_FALSE(ArrayPrefs::GetBool("GPGLoggedInBefore", true));
    EXPECT_TRUE(ArrayPrefs::GetBool("PlayerApprovedLogin"));
    // Booleans are plain ints under the same key.
    EXPECT_EQ(Prefs::GetInt("PlayerApprovedLogin"), 1);
    // With -1 as the default, 0 can only come from a stored int.
    EXPECT_EQ(Prefs::GetInt("GPGLoggedInBefore", -1), 0);
}

TEST_F(ArrayPrefsTest, ABoolIsTrueExactlyWhenTheStoredIntIsOne) {
    struct Case {
        const char* name;
        std::function<void()> store;
        // Where the two differ, the default was returned; where they agree, the stored int
        // decided. So 5 gives false under both defaults, while the string "1" is no int and yields
        // the default.
        bool whenDefaultFalse, whenDefaultTrue;
    };
    const Case cases[] = {
        {"absent", [] {}, false, true},
        {"int 1", [] { Prefs::SetInt("B", 1); }, true, true},
        {"int 0", [] { Prefs::SetInt("B", 0); }, false, false},
        {"int 5", [] { Prefs::SetInt("B", 5); }, false, false},
        {"string 1", [] { Prefs::SetString("B", "1"); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        c.store();
        EXPECT_EQ(ArrayPrefs::GetBool("B", false), c.whenDefaultFalse);
        EXPECT_EQ(ArrayPrefs::GetBool("B", true), c.whenDefaultTrue);
    }
}

TEST_F(ArrayPrefsTest, AnythingButItsArrayReadsAsEmpty) {
    struct Case {
        const char* name;
        std::function<void()> store;
        // Only text is logged: an absent key or a plain int reads as empty in silence.
        bool logged;  // stored text that should have been an array is worth a log line
    };
    const Case cases[] = {
        {"absent", [] {}, false},
        {"an int", [] { Prefs::SetInt("A", 3); }, false},
        {"not JSON", [] { Prefs::SetString("A", "1,2,3"); }, true},
        {"an object", [] { Prefs::SetString("A", R"({"a":1})"); }, true},
        {"a fraction", [] { Prefs::SetString("A", "[1,2.5]"); }, true},
        {"too big for an int", [] { Prefs::SetString("A", "[3000000000]"); }, true},
        {"strings for ints", [] { ArrayPrefs::SetStringArray("A", {"1"}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's value, as all cases share the key "A".
        Prefs::DeleteAll();
        c.store();
        // A line logged by an earlier case would otherwise satisfy the check below.
        Log::Clear();
        EXPECT_TRUE(ArrayPrefs::GetIntArray("A").empty());
        EXPECT_EQ(Log::Contains("\"A\" is not an int array"), c.logged);
    }
    // The opposite mismatch: the text is a valid array, but its element is a number, so reading it
    // as strings gives nothing.
    ArrayPrefs::SetIntArray("A", {1});
    EXPECT_TRUE(ArrayPrefs::GetStringArray("A").empty());
    EXPECT_TRUE(Log::Contains("\"A\" is not a string array"));
}

}  // namespace
}  // namespace engine::test
