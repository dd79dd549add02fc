#pragma once
// Skeleton tests without a GL host: skeleton files written by the test into
// a private folder and named by "raw:" paths, every error and warning
// reported on the way collected, and every skeleton left behind destroyed
// as the engine reset would destroy it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/skeleton/SkeletonHooks.h"
#include "engine/skeleton/SkeletonRig2D.h"

namespace skeletontest {

using E = EngineCommands;

class SkeletonTest : public ::testing::Test {
protected:
    static inline std::vector<std::string> errors;
    static inline std::vector<std::string> warnings;

    void SetUp() override
    {
        errors.clear();
        warnings.clear();
        E::SetErrorReportMode(1);
        E::SetErrorCallback([](const char* text) { errors.emplace_back(text); });
        E::SetWarningCallback([](const char* text) { warnings.emplace_back(text); });
        folder = std::filesystem::temp_directory_path() / ("skeleton-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        SkeletonHooks::DeleteAllSkeletons2D();
        std::filesystem::remove_all(folder);
    }

    /// Writes the text as a file of the private folder; its "raw:" path.
    std::string Put(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return "raw:" + path.string();
    }

    /// A skeleton loaded from Spine text under a new ID; null when none was
    /// registered.
    cSkeletonRig2D* LoadSpine(const std::string& json, float scale = 1.0f, uint32_t atlas = 0, int animations = 1)
    {
        const uint32_t id = E::LoadSkeleton2DFromSpineFile(Put("spine.json", json).c_str(), scale, atlas, animations);
        return E::skeleton2DRegistry.GetItem(id);
    }

    cSkeletonRig2D* LoadSpriter(const std::string& json, float scale = 1.0f, const std::string& name = "spriter.json")
    {
        const uint32_t id = E::LoadSkeleton2DFromSpriterFile(Put(name, json).c_str(), scale, 0);
        return E::skeleton2DRegistry.GetItem(id);
    }

    bool Reported(const std::string& text) const
    {
        for (const std::string& error : errors)
            if (error == text)
                return true;
        return false;
    }

    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }

    std::filesystem::path folder;
};

} // namespace skeletontest
