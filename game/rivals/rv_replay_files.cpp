#include "game/rivals/rv_replay_files.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/worker_thread.h"
#include "engine/storage/whole_file.h"
#include "game/progress/keys.h"
#include "game/rivals/rv_car_data.h"
#include "game/rivals/rv_input_data.h"

namespace game {

using engine::Log;
using engine::Str;

namespace {

const std::string& DataPath() { return engine::Application::persistentDataPath; }

/// The thread that writes pose records (queued writes run in order; at exit the queue is
/// run to its end before the thread joins).
engine::WorkerThread& Writer() {
    static engine::WorkerThread writer("replay writer");
    return writer;
}

bool WriteText(const std::string& path, const std::string& text) {
    if (path.empty()) {
        Log::Debug("replay not saved: the game has no data folder");
        return false;
    }
    std::string why;
    if (!engine::WholeFile::Write(path, text, &why)) {
        Log::Warning(Str("replay ", path, " not saved: ", why));
        return false;
    }
    return true;
}

/// A pose record straight to its file, piece by piece as its text is made (a long run's
/// text is several megabytes).
bool WritePose(const std::string& path, const RV_CarData& record) {
    if (path.empty()) {
        Log::Debug("replay not saved: the game has no data folder");
        return false;
    }
    engine::FileReplacement file(path);
    record.ToJson([&](std::string_view piece) { file.Append(piece); });
    std::string why;
    if (!file.Commit(&why)) {
        Log::Warning(Str("replay ", path, " not saved: ", why));
        return false;
    }
    return true;
}

/// The file's text, or false: quietly when it does not exist, with a warning otherwise.
bool ReadText(const std::string& path, std::string& text) {
    if (path.empty()) return false;
    if (!RV_ReplayFiles::Exists(path)) return false;
    std::string why;
    if (!engine::WholeFile::Read(path, text, &why)) {
        Log::Warning(Str("replay ", path, " cannot be read: ", why));
        return false;
    }
    return true;
}

template <class Record>
bool ReadRecord(const std::string& path, Record& out) {
    std::string text, why;
    if (!ReadText(path, text)) return false;
    if (!Record::FromJson(text, out, &why)) {
        Log::Warning(
            Str("replay ", path, " is broken and is ignored (", text.size(), " bytes): ", why));
        return false;
    }
    return true;
}

}  // namespace

std::string RV_ReplayFiles::PoseRecordPath(int level) {
    if (DataPath().empty() || level < 0) return {};
    return DataPath() + "/Level" + std::to_string(level) + "_" + kPoseFileName;
}

std::string RV_ReplayFiles::LegacyPoseRecordPath() {
    return DataPath().empty() ? std::string() : DataPath() + "/" + kPoseFileName;
}

std::string RV_ReplayFiles::InputRecordFolder() {
    return DataPath().empty() ? std::string() : DataPath() + "/AI/";
}

std::string RV_ReplayFiles::InputRecordName(int level) {
    switch (level) {
        case 0:
            return "VillageTheme_player.replay";
        case 1:
            return "TownTheme_player.replay";
        case 2:
            return "JungleTheme_player.replay";
        case 3:
            return "HillsTheme_player.replay";
        default:
            return {};
    }
}

const FloatKey* RV_ReplayFiles::InputRecordBestKey(int level) {
    return level >= 0 && level <= 3 ? Keys::LevelBestScore(level) : nullptr;
}

std::string RV_ReplayFiles::InputRecordPath(int level) {
    const std::string folder = InputRecordFolder(), name = InputRecordName(level);
    return folder.empty() || name.empty() ? std::string() : folder + name;
}

bool RV_ReplayFiles::Exists(const std::string& path) {
    FinishWrites();
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool RV_ReplayFiles::EnsureFolder(const std::string& folder) {
    std::error_code ec;
    if (folder.empty()) return false;
    if (std::filesystem::is_directory(folder, ec)) return true;
    if (!std::filesystem::create_directories(folder, ec) && ec) {
        Log::Warning(Str("replay folder ", folder, " cannot be created: ", ec.message()));
        return false;
    }
    return true;
}

bool RV_ReplayFiles::Write(const std::string& path, const RV_CarData& record) {
    FinishWrites();
    return WritePose(path, record);
}

bool RV_ReplayFiles::Write(const std::string& path, const RV_InputData& record) {
    FinishWrites();
    return WriteText(path, record.ToJson());
}

void RV_ReplayFiles::WriteLater(const std::string& path, RV_CarData record) {
    if (path.empty()) {
        Log::Debug("replay not saved: the game has no data folder");
        return;
    }
    Writer().Post([path, record = std::move(record)] {
        if (WritePose(path, record)) Log::Debug(Str("File saved at: ", path));
    });
}

void RV_ReplayFiles::FinishWrites() {
    if (!Writer().IsCurrent()) Writer().WaitIdle();
}

bool RV_ReplayFiles::Read(const std::string& path, RV_CarData& out) {
    FinishWrites();
    return ReadRecord(path, out);
}

bool RV_ReplayFiles::Read(const std::string& path, RV_InputData& out) {
    FinishWrites();
    return ReadRecord(path, out);
}

}  // namespace game
