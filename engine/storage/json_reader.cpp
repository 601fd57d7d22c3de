/*
 * Reads JSON text in one forward pass, moving a byte position over a view that must outlive the
 * reader. Peek tells the kind of a value from its first byte, and the typed reads and Skip then
 * share the same scanners for strings, numbers and words. A stack with one flag per container
 * opened by BeginObject or BeginArray decides where a comma is due and counts the depth. The first
 * error is stored and makes later reads return false at once, so after a false from NextKey or
 * NextElement the caller checks ok() to tell a closing bracket from a failure. ReadCompactRows
 * instead declines without recording an error.
 */
#include "engine/storage/json_reader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Deep enough for any record; stops a hostile file of nested brackets from eating the stack
// of whoever walks it.
constexpr size_t kMaxDepth = 512;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Encodes by the size of cp: 0xE9 takes the two-byte branch and gives C3 A9, 0x1F600 the four-byte
// one and gives F0 9F 98 80. Surrogates are not checked here; ParseString has joined or refused
// them before the call.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

// ok() looks only at whether error_ is empty, so the stored message is also the failed flag. Later
// messages are dropped because they are usually consequences of the first.
bool JsonReader::Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
}

bool JsonReader::SyntaxError(const char* what) {
    return Fail(std::string("not JSON: ") + what + " at byte " + std::to_string(pos_));
}

void JsonReader::SkipSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++pos_;
    }
}

// Records no error on a mismatch, so that each caller can name what it was waiting for. The
// whitespace before the byte is consumed either way.
bool JsonReader::Expect(char c) {
    SkipSpace();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
}

// Only the first byte is judged: any word starting with 't' counts as Bool and a lone '-' as
// Number, and the scanners check the rest. Invalid means either a byte that starts no value or a
// reader that has already failed.
JsonReader::Kind JsonReader::Peek() {
    if (!ok()) return Kind::Invalid;
    SkipSpace();
    if (pos_ >= text_.size()) return Kind::End;
    switch (text_[pos_]) {
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        case '"':
            return Kind::String;
        case 't':
        case 'f':
            return Kind::Bool;
        case 'n':
            return Kind::Null;
        default:
            break;
    }
    const char c = text_[pos_];
    return c == '-' || IsDigit(c) ? Kind::Number : Kind::Invalid;
}

bool JsonReader::BeginObject() {
    if (!ok()) return false;
    // A value of another kind may still be good JSON, so this goes through Fail, without the "not
    // JSON" text and byte position of SyntaxError.
    if (Peek() != Kind::Object) return Fail("not an object");
    if (first_.size() >= kMaxDepth) return SyntaxError("nesting too deep");
    ++pos_;
    first_.push_back(true);
    return true;
}

// Reads up to and including the colon, so the caller must read or Skip the value before calling
// again; otherwise the next call finds the value where it expects a comma.
bool JsonReader::NextKey(std::string& key) {
    if (!ok() || first_.empty()) return false;
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        // Back to the parent container, whose flag was cleared when this object was reached as its
        // element or value.
        first_.pop_back();
        return false;
    }
    // The comma belongs to every key but the first. A trailing one, as in {"a":1,}, fails just
    // below because '}' is not the quote of a key.
    if (!first_.back() && !Expect(',')) return SyntaxError("',' or '}' expected");
    first_.back() = false;
    SkipSpace();
    if (pos_ >= text_.size() || text_[pos_] != '"') return SyntaxError("a key expected");
    // ParseString appends, so the previous key has to go first.
    key.clear();
    if (!ParseString(&key)) return false;
    if (!Expect(':')) return SyntaxError("':' expected");
    return true;
}

bool JsonReader::BeginArray() {
    if (!ok()) return false;
    if (Peek() != Kind::Array) return Fail("not an array");
    if (first_.size() >= kMaxDepth) return SyntaxError("nesting too deep");
    ++pos_;
    first_.push_back(true);
    return true;
}

// Consumes the comma but not the element, which the caller must read or Skip before the next call.
// In [1,] it returns true after the comma, and the read that follows fails on the ']'.
bool JsonReader::NextElement() {
    if (!ok() || first_.empty()) return false;
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        first_.pop_back();
        return false;
    }
    if (!first_.back() && !Expect(',')) return SyntaxError("',' or ']' expected");
    first_.back() = false;
    return true;
}

bool JsonReader::ReadNumber(double& out) {
    if (!ok()) return false;
    if (Peek() != Kind::Number) return Fail("not a number");
    return ParseNumber(&out);
}

bool JsonReader::ReadString(std::string& out) {
    if (!ok()) return false;
    if (Peek() != Kind::String) return Fail("not a text");
    out.clear();
    return ParseString(&out);
}

bool JsonReader::ReadBool(bool& out) {
    if (!ok()) return false;
    if (Peek() != Kind::Bool) return Fail("not true or false");
    if (text_[pos_] == 't') {
        // Set before the rest of the word is checked, so out counts only when the call returns
        // true.
        out = true;
        return Literal("true");
    }
    out = false;
    return Literal("false");
}

