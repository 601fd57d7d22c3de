#include "engine/render/sprites.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Atlas {
    fs::path folder;
    std::vector<std::string> pages;          ///< file names
    std::vector<std::pair<int, int>> sizes;  ///< page sizes from the index
    /// Loaded on demand; not held here, so a sheet no sprite uses any more can go (the
    /// texture cache hands out the same one while it lives).
    std::vector<std::weak_ptr<Texture>> textures;
};

struct Entry {
    size_t atlas = 0;
    nlohmann::json info;
};

struct Index {
    bool loaded = false;
    std::string folder;  ///< empty: the assets default
    std::vector<Atlas> atlases;
    std::map<std::string, Entry> sprites;
    std::set<std::string> warned;
    std::shared_ptr<Texture> placeholder;
};

Index& I() {
    static Index i;
    return i;
}

void Load() {
    Index& ix = I();
    if (ix.loaded) return;
    ix.loaded = true;
    fs::path folder =
        ix.folder.empty() ? fs::path(Application::AssetPath("art/atlases")) : fs::path(ix.folder);
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) {
        Log::Warning(Str("Sprites: no atlas folder at ", folder.string()));
        return;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        // index.json, looks.json and other notes carry no pages: not atlases.
        if (j.is_discarded() || !j.contains("pages") || !j.contains("sprites")) continue;
        Atlas a;
        a.folder = folder;
        for (const auto& p : j["pages"]) {
            a.pages.push_back(p.value("file", ""));
            const auto& sz = p["size"];
            a.sizes.push_back(sz.is_array() && sz.size() == 2
                                  ? std::pair{sz[0].get<int>(), sz[1].get<int>()}
                                  : std::pair{0, 0});
        }
        a.textures.resize(a.pages.size());
        ix.atlases.push_back(std::move(a));
        for (auto& [name, info] : j["sprites"].items()) {
            if (ix.sprites.count(name))
                Log::Warning(Str("Sprites: '", name, "' is in two atlases; keeping the first"));
            else
                ix.sprites[name] = {ix.atlases.size() - 1, info};
        }
    }
    Log::Debug(Str("Sprites: ", ix.sprites.size(), " sprites in ", ix.atlases.size(),
                   " atlases from ", folder.string()));
}

Sprite FromEntry(const std::string& name, const Entry& e) {
    Index& ix = I();
    Atlas& a = ix.atlases[e.atlas];
    size_t page = e.info.value("page", 0);
    if (page >= a.pages.size()) return {};
    std::shared_ptr<Texture> texture = a.textures[page].lock();
    if (!texture) {
        texture = Texture::Load((a.folder / a.pages[page]).string(), a.sizes[page].first,
                                a.sizes[page].second);
        a.textures[page] = texture;
    }
    if (!texture) return {};
    Sprite s;
    s.texture = texture;
    s.name = name;
    // Not every entry has every key ("slice" only 9-slice sprites): a const operator[] on
    // a missing key reads past the entry, so each key is looked up.
    static const nlohmann::json kNone;
    auto field = [&e](const char* key) -> const nlohmann::json& {
        auto it = e.info.find(key);
        return it == e.info.end() ? kNone : *it;
    };
    const auto& r = field("rect");
    if (r.is_array() && r.size() == 4)
        s.rect = {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
    const auto& p = field("pivot");
    if (p.is_array() && p.size() == 2) s.pivot = {p[0].get<float>(), p[1].get<float>()};
    s.pixelsPerUnit = e.info.value("ppu", 100.f);
    if (const auto& sl = field("slice"); sl.is_array() && sl.size() == 4)
        // The art writes [left, top, right, bottom].
        s.border = {sl[0].get<float>(), sl[3].get<float>(), sl[2].get<float>(), sl[1].get<float>()};
    return s;
}

}  // namespace

Sprite Sprites::Placeholder() {
    Index& ix = I();
    if (!ix.placeholder) {
        Picture p(100, 100);
        p.Fill({255, 0, 255, 255});
        for (int i = 0; i < 100; ++i)
            for (int k = 0; k < 4; ++k) {
                p.SetPixel(i, k, {40, 0, 40, 255});
                p.SetPixel(i, 99 - k, {40, 0, 40, 255});
                p.SetPixel(k, i, {40, 0, 40, 255});
                p.SetPixel(99 - k, i, {40, 0, 40, 255});
            }
        ix.placeholder = Texture::FromPicture(std::move(p), "missing sprite");
    }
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
    s.name = name;
    return s;
}

bool Sprites::Has(const std::string& name) {
    Load();
    return I().sprites.count(name) > 0;
}

nlohmann::json Sprites::Info(const std::string& name) {
    Load();
    auto it = I().sprites.find(name);
    return it == I().sprites.end() ? nlohmann::json() : it->second.info;
}

std::vector<std::string> Sprites::Names() {
    Load();
    std::vector<std::string> out;
    for (auto& [n, e] : I().sprites) out.push_back(n);
    return out;
}

void Sprites::SetFolder(std::string folder) {
    Reset();
    I().folder = std::move(folder);
}

void Sprites::Reset() {
    Index& ix = I();
    ix.loaded = false;
    ix.atlases.clear();
    ix.sprites.clear();
    ix.warned.clear();
}

}  // namespace engine
