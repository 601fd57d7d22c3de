/*
 * Finds sprites by name across the JSON atlas indexes of one folder. The first lookup reads and
 * checks every index into a shared static index, and later lookups only search it. Sprites are
 * built afresh from their stored JSON on each request, and page textures are fetched when a sprite
 * first needs them. A name that cannot be served yields a placeholder picture instead of an error.
 * Changing the folder or resetting drops the index, so the next lookup reads the files again.
 */
#include "engine/render/sprites.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/storage/json_fields.h"
#include "engine/storage/json_file.h"
#include "engine/storage/whole_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The vectors for pages, sizes and textures run in parallel: one page number indexes all three, so
// they must keep the same length.
struct Atlas {
    std::string name;  ///< the index's "atlas", else its file name
    fs::path folder;
    std::vector<std::string> pages;          ///< file names
    std::vector<std::pair<int, int>> sizes;  ///< page sizes from the index
    /// Loaded on demand; not held here, so a sheet no sprite uses any more can go (the
    /// texture cache hands out the same one while it lives).
    std::vector<std::weak_ptr<Texture>> textures;
};

struct Entry {
    // A position in Index::atlases rather than a pointer, because that vector grows, and may move
    // its elements, while later files load.
    size_t atlas = 0;
    // The entry as read from the file. FromEntry turns it into a sprite on demand, and Info hands
    // out a copy.
    nlohmann::json info;
};

struct Index {
    bool loaded = false;
    std::string folder;  ///< empty: the assets default
    std::vector<Atlas> atlases;
    std::map<std::string, Entry> sprites;
    // Names already logged as missing, so a sprite requested every frame logs one line, not one
    // per frame.
    std::set<std::string> warned;
    std::shared_ptr<Texture> placeholder;
};

Index& I() {
    static Index i;
    return i;
}

constexpr long long kMaxPages = 64;
constexpr double kMaxPixels = 16384;  ///< no page is larger than this on any side

/// Why the atlas entry cannot make a sprite, or "" when it can. Fields that are there must
/// have the documented shape; a pixel rectangle must lie on a page of the atlas.
std::string CheckEntry(const nlohmann::json& info, size_t pageCount) {
    if (!info.is_object()) return "not an object";
    const long long page = JsonInt(info, "page", -1, 0, kMaxPages);
    // An entry may leave out "page", which FromEntry then reads as page 0, so the atlas must have
    // at least one page. With two pages, 0 and 1 pass and 2 is refused.
    if (JsonField(info, "page") ? page < 0 || static_cast<size_t>(page) >= pageCount
                                : pageCount == 0)
        return "no such page";
    // Call this only after JsonNumbers has accepted the array: get<double>() throws on a value
    // that is not a number. The || chains below keep that order.
    const auto inRange = [](const nlohmann::json& a, double lo, double hi) {
        for (const auto& v : a)
            if (double d = v.get<double>(); d < lo || d > hi) return false;
        return true;
    };
    const auto* rect = JsonField(info, "rect");
    if (!rect || !JsonNumbers(*rect, 4) || !inRange(*rect, 0, kMaxPixels)) return "bad rect";
    if (const auto* p = JsonField(info, "pivot"); p && !JsonNumbers(*p, 2)) return "bad pivot";
    if (const auto* sl = JsonField(info, "slice");
        sl && (!JsonNumbers(*sl, 4) || !inRange(*sl, 0, kMaxPixels)))
        return "bad slice";
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    // Sprite::size divides by this value.
    if (const auto* ppu = JsonField(info, "ppu"); ppu && !(JsonAsNumber(*ppu, 0.0) > 0.0))
        return "bad ppu";
    return "";
}

