#pragma once
// Where the replay records live in the data folder P (Application::persistentDataPath),
// and the whole-file operations on them:
//   P + "/Level" + L + "_player.replay"  the pose record of the last run on global level L
//                                        that ended in a death (the ghost of level L)
//   P + "/player.replay"                 the pose record as older versions kept it: one for
//                                        every level, of no known level; read, never written
//   P + "/AI/" + theme + "_player.replay" the best input record of global level 0..3
//                                        (VillageTheme, TownTheme, JungleTheme, HillsTheme)
// Writes replace the file atomically (a reader sees the old record or the new one, never
// half of one). A file that is missing, cut short or not a record reads as "no record",
// with a log line naming the file and why, and is left where it is.

#include <string>

namespace game {

struct FloatKey;
struct RV_CarData;
struct RV_InputData;

class RV_ReplayFiles {
  public:
    static constexpr const char* kPoseFileName = "player.replay";

    /// P + "/Level" + level + "_player.replay"; empty while the game has no data folder or
    /// for a level below 0.
    static std::string PoseRecordPath(int level);
    /// P + "/player.replay", the one record of older versions; empty without a data folder.
    static std::string LegacyPoseRecordPath();
    /// P + "/AI/"; empty without a data folder.
    static std::string InputRecordFolder();
    /// "VillageTheme_player.replay" .. "HillsTheme_player.replay" for levels 0..3; empty
    /// for every other level (they keep no input record).
    static std::string InputRecordName(int level);
    /// The stored best-score key compared with a new input record of `level`; null for
    /// levels without an input record.
    static const FloatKey* InputRecordBestKey(int level);
    /// InputRecordFolder() + InputRecordName(level); empty when either is.
    static std::string InputRecordPath(int level);

    static bool Exists(const std::string& path);
    /// Creates `folder` (and its parents) when missing. False, with a log line, on failure.
    static bool EnsureFolder(const std::string& folder);

    /// Serialises `record` and replaces the file at `path`. False, with a log line, when
    /// the path is empty or the write failed (the old file then stays as it was).
    static bool Write(const std::string& path, const RV_CarData& record);
    /// Write on the replay writer thread, so the frame that asks does not wait for a long
    /// run's record; logs "File saved at: " + path when the file is there. Every other
    /// operation of this class waits for queued writes first, so a reader never sees the
    /// file before it is complete.
    static void WriteLater(const std::string& path, RV_CarData record);
    /// Blocks until every queued write is done.
    static void FinishWrites();
    static bool Write(const std::string& path, const RV_InputData& record);
    /// Reads the file at `path` into `out`. False when there is no such file (quietly) or
    /// when it cannot be read or parsed (with a warning naming the file); `out` is then
    /// left as it was.
    static bool Read(const std::string& path, RV_CarData& out);
    static bool Read(const std::string& path, RV_InputData& out);
    /// Starts reading the pose record at `path` on the writer thread (after the writes
    /// queued before it), so that the Read of that path which follows (a race scene's
    /// ghost, built a little later in the same load) finds it read. Read gives exactly what
    /// it would have given, log lines included; a write of any record in between makes it
    /// read the file again.
    static void ReadAhead(const std::string& path);
};

}  // namespace game
