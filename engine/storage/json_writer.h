#pragma once
// A streaming JSON writer: appends compact JSON text to a string as the values come, with
// no document in memory. For large records of a fixed shape (a long run's pose record) where
// building a DOM first would cost more than the writing.
//
//   std::string text;
//   JsonWriter w(text);
//   w.BeginObject();
//   w.Key("frameInterval"); w.Number(0.1f);
//   w.Key("samples"); w.BeginArray(); w.Number(1.5f); w.EndArray();
//   w.EndObject();                       // {"frameInterval":0.1,"samples":[1.5]}
//
// Floats are written in the shortest form that reads back to the same float; a value that
// is not finite (JSON has no NaN or infinity) is written as null, as nlohmann's dump does.
// Commas and the key/value colons are placed by the writer; the caller keeps the nesting
// balanced.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// An object's key; the next value belongs to it.
    void Key(std::string_view key);

    void Number(float value);
    void Number(double value);
    void Integer(long long value);
    void String(std::string_view value);
    void Bool(bool value);
    void Null();

  private:
    void BeforeValue();
    void Escaped(std::string_view s);

    std::string& out_;
    std::vector<char> first_;  ///< per open object or array: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace engine
