#pragma once
// A pull reader over JSON text: the caller walks the values it expects and skips the rest,
// with no document in memory. For large records of a fixed shape (a long run's pose record);
// it accepts any JSON text (RFC 8259: any whitespace, key order, number form, escapes) and
// refuses anything that is not, never throwing.
//
//   JsonReader r(text);
//   if (!r.BeginObject()) return r.Fail("not an object");
//   std::string key;
//   while (r.NextKey(key)) {
//       if (key == "frameInterval") { double d; if (!r.ReadNumber(d)) return false; }
//       else if (!r.Skip()) return false;
//   }
//   if (!r.ok() || !r.AtEnd()) ...          // r.error() says what and where
//
// Every call returns false on a syntax error or a value of another kind; after the first
// failure the reader stays failed (ok() false) and error() keeps the first message.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader {
  public:
    enum class Kind { Object, Array, String, Number, Bool, Null, End, Invalid };

    explicit JsonReader(std::string_view text) : text_(text) {}

    /// The kind of the next value (whitespace skipped), without reading it.
    Kind Peek();

    /// Reads '{'. Then NextKey until it returns false (at the closing '}').
    bool BeginObject();
    /// The next key of the open object, or false at its end (or on an error: see ok()).
    bool NextKey(std::string& key);
    /// Reads '['. Then NextElement until it returns false (at the closing ']').
    bool BeginArray();
    /// True when another element of the open array follows (read it next).
    bool NextElement();

    bool ReadNumber(double& out);
    bool ReadString(std::string& out);
    bool ReadBool(bool& out);
    bool ReadNull();
    /// Reads over the next value, whatever it is.
    bool Skip();
    /// A quick way through long arrays of small objects of numbers written compactly, as
    /// JsonWriter writes them: at an array whose every element is exactly
    /// {"k0":n,"k1":n,...} (`keys` in this order, no whitespace), reads the whole array,
    /// puts its numbers row by row into `out` as floats (each the float of the double
    /// ReadNumber gives) and returns true. Any other text (whitespace, another order, another
    /// key, a number ReadNumber refuses or no float can hold) leaves the reader where it was
    /// and returns false: read that array value by value, which says what is wrong.
    bool ReadCompactRows(std::span<const std::string_view> keys, std::vector<float>& out);

    /// True when only whitespace is left.
    bool AtEnd();
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    /// Records a failure of the caller's own (a value of the wrong shape); returns false.
    bool Fail(const std::string& why);

  private:
    void SkipSpace();
    bool Expect(char c);
    bool Literal(std::string_view word);
    bool ParseString(std::string* out);
    bool ParseNumber(double* out);
    /// Where the JSON number starting at `p` ends, or npos when there is none.
    size_t NumberEnd(size_t p) const;
    bool SyntaxError(const char* what);

    std::string_view text_;
    size_t pos_ = 0;
    std::vector<bool> first_;  ///< per open object or array: no element read yet
    std::string error_;
};

}  // namespace engine
