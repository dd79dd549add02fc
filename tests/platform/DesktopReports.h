#pragma once
// Records the engine's warnings and errors for the life of the object, in
// the mode that reports without stopping.

#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"

class DesktopReports {
public:
    DesktopReports()
    {
        Warnings().clear();
        Errors().clear();
        EngineCommands::SetErrorReportMode(1);
        EngineCommands::SetWarningCallback([](const char* text) { Warnings().emplace_back(text); });
        EngineCommands::SetErrorCallback([](const char* text) { Errors().emplace_back(text); });
    }
    ~DesktopReports()
    {
        EngineCommands::SetWarningCallback(nullptr);
        EngineCommands::SetErrorCallback(nullptr);
    }
    DesktopReports(const DesktopReports&) = delete;
    DesktopReports& operator=(const DesktopReports&) = delete;

    static std::vector<std::string>& Warnings()
    {
        static std::vector<std::string> list;
        return list;
    }
    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> list;
        return list;
    }
};