bool JsonReader::ReadNull() {
    if (!ok()) return false;
    if (Peek() != Kind::Null) return Fail("not null");
    return Literal("null");
}

bool JsonReader::Literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off "tru" simply compares unequal.
    if (text_.substr(pos_, word.size()) != word) return SyntaxError("unknown word");
    pos_ += word.size();
    return true;
}

// For {"a":[1,2]} the stack grows to '{', '[' while a, 1, the comma and 2 are read; ']' and '}'
// then pop it, and the empty stack ends the call. The containers the caller has open stay in
// first_ untouched.
bool JsonReader::Skip() {
    // Iterative, with its own stack of open containers, so what is skipped costs no stack.
    std::vector<char> open;  // '{' or '['
    auto key = [&]() {
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != '"') return SyntaxError("a key expected");
        if (!ParseString(nullptr)) return false;
        return Expect(':') ? true : SyntaxError("':' expected");
    };
    // True where the grammar demands a value: at the start, after a colon and after a comma in an
    // array. When false, a value has just ended and only a comma or a closing bracket may follow.
    bool needValue = true;
    while (true) {
        if (needValue) {
            needValue = false;
            switch (Peek()) {
                case Kind::Object:
                case Kind::Array: {
                    const char c = text_[pos_++];
                    // Counts the caller's open containers as well, so the limit is the same
                    // whether a level is entered or skipped.
                    if (open.size() + first_.size() >= kMaxDepth)
                        return SyntaxError("nesting too deep");
                    SkipSpace();
                    const char close = c == '{' ? '}' : ']';
                    // An empty container is settled here, since past this point a key or a value
                    // is required. No such test follows a comma, which is why [1,] is refused.
                    if (pos_ < text_.size() && text_[pos_] == close) {
                        ++pos_;
                        break;  // empty: a value done
                    }
                    open.push_back(c);
                    if (c == '{' && !key()) return false;
                    needValue = true;
                    continue;
                }
                case Kind::String:
                    if (!ParseString(nullptr)) return false;
                    break;
                case Kind::Number:
                    if (!ParseNumber(nullptr)) return false;
                    break;
                case Kind::Bool:
                    if (!Literal(text_[pos_] == 't' ? "true" : "false")) return false;
                    break;
                case Kind::Null:
                    if (!Literal("null")) return false;
                    break;
                case Kind::End:
                    return SyntaxError("the text ends early");
                case Kind::Invalid:
                    // A reader that failed earlier also peeks as Invalid; its message is already
                    // stored.
                    return ok() ? SyntaxError("a value expected") : false;
            }
        }
        // A value is done.
        if (open.empty()) return true;
        SkipSpace();
        if (pos_ >= text_.size()) return SyntaxError("the text ends early");
        const char c = text_[pos_];
        const char close = open.back() == '{' ? '}' : ']';
        if (c == close) {
            ++pos_;
            open.pop_back();
            // The closed container is itself a finished value, so the loop goes back to the check
            // for an empty stack without looking for a new value.
            continue;
        }
        if (c != ',')
            return SyntaxError(open.back() == '{' ? "',' or '}' expected" : "',' or ']' expected");
        ++pos_;
        if (open.back() == '{' && !key()) return false;
        needValue = true;
    }
}

bool JsonReader::AtEnd() {
    SkipSpace();
    return ok() && pos_ >= text_.size();
}

// Appends the decoded bytes to out, or only checks the text when out is null, as Skip does. After
// a failure out may hold the part decoded so far.
bool JsonReader::ParseString(std::string* out) {
    // At the opening quote.
    ++pos_;
    while (true) {
        if (pos_ >= text_.size()) return SyntaxError("a text is not closed");
        const char c = text_[pos_++];
        if (c == '"') return true;
        // Compared as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative
        // and taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return SyntaxError("a control character in a text");
        if (c != '\\') {
            if (out) out->push_back(c);
            continue;
        }
        if (pos_ >= text_.size()) return SyntaxError("a text is not closed");
        const char e = text_[pos_++];
        char plain = 0;
        switch (e) {
            case '"':
            case '\\':
            case '/':
                plain = e;
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u': {
                auto hex4 = [&](unsigned& v) {
                    if (pos_ + 4 > text_.size()) return false;
                    v = 0;
                    for (int i = 0; i < 4; ++i) {
                        const char h = text_[pos_++];
                        v <<= 4;
                        if (h >= '0' && h <= '9')
                            v |= static_cast<unsigned>(h - '0');
                        else if (h >= 'a' && h <= 'f')
                            v |= static_cast<unsigned>(h - 'a' + 10);
                        else if (h >= 'A' && h <= 'F')
                            v |= static_cast<unsigned>(h - 'A' + 10);
                        else
                            return false;
                    }
                    return true;
                };
                unsigned cp = 0;
                if (!hex4(cp)) return SyntaxError("a bad \\u escape");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned lo = 0;
                    if (pos_ + 2 > text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u')
                        return SyntaxError("a lone surrogate");
                    pos_ += 2;
                    if (!hex4(lo) || lo < 0xDC00 || lo > 0xDFFF)
                        return SyntaxError("a lone surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return SyntaxError("a lone surrogate");
                }
                if (out) AppendUtf8(*out, cp);
                continue;
            }
            default:
                return SyntaxError("an unknown escape");
        }
        if (out) out->push_back(plain);
    }
}

