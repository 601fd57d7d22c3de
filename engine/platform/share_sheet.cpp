/*
 * Turns a stream URI into file bytes, checks them against the declared type, then numbers the
 * share and records it in memory and, given a data folder, on disk. The checks come first and
 * touch no state, so a refused share leaves nothing behind. What follows them runs under one
 * mutex, which also guards the list when it is copied out or cleared.
 */
#include "engine/platform/share_sheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/storage/json_file.h"
#include "engine/storage/whole_file.h"

namespace engine {
namespace {
struct State {
    std::mutex mutex;
    std::vector<ShareSheet::Share> shares;
};
State& S() {
    static State s;
    return s;
}

/// The picture format the bytes start with, as far as a share target would care.
std::string SniffType(const std::string& bytes) {
    // The casts matter because plain char may be signed, and a 0xFF byte would then compare as -1.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 &&
        static_cast<unsigned char>(bytes[2]) == 0xFF)
        return "image/jpeg";
    if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return "image/png";
    return "";
}
}  // namespace

bool ShareSheet::Receive(const std::string& type, const std::string& streamUri) {
    const std::string scheme = "file://";
    if (streamUri.rfind(scheme, 0) != 0) {
        Log::Warning("share sheet: cannot open '" + streamUri +
                     "' (only file:// is readable here)");
        return false;
    }
    const std::string path = streamUri.substr(scheme.size());
    std::string bytes, error;
    if (!WholeFile::Read(path, bytes, &error)) {
        Log::Warning("share sheet: nothing to share at " + path + " (" + error + ")");
        return false;
    }
    const std::string actual = SniffType(bytes);
    // An image type other than image/jpeg or image/png cannot match what SniffType returns and is
    // refused; types outside image/ are not compared.
    if (type.rfind("image/", 0) == 0 && actual != type) {
        Log::Warning("share sheet: " + path + " is not " + type + "; not shared");
        return false;
    }

    // Held until the share is listed, so two threads cannot take the same number.
    std::lock_guard lock(S().mutex);
    Share share;
    share.type = type;
    share.source = path;
    share.bytes = bytes.size();
    const std::string data = Application::persistentDataPath;
    // Numbered on from the shares reported before, so earlier copies are never replaced.
    int before = 0;
    if (!data.empty()) {
        std::ifstream in(data + "/shares.jsonl");
        for (std::string l; std::getline(in, l);) before += l.empty() ? 0 : 1;
    }
    // With 3 lines on file and 1 share in memory this gives 4; without a data folder only the list
    // in memory counts.
    share.number = std::max(before, static_cast<int>(S().shares.size())) + 1;
    if (!data.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(data + "/shared", ec);
        const std::string ext = actual == "image/png" ? ".png" : ".jpg";
        const std::string copy = data + "/shared/share-" + std::to_string(share.number) + ext;
        // A failed write leaves the copy path empty, but the share is still reported.
        if (WholeFile::Write(copy, bytes)) share.copy = copy;
        nlohmann::ordered_json line;
        line["number"] = share.number;
        line["type"] = type;
        line["uri"] = streamUri;
        line["bytes"] = share.bytes;
        line["copy"] = share.copy;
        std::ofstream out(data + "/shares.jsonl", std::ios::app);
        if (out)
            out << JsonFile::Dump(line, -1) << "\n";
        else
            Log::Warning("share sheet: cannot write " + data + "/shares.jsonl");
    }
    Log::Debug("share sheet: shared " + path + " (" + std::to_string(share.bytes) + " bytes, " +
               type + ")");
    S().shares.push_back(share);
    return true;
}

std::vector<ShareSheet::Share> ShareSheet::Shares() {
    std::lock_guard lock(S().mutex);
    return S().shares;
}

// The files stay, so with a data folder the next share still numbers on from shares.jsonl.
void ShareSheet::Reset() {
    std::lock_guard lock(S().mutex);
    S().shares.clear();
}

namespace {
const engine::ResetHook kReset{"ShareSheet", [] { ShareSheet::Reset(); }};
}  // namespace

}  // namespace engine