/// Reads one atlas index. A file that is not JSON, or whose pages or sprites have the
/// wrong shape, is skipped (or its bad entries are) with one log line naming it.
void LoadAtlas(const fs::path& folder, const fs::path& f) {
    Index& ix = I();
    std::string text, why;
    nlohmann::json j;
    // Parsing runs only if the read succeeded, so `why` describes whichever step failed.
    if (!WholeFile::Read(f.string(), text, &why) || !JsonFile::Parse(text, j, &why)) {
        Log::Warning(Str("Sprites: skipped the atlas index ", f.string(), " (", why, ")"));
        return;
    }
    // index.json, looks.json and other notes carry no pages: not atlases.
    if (!j.is_object() || !j.contains("pages") || !j.contains("sprites")) return;
    // Both keys are present here, so a wrong shape is a broken atlas and gets logged, unlike the
    // silent return above.
    const auto* pages = JsonArray(j, "pages");
    const auto* sprites = JsonObject(j, "sprites");
    if (!pages || !sprites || pages->size() > static_cast<size_t>(kMaxPages)) {
        Log::Warning(Str("Sprites: skipped the atlas index ", f.string(),
                         " (\"pages\" must be a list and \"sprites\" an object)"));
        return;
    }
    Atlas a;
    a.name = JsonString(j, "atlas");
    if (a.name.empty()) a.name = f.stem().string();
    a.folder = folder;
    for (const auto& p : *pages) {
        std::string file = JsonString(p, "file");
        // A page is a file beside its index, never a path that leaves the folder.
        if (file.find('/') != std::string::npos || file == "..") file.clear();
        // A rejected name still takes its slot, since dropping it would shift the page numbers
        // that the sprite entries refer to.
        a.pages.push_back(file);
        const auto* sz = JsonArray(p, "size", 2);
        // A page without a usable "size" is stored as 0 by 0, which keeps this list in step with
        // `pages`.
        a.sizes.push_back(sz ? std::pair{static_cast<int>(JsonAsInt((*sz)[0], 0, 0, 16384)),
                                         static_cast<int>(JsonAsInt((*sz)[1], 0, 0, 16384))}
                             : std::pair{0, 0});
    }
    a.textures.resize(a.pages.size());
    // The atlas goes in before its sprites, so size() - 1 below is its own position: 0 for the
    // first atlas, 1 for the second.
    ix.atlases.push_back(std::move(a));
    int skipped = 0;
    std::string firstBad;
    for (auto& [name, info] : sprites->items()) {
        if (std::string bad = CheckEntry(info, pages->size()); !bad.empty()) {
            // Only the first bad entry is described. The rest are just counted, so a badly broken
            // file still gives one line.
            if (skipped++ == 0) firstBad = Str("'", name, "': ", bad);
            continue;
        }
        if (ix.sprites.count(name))
            Log::Warning(Str("Sprites: '", name, "' is in two atlases; keeping the first"));
        else
            ix.sprites[name] = {ix.atlases.size() - 1, info};
    }
    if (skipped > 0)
        Log::Warning(Str("Sprites: ", f.string(), ": skipped ", skipped, " broken sprite entr",
                         skipped == 1 ? "y" : "ies", " (first ", firstBad, ")"));
}

void Load() {
    Index& ix = I();
    if (ix.loaded) return;
    // Set before reading, so a missing folder is reported once and not searched again on every
    // lookup until Reset.
    ix.loaded = true;
    fs::path folder =
        ix.folder.empty() ? fs::path(Application::AssetPath("art/atlases")) : fs::path(ix.folder);
    std::error_code ec;
    std::vector<fs::path> files;
    // If the folder cannot be opened, the iterator equals the end iterator, the loop body never
    // runs, and `ec` is examined afterwards.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) {
        Log::Warning(Str("Sprites: no atlas folder at ", folder.string()));
        return;
    }
    // Directory order is unspecified. Sorting makes "keeping the first" repeatable: with a.json
    // and b.json both holding a name, a.json wins.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) LoadAtlas(folder, f);
    Log::Debug(Str("Sprites: ", ix.sprites.size(), " sprites in ", ix.atlases.size(),
                   " atlases from ", folder.string()));
}

/// The texture of an atlas page, shared by its sprites; not decoded until drawn.
std::shared_ptr<Texture> PageTexture(Atlas& a, size_t page) {
    // The lock fails when the page was never loaded or its last user has let go of it. In both
    // cases the page is loaded again and the weak reference renewed.
    std::shared_ptr<Texture> texture = a.textures[page].lock();
    if (!texture) {
        texture = Texture::Load((a.folder / a.pages[page]).string(), a.sizes[page].first,
                                a.sizes[page].second);
        a.textures[page] = texture;
    }
    return texture;
}

Sprite FromEntry(const std::string& name, const Entry& e) {
    Index& ix = I();
    Atlas& a = ix.atlases[e.atlas];
    // Entries were checked when their atlas was read (CheckEntry): no look-up below throws.
    const size_t page = static_cast<size_t>(JsonInt(e.info, "page", 0, 0, kMaxPages));
    // An empty sprite tests false, which Get turns into the placeholder and DecodeAhead skips.
    if (page >= a.pages.size()) return {};
    std::shared_ptr<Texture> texture = PageTexture(a, page);
    if (!texture) return {};
    Sprite s;
    s.texture = texture;
    s.name = name;
    const auto num = [](const nlohmann::json& array, size_t i) {
        return static_cast<float>(JsonAsNumber(array[i], 0.0));
    };
    if (const auto* r = JsonArray(e.info, "rect", 4))
        s.rect = {static_cast<int>(num(*r, 0)), static_cast<int>(num(*r, 1)),
                  static_cast<int>(num(*r, 2)), static_cast<int>(num(*r, 3))};
    if (const auto* p = JsonArray(e.info, "pivot", 2)) s.pivot = {num(*p, 0), num(*p, 1)};
    s.pixelsPerUnit = static_cast<float>(JsonNumber(e.info, "ppu", 100.0));
    // Border's fields run left, bottom, right, top, so the second and fourth numbers trade places:
    // a slice of [1, 2, 3, 4] gives left 1, bottom 4, right 3, top 2.
    if (const auto* sl = JsonArray(e.info, "slice", 4))
        // The art writes [left, top, right, bottom].
        s.border = {num(*sl, 0), num(*sl, 3), num(*sl, 2), num(*sl, 1)};
    return s;
}

}  // namespace