// Finds only the longest valid prefix: "012" ends after the 0, and the leftover 12 fails at the
// next call, which wants a comma or a bracket. "1." and "-" give npos.
size_t JsonReader::NumberEnd(size_t p) const {
    // JSON's grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    const size_t n = text_.size();
    if (p < n && text_[p] == '-') ++p;
    if (p >= n || !IsDigit(text_[p])) return std::string_view::npos;
    if (text_[p] == '0') {
        ++p;
    } else {
        while (p < n && IsDigit(text_[p])) ++p;
    }
    if (p < n && text_[p] == '.') {
        ++p;
        if (p >= n || !IsDigit(text_[p])) return std::string_view::npos;
        while (p < n && IsDigit(text_[p])) ++p;
    }
    if (p < n && (text_[p] == 'e' || text_[p] == 'E')) {
        ++p;
        if (p < n && (text_[p] == '+' || text_[p] == '-')) ++p;
        if (p >= n || !IsDigit(text_[p])) return std::string_view::npos;
        while (p < n && IsDigit(text_[p])) ++p;
    }
    return p;
}

bool JsonReader::ParseNumber(double* out) {
    const size_t start = pos_;
    const size_t p = NumberEnd(pos_);
    if (p == std::string_view::npos) return SyntaxError("a bad number");
    pos_ = p;
    double v = 0;
    // The grammar is checked first because from_chars alone is laxer: it would take "1." or "inf".
    const auto r = std::from_chars(text_.data() + start, text_.data() + p, v);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars says nothing of which way: strtod does (huge for too large, 0 for a
        // number too small to hold, which reads as 0 as parsers do).
        v = std::strtod(std::string(text_.substr(start, p - start)).c_str(), nullptr);
    }
    // 1e999 became infinity above and is refused, while 1e-999 became 0 and passes. The position
    // goes back to the start so that the message points at the number.
    if ((r.ec != std::errc() && r.ec != std::errc::result_out_of_range) || !std::isfinite(v)) {
        pos_ = start;
        return SyntaxError("a number out of range");
    }
    if (out) *out = v;
    return true;
}

// With keys x and y, [{"x":1,"y":2},{"x":3,"y":4}] gives 1, 2, 3, 4. Scanning uses its own cursor
// p and its own rows; pos_ and out take the result only once the closing bracket is found, so a
// decline halfway leaves no partial rows.
bool JsonReader::ReadCompactRows(std::span<const std::string_view> keys, std::vector<float>& out) {
    if (!ok()) return false;
    SkipSpace();
    const size_t n = text_.size();
    size_t p = pos_;
    if (p >= n || text_[p] != '[') return false;
    ++p;
    std::vector<float> rows;
    // Only the form above is taken; whatever else comes is declined, to be read the long way.
    auto number = [&](float& v) {
        const size_t end = NumberEnd(p);
        if (end == std::string_view::npos) return false;
        double d = 0;
        const auto r = std::from_chars(text_.data() + p, text_.data() + end, d);
        // Any from_chars error declines, so 1e-999 also goes the long way, where ParseNumber reads
        // it as 0.
        if (r.ec != std::errc() || !std::isfinite(d)) return false;
        v = static_cast<float>(d);
        // Checked again as a float: 1e39 is finite as a double but beyond the float range.
        if (!std::isfinite(v)) return false;
        p = end;
        return true;
    };
    auto key = [&](std::string_view k) {
        // The 3 stands for two quotes and the colon: k0 needs the five bytes "k0":. The length
        // test comes first and keeps the indexing after it in bounds; p never passes n, so n - p
        // cannot wrap.
        if (n - p < k.size() + 3 || text_[p] != '"' || text_.compare(p + 1, k.size(), k) != 0 ||
            text_[p + 1 + k.size()] != '"' || text_[p + 2 + k.size()] != ':')
            return false;
        p += k.size() + 3;
        return true;
    };
    if (p < n && text_[p] == ']') {
        pos_ = p + 1;
        out.clear();
        return true;
    }
    while (true) {
        // Also reached after a comma, so a trailing comma before ']' declines.
        if (p >= n || text_[p] != '{') return false;
        ++p;
        for (size_t k = 0; k < keys.size(); ++k) {
            if (k > 0 && (p >= n || text_[p++] != ',')) return false;
            float v = 0;
            if (!key(keys[k]) || !number(v)) return false;
            rows.push_back(v);
        }
        if (p >= n || text_[p] != '}') return false;
        ++p;
        if (p < n && text_[p] == ',') {
            ++p;
            continue;
        }
        if (p < n && text_[p] == ']') break;
        return false;
    }
    pos_ = p + 1;
    out = std::move(rows);
    return true;
}

}  // namespace engine
