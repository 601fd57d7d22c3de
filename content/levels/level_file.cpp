/*
 * Converts a level road between its JSON file and LevelData, and answers where the surface and the
 * finish lie. Load() finds the file and hands the document to Parse(), which checks the header and
 * then sends each piece through ReadPiece(), with one shared Reader that keeps the first fault
 * found. Parsing works on a local LevelData, so the caller's copy is replaced once the whole
 * document has passed. ToJson() and Dump() go the other way, with coordinates rounded to
 * centimetres, and Fallback() makes a flat road that needs no file.
 */
#include "content/levels/level_file.h"

#include <cmath>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json_file.h"

namespace content {

using Json = nlohmann::ordered_json;
using engine::Vec2;

// Finds the first segment whose right end reaches x and blends its two heights: with points (0,
// 0), (50, 10), (100, 0), x = 60 gives t = 0.2 on the second segment, so 8. Points must run left
// to right, which ReadPiece() enforces.
float PieceData::HeightAt(float x) const {
    if (surface.empty()) return 0.f;
    if (x <= surface.front().x) return surface.front().y;
    if (x >= surface.back().x) return surface.back().y;
    for (size_t i = 1; i < surface.size(); ++i) {
        const Vec2 a = surface[i - 1], b = surface[i];
        if (x <= b.x) {
            const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.f;
            return a.y + (b.y - a.y) * t;
        }
    }
    // Reached when x is not a number, as the comparisons above are then all false.
    return surface.back().y;
}

// Takes the first piece that has a marker. With pieces 100 wide and the marker at x = 15 of piece
// 2, counted from 0, the answer is 215.
float LevelData::FinishX() const {
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].finish) return pieceWidth * static_cast<float>(i) + pieces[i].finish->x;
    return -1.f;
}

namespace {

// Two decimals are a centimetre: plenty for a road, and it keeps the files small.
double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

Json PointJson(Vec2 p) { return Json::array({Round2(p.x), Round2(p.y)}); }
Json BoxJson(const ZoneBox& b) {
    return Json::array(
        {Round2(b.center.x), Round2(b.center.y), Round2(b.size.x), Round2(b.size.y)});
}

constexpr float kMaxMetres = 100000;

/// Collects what is wrong while reading, so one message names the first fault and where.
struct Reader {
    std::string error;
    std::string where;