Sprite Sprites::Placeholder() {
    Index& ix = I();
    // Built once and held strongly by the index. Reset leaves it alone, so placeholders handed out
    // before and after a reset share one texture.
    if (!ix.placeholder) {
        Picture p(100, 100);
        p.Fill({255, 0, 255, 255});
        // Draws a dark frame four pixels thick: `i` runs along each side while `k` steps inwards,
        // covering rows and columns 0 to 3 and 96 to 99.
        for (int i = 0; i < 100; ++i)
            for (int k = 0; k < 4; ++k) {
                p.SetPixel(i, k, {40, 0, 40, 255});
                p.SetPixel(i, 99 - k, {40, 0, 40, 255});
                p.SetPixel(k, i, {40, 0, 40, 255});
                p.SetPixel(99 - k, i, {40, 0, 40, 255});
            }
        ix.placeholder = Texture::FromPicture(std::move(p), "missing sprite");
    }
    // The empty rectangle selects the whole 100 by 100 texture, which at 100 pixels per unit is
    // one world unit square.
    Sprite s = Sprite::Create(ix.placeholder, {}, {0.5f, 0.5f}, 100);
    s.placeholder = true;
    return s;
}

Sprite Sprites::Get(const std::string& name) {
    Load();
    Index& ix = I();
    if (auto it = ix.sprites.find(name); it != ix.sprites.end()) {
        Sprite s = FromEntry(name, it->second);
        if (s) return s;
    }
    if (ix.warned.insert(name).second)
        Log::Warning(
            Str("Sprites: no sprite named '", name, "' in any atlas; showing a placeholder"));
    Sprite s = Placeholder();
    // The placeholder carries the requested name, so a caller can still tell which sprite was
    // missing.
    s.name = name;
    return s;
}

std::vector<std::string> Sprites::PagesOf(const std::string& atlas) {
    Load();
    std::vector<std::string> out;
    // No early exit: when several atlases share the name, the pages of all of them are returned,
    // in index order.
    for (const Atlas& a : I().atlases)
        if (a.name == atlas)
            for (const std::string& page : a.pages) out.push_back((a.folder / page).string());
    return out;
}

// The index keeps only weak references, so the caller must hold the returned pointers for as long
// as the pages should stay loaded.
std::vector<std::shared_ptr<Texture>> Sprites::PageTextures(const std::string& atlas) {
    Load();
    std::vector<std::shared_ptr<Texture>> out;
    for (Atlas& a : I().atlases)
        if (a.name == atlas)
            for (size_t page = 0; page < a.pages.size(); ++page)
                if (std::shared_ptr<Texture> t = PageTexture(a, page)) out.push_back(std::move(t));
    return out;
}

void Sprites::DecodeAhead(const std::vector<std::string>& names) {
    Load();
    Index& ix = I();
    // Unknown names are passed over without a log line or placeholder. The warning is left for
    // Get.
    for (const std::string& name : names)
        if (auto it = ix.sprites.find(name); it != ix.sprites.end())
            if (Sprite s = FromEntry(name, it->second); s.texture) s.texture->DecodeAhead();
}

bool Sprites::Has(const std::string& name) {
    Load();
    return I().sprites.count(name) > 0;
}

nlohmann::json Sprites::Info(const std::string& name) {
    Load();
    auto it = I().sprites.find(name);
    // An unknown name gives a null JSON value.
    return it == I().sprites.end() ? nlohmann::json() : it->second.info;
}

std::vector<std::string> Sprites::Names() {
    Load();
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted.
    for (auto& [n, e] : I().sprites) out.push_back(n);
    return out;
}

void Sprites::SetFolder(std::string folder) {
    // Reset comes first, so the next lookup loads from the new folder instead of answering from
    // the old index.
    Reset();
    I().folder = std::move(folder);
}

void Sprites::Reset() {
    // The chosen folder survives a reset. Sprites already handed out own their texture jointly and
    // stay usable.
    Index& ix = I();
    ix.loaded = false;
    ix.atlases.clear();
    ix.sprites.clear();
    ix.warned.clear();
}

}  // namespace engine
