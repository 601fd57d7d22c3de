#include "game/rivals/rv_replay_files.h"

#include <filesystem>
#include <memory>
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

/// The file's text, or false: quietly when it does not exist, else with `warning` set.
bool ReadTextQuietly(const std::string& path, std::string& text, std::string& warning) {
    if (path.empty()) return false;
    if (!RV_ReplayFiles::Exists(path)) return false;
    std::string why;
    if (!engine::WholeFile::Read(path, text, &why)) {
        warning = Str("replay ", path, " cannot be read: ", why);
        return false;
    }
    return true;
}

/// The record at `path`; false when there is none (`warning` empty) or when it cannot be
/// read or parsed (`warning` says why).
template <class Record>
bool ReadRecordQuietly(const std::string& path, Record& out, std::string& warning) {
    std::string text, why;
    if (!ReadTextQuietly(path, text, warning)) return false;
    if (!Record::FromJson(text, out, &why)) {
        warning =
            Str("replay ", path, " is broken and is ignored (", text.size(), " bytes): ", why);
        return false;
    }
    return true;
}

template <class Record>
bool ReadRecord(const std::string& path, Record& out) {
    std::string warning;
    const bool read = ReadRecordQuietly(path, out, warning);
    if (!warning.empty()) Log::Warning(warning);
    return read;
}

/// Writes asked for so far (a read made ahead of them is out of date).
unsigned long long g_writes = 0;

/// A pose record read on the writer thread, for the Read of the same path that follows.
struct ReadMadeAhead {
    std::string path;
    unsigned long long writes = 0;  ///< g_writes when it was asked for
    bool read = false;
    std::string warning;
    RV_CarData record;
};
/// Touched by the writer thread only inside its task; this thread looks after WaitIdle.
std::shared_ptr<ReadMadeAhead> g_ahead;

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
    ++g_writes;
    FinishWrites();
    return WritePose(path, record);
}

bool RV_ReplayFiles::Write(const std::string& path, const RV_InputData& record) {
    ++g_writes;
    FinishWrites();
    return WriteText(path, record.ToJson());
}

void RV_ReplayFiles::WriteLater(const std::string& path, RV_CarData record) {
    if (path.empty()) {
        Log::Debug("replay not saved: the game has no data folder");
        return;
    }
    ++g_writes;
    Writer().Post([path, record = std::move(record)] {
        if (WritePose(path, record)) Log::Debug(Str("File saved at: ", path));
    });
}

void RV_ReplayFiles::FinishWrites() {
    if (!Writer().IsCurrent()) Writer().WaitIdle();
}

bool RV_ReplayFiles::Read(const std::string& path, RV_CarData& out) {
    FinishWrites();
    if (std::shared_ptr<ReadMadeAhead> ahead = std::move(g_ahead);
        ahead && ahead->path == path && ahead->writes == g_writes) {
        if (!ahead->warning.empty()) Log::Warning(ahead->warning);
        if (ahead->read) out = std::move(ahead->record);
        return ahead->read;
    }
    return ReadRecord(path, out);
}

void RV_ReplayFiles::ReadAhead(const std::string& path) {
    if (path.empty()) return;
    auto ahead = std::make_shared<ReadMadeAhead>();
    ahead->path = path;
    ahead->writes = g_writes;
    g_ahead = ahead;
    Writer().Post(
        [ahead] { ahead->read = ReadRecordQuietly(ahead->path, ahead->record, ahead->warning); });
}

bool RV_ReplayFiles::Read(const std::string& path, RV_InputData& out) {
    FinishWrites();
    return ReadRecord(path, out);
}

}  // namespace game
