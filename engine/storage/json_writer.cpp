/*
 * Appends JSON text to one output string as the caller names the values in order. BeforeValue runs
 * ahead of each key and value and places the commas, using a stack with one flag per open
 * container and a mark left by Key. Callers must pair each Begin with its End and give a Key
 * before every value inside an object.
 */
#include "engine/storage/json_writer.h"

#include <charconv>
#include <cmath>

namespace engine {

void JsonWriter::BeforeValue() {
    // The key has already placed the comma, so its value takes none: in {"a":1,"b":2} the comma
    // comes from Key("b"). At the top level the stack is empty and no comma is written.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_.push_back(',');
        first_.back() = false;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_.push_back('{');
    first_.push_back(true);
}

void JsonWriter::EndObject() {
    out_.push_back('}');
    // The parent's flag was cleared when this object began, so its next element gets a comma.
    if (!first_.empty()) first_.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_.push_back('[');
    first_.push_back(true);
}

void JsonWriter::EndArray() {
    out_.push_back(']');
    if (!first_.empty()) first_.pop_back();
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    Escaped(key);
    out_.push_back(':');
    afterKey_ = true;
}

void JsonWriter::Number(float value) {
    BeforeValue();
    // JSON has no infinity or NaN, so null keeps the text valid.
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    char buf[32];
    // Shortest text that reads back to the same float (std::to_chars without a precision).
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::Number(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::Integer(long long value) {
    BeforeValue();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    Escaped(value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Escaped(std::string_view s) {
    static const char* kHex = "0123456789abcdef";
    out_.push_back('"');
    // Plain runs (most texts are all plain) go in one append.
    size_t plain = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Unsigned, or bytes from 0x80 up could compare as below 0x20 and be escaped.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;  // UTF-8 passes through as it is
        // Flushes the run before the special byte: for a"b it appends a, then the escape, and the
        // append after the loop adds b.
        out_.append(s.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            default:
                out_ += "\\u00";
                out_.push_back(kHex[c >> 4]);
                out_.push_back(kHex[c & 15]);
        }
    }
    out_.append(s.data() + plain, s.size() - plain);
    out_.push_back('"');
}

}  // namespace engine
