#pragma once
// A fresh temporary folder per test and a closed, empty store around it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace engine::test {

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Prefs::Close();
        Prefs::commitInterval = 0.05;
        std::string pattern = (std::filesystem::temp_directory_path() / "hillvex-storage-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Log::Clear();
    }
    void TearDown() override {
        Prefs::Close();
        Prefs::commitInterval = 0.05;
        std::filesystem::remove_all(dir);
    }

    /// Closes the store (which commits) and opens it again from the file.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(dir));
    }

    /// Names of the files in the test folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
};

}  // namespace engine::test