    // Keeps the first message and ignores later ones, so a caller may report again in wider terms
    // without losing the detail. Returns false so that a check can end with `return Fail(...)`.
    // With `where` set, the text reads like "piece 3: no surface".
    bool Fail(const std::string& what) {
        if (error.empty()) error = where.empty() ? what : where + ": " + what;
        return false;
    }
    bool Number(const Json& j, float& out, const char* what) {
        if (!j.is_number()) return Fail(std::string(what) + " is not a number");
        out = j.get<float>();
        // A number such as 1e39 is valid JSON but beyond the range of a float.
        if (!std::isfinite(out)) return Fail(std::string(what) + " is not finite");
        // Numbers in a level are metres within a piece: a huge one makes shapes the
        // physics engine refuses (it asserts).
        if (std::fabs(out) > kMaxMetres) return Fail(std::string(what) + " is out of range");
        return true;
    }
    bool Point(const Json& j, Vec2& out, const char* what) {
        if (!j.is_array() || j.size() != 2) return Fail(std::string(what) + " is not [x, y]");
        return Number(j[0], out.x, what) && Number(j[1], out.y, what);
    }
    bool Box(const Json& j, ZoneBox& out, const char* what) {
        if (!j.is_array() || j.size() != 4)
            return Fail(std::string(what) + " is not [centre x, centre y, width, height]");
        if (!Number(j[0], out.center.x, what) || !Number(j[1], out.center.y, what) ||
            !Number(j[2], out.size.x, what) || !Number(j[3], out.size.y, what))
            return false;
        if (out.size.x <= 0 || out.size.y <= 0) return Fail(std::string(what) + " has no area");
        return true;
    }
    bool Points(const Json& j, std::vector<Vec2>& out, const char* what) {
        if (!j.is_array()) return Fail(std::string(what) + " is not a list");
        for (const Json& p : j) {
            Vec2 v;
            if (!Point(p, v, what)) return false;
            out.push_back(v);
        }
        return true;
    }
    // Null means the key is absent; a key holding JSON null still gives a pointer, which is why
    // `checkpoint` and `finish` also test is_null(). The pointer looks into `obj` and lives no
    // longer than it.
    static const Json* Field(const Json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    // A wrong type does not stop the reader: it notes the fault and hands back the default.
    // Whoever calls this or Bool() must look at `error` afterwards, as the end of ReadPiece()
    // does.
    std::string String(const Json& obj, const char* key, const std::string& def) {
        const Json* j = Field(obj, key);
        if (!j) return def;
        if (!j->is_string()) {
            Fail(std::string(key) + " is not a string");
            return def;
        }
        return j->get<std::string>();
    }
    bool Bool(const Json& obj, const char* key, bool def) {
        const Json* j = Field(obj, key);
        if (!j) return def;
        if (!j->is_boolean()) {
            Fail(std::string(key) + " is not true or false");
            return def;
        }
        return j->get<bool>();
    }
};

// Fills one piece and stops at the first structural fault. `p` must come in freshly made with its
// default name set: an absent name or checkpointX keeps the value already there, and the lists are
// appended to, not cleared.
bool ReadPiece(Reader& r, const Json& j, float width, PieceData& p) {
    if (!j.is_object()) return r.Fail("not an object");
    p.name = r.String(j, "name", p.name);
    p.underground = r.Bool(j, "underground", false);
    const Json* surface = Reader::Field(j, "surface");
    if (!surface) return r.Fail("no surface");
    if (!r.Points(*surface, p.surface, "surface")) return false;
    if (p.surface.size() < 2) return r.Fail("surface has fewer than 2 points");
    // HeightAt() relies on x rising from point to point. Two points at the same x are refused, so
    // even a cliff needs a short run of its own.
    for (size_t i = 1; i < p.surface.size(); ++i)
        if (!(p.surface[i].x > p.surface[i - 1].x))
            return r.Fail("surface x does not increase at point " + std::to_string(i));
    // Leaves about a centimetre of slack at either end: with a width of 100 the last x may lie
    // from 99.99 to 100.01.
    if (std::fabs(p.surface.front().x) > 0.01f || std::fabs(p.surface.back().x - width) > 0.01f)
        return r.Fail("surface does not span the piece from 0 to its width");
    if (const Json* c = Reader::Field(j, "checkpointX");
        c && !r.Number(*c, p.checkpointX, "checkpointX"))
        return false;
    if (const Json* c = Reader::Field(j, "checkpoint"); c && !c->is_null()) {
        if (!c->is_object()) return r.Fail("checkpoint is not an object");
        CheckpointData cp;
        const Json* id = Reader::Field(*c, "triggerID");
        if (!id || !id->is_number_integer() || id->get<int>() < 1)
            return r.Fail("checkpoint has no triggerID of 1 or more");
        cp.triggerID = id->get<int>();
        // Without a label the distance follows from the id, 200 per step: triggerID 3 becomes
        // "600".
        cp.label = r.String(*c, "label", std::to_string(cp.triggerID * 200));
        p.checkpoint = cp;
    }
    p.fuel = r.Bool(j, "fuel", false);
    if (const Json* f = Reader::Field(j, "fuelCans"); f && !r.Points(*f, p.fuelCans, "fuelCans"))
        return false;
    if (const Json* coins = Reader::Field(j, "coins")) {
        if (!coins->is_array()) return r.Fail("coins is not a list of groups");
        for (const Json& g : *coins) {
            std::vector<Vec2> group;
            if (!r.Points(g, group, "coin group")) return false;
            p.coins.push_back(std::move(group));
        }
    }
    if (const Json* kz = Reader::Field(j, "killZones")) {
        if (!kz->is_array()) return r.Fail("killZones is not a list");
        for (const Json& z : *kz) {
            KillZoneData k;
            k.kind = z.is_object() ? r.String(z, "kind", "pit") : "pit";
            const Json* box = z.is_object() ? Reader::Field(z, "box") : nullptr;
            if (!box) return r.Fail("kill zone without box");
            if (!r.Box(*box, k.box, "kill zone")) return false;
            p.killZones.push_back(k);
        }
    }
    if (const Json* cp = Reader::Field(j, "crashPoints")) {
        if (!cp->is_array()) return r.Fail("crashPoints is not a list");
        for (const Json& b : *cp) {
            ZoneBox box;
            if (!r.Box(b, box, "crash point")) return false;
            p.crashPoints.push_back(box);
        }
    }
    if (const Json* zs = Reader::Field(j, "zones")) {
        if (!zs->is_array()) return r.Fail("zones is not a list");
        for (const Json& z : *zs) {
            if (!z.is_object()) return r.Fail("zone is not an object");
            ZoneTriggerData t;
            t.kind = r.String(z, "kind", "");
            t.flag = r.Bool(z, "flag", false);
            const Json* box = Reader::Field(z, "box");
            if (!box) return r.Fail("zone without box");
            if (!r.Box(*box, t.box, "zone")) return false;
            p.zones.push_back(t);
        }
    }
    if (const Json* sp = Reader::Field(j, "setPieces")) {
        if (!sp->is_array()) return r.Fail("setPieces is not a list");
        for (const Json& s : *sp) {
            if (!s.is_object()) return r.Fail("set piece is not an object");
            SetPieceData d;
            d.kind = r.String(s, "kind", "");
            const Json* at = Reader::Field(s, "at");
            if (!at || !r.Point(*at, d.position, "set piece"))
                return r.Fail("set piece without at");
            p.setPieces.push_back(d);
        }
    }
    if (const Json* f = Reader::Field(j, "finish"); f && !f->is_null()) {
        Vec2 at;
        if (!r.Point(*f, at, "finish")) return false;
        p.finish = at;
    }
    // Catches the faults that String() and Bool() noted without stopping, including one from the
    // document's header.
    return r.error.empty();
}

}  // namespace

std::string LevelFile::PathOf(int level) {
    return engine::Application::AssetPath("levels/Level" + std::to_string(level) + ".json");
}

// Fails in three stages: the file cannot be read, its content does not parse, or it holds another
// level's data. Each message starts with the path; `error` may be null.
bool LevelFile::Load(int level, LevelData& out, std::string* error) {
    Json doc;
    std::string why;
    const std::string path = PathOf(level);
    if (!engine::JsonFile::Read(path, doc, &why)) {
        if (error) *error = path + ": " + (why.empty() ? "cannot be read" : why);
        return false;
    }
    std::string parseError;
    if (!Parse(doc, out, &parseError)) {
        if (error) *error = path + ": " + parseError;
        return false;
    }
    // The number inside has to match the one in the file name, so a Level4.json holding level 3 is
    // refused.
    if (out.level != level) {
        if (error) *error = path + ": holds level " + std::to_string(out.level);
        return false;
    }
    return true;
}

bool LevelFile::Parse(const Json& doc, LevelData& out, std::string* error) {
    Reader r;
    LevelData d;
    auto fail = [&](const std::string& what) {
        r.Fail(what);
        if (error) *error = r.error;
        return false;
    };
    if (!doc.is_object()) return fail("not a JSON object");
    const Json* format = Reader::Field(doc, "format");
    if (!format || !format->is_number_integer() || format->get<int>() != kFormat)
        return fail("format is not " + std::to_string(kFormat));
    const Json* level = Reader::Field(doc, "level");
    if (!level || !level->is_number_integer()) return fail("no level number");
    d.level = level->get<int>();
    // Whole-number division, so a run of neighbouring levels shares a theme. The "theme" that
    // ToJson() writes is not read back.
    d.theme = d.level / kLevelsPerTheme;
    d.name = r.String(doc, "name", "Level" + std::to_string(d.level));
    if (const Json* w = Reader::Field(doc, "pieceWidth");
        w && !r.Number(*w, d.pieceWidth, "pieceWidth"))
        return fail(r.error);
    // Has to be settled before the pieces are read, because ReadPiece() measures each surface
    // against it.
    if (!(d.pieceWidth > 0)) return fail("pieceWidth is not positive");
    if (const Json* h = Reader::Field(doc, "startDropHeight");
        h && !r.Number(*h, d.startDropHeight, "startDropHeight"))
        return fail(r.error);
    d.undergroundStart = r.Bool(doc, "undergroundStart", false);
    const Json* pieces = Reader::Field(doc, "pieces");
    if (!pieces || !pieces->is_array()) return fail("no pieces");
    if (pieces->size() < 3) return fail("fewer than 3 pieces");
    for (size_t i = 0; i < pieces->size(); ++i) {
        PieceData p;
        p.name = d.name + "_Piece" + std::to_string(i);
        r.where = "piece " + std::to_string(i);
        if (!ReadPiece(r, (*pieces)[i], d.pieceWidth, p)) return fail(r.error);
        // Neighbouring pieces must join within 0.05 in height: after an end at 4.00, a start at
        // 4.04 passes and one at 4.10 is refused. ReadPiece() has made sure that both surfaces
        // have points.
        if (!d.pieces.empty() &&
            std::fabs(d.pieces.back().surface.back().y - p.surface.front().y) > 0.05f)
            return fail("does not meet the previous piece's height");
        d.pieces.push_back(std::move(p));
    }
    if (!r.error.empty()) return fail(r.error);
    out = std::move(d);
    return true;
}

// Keys come out in the order they are assigned here, as ordered_json keeps insertion order. `fuel`
// and `fuelCans` are written even when false or empty, while underground, checkpoint, finish and
// the other lists appear when set; Parse() reads their absence as the same default.
Json LevelFile::ToJson(const LevelData& level) {
    Json doc = Json::object();
    doc["format"] = kFormat;
    doc["level"] = level.level;
    doc["theme"] = level.theme;
    doc["name"] = level.name;
    doc["pieceWidth"] = Round2(level.pieceWidth);
    doc["startDropHeight"] = Round2(level.startDropHeight);
    doc["undergroundStart"] = level.undergroundStart;
    Json pieces = Json::array();
    for (const PieceData& p : level.pieces) {
        Json j = Json::object();
        j["name"] = p.name;
        if (p.underground) j["underground"] = true;
        Json surface = Json::array();
        for (Vec2 v : p.surface) surface.push_back(PointJson(v));
        j["surface"] = std::move(surface);
        j["checkpointX"] = Round2(p.checkpointX);
        if (p.checkpoint)
            j["checkpoint"] =
                Json{{"triggerID", p.checkpoint->triggerID}, {"label", p.checkpoint->label}};
        j["fuel"] = p.fuel;
        Json cans = Json::array();
        for (Vec2 v : p.fuelCans) cans.push_back(PointJson(v));
        j["fuelCans"] = std::move(cans);
        if (!p.coins.empty()) {
            Json groups = Json::array();
            for (const auto& g : p.coins) {
                Json coins = Json::array();
                for (Vec2 v : g) coins.push_back(PointJson(v));
                groups.push_back(std::move(coins));
            }
            j["coins"] = std::move(groups);
        }
        if (!p.killZones.empty()) {
            Json zones = Json::array();
            for (const auto& k : p.killZones)
                zones.push_back(Json{{"kind", k.kind}, {"box", BoxJson(k.box)}});
            j["killZones"] = std::move(zones);
        }
        if (!p.crashPoints.empty()) {
            Json zones = Json::array();
            for (const auto& b : p.crashPoints) zones.push_back(BoxJson(b));
            j["crashPoints"] = std::move(zones);
        }
        if (!p.zones.empty()) {
            Json zones = Json::array();
            for (const auto& z : p.zones)
                zones.push_back(Json{{"kind", z.kind}, {"box", BoxJson(z.box)}, {"flag", z.flag}});
            j["zones"] = std::move(zones);
        }
        if (!p.setPieces.empty()) {
            Json sets = Json::array();
            for (const auto& s : p.setPieces)
                sets.push_back(Json{{"kind", s.kind}, {"at", PointJson(s.position)}});
            j["setPieces"] = std::move(sets);
        }
        if (p.finish) j["finish"] = PointJson(*p.finish);
        pieces.push_back(std::move(j));
    }
    doc["pieces"] = std::move(pieces);
    return doc;
}

std::string LevelFile::Dump(const LevelData& level) {
    // Header fields one per line, then one line per piece: small, and diffs stay readable.
    Json doc = ToJson(level);
    std::ostringstream os;
    os << "{\n";
    bool first = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "pieces") continue;
        // The comma goes before each field except the first, so the header ends without one and
        // the pieces block adds its own. Keys are written without escaping, which the fixed names
        // from ToJson() do not need.
        os << (first ? "" : ",\n") << "  \"" << it.key()
           << "\": " << engine::JsonFile::Dump(it.value(), -1);
        first = false;
    }
    os << ",\n  \"pieces\": [\n";
    const Json& pieces = doc["pieces"];
    // JSON allows no comma after the last entry, so the final piece ends with a bare newline.
    for (size_t i = 0; i < pieces.size(); ++i)
        os << "    " << engine::JsonFile::Dump(pieces[i], -1)
           << (i + 1 < pieces.size() ? ",\n" : "\n");
    os << "  ]\n}\n";
    return os.str();
}

// Keeps to the rules of Parse(): at least 3 pieces, surfaces from 0 to the full width, and ends
// that meet at height 0. A pieceCount of 1 is raised to 3, so with pieces of 100 the road is 300
// long and FinishX() is 215.
LevelData LevelFile::Fallback(int level, int pieceCount) {
    LevelData d;
    d.level = level;
    d.theme = level / kLevelsPerTheme;
    d.name = "Level" + std::to_string(level);
    d.undergroundStart = false;
    d.startDropHeight = 20.f;
    pieceCount = std::max(pieceCount, 3);
    for (int i = 0; i < pieceCount; ++i) {
        PieceData p;
        p.name = d.name + "_Piece" + std::to_string(i);
        p.surface = {{0, 0}, {d.pieceWidth, 0}};
        // The can is placed but `fuel` stays false; showing it is left to the milestone layout.
        p.fuelCans = {{50, 1.2f}};
        if (i == pieceCount - 1) p.finish = Vec2{15, 0};
        d.pieces.push_back(std::move(p));
    }
    return d;
}

}  // namespace content
