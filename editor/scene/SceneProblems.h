#pragma once
// Problems found in a project that the editor skips and goes on from (an
// animation frame that is no image, a media name outside the project's
// media folder, a scene number out of range). Each is handed to the
// handler the window installs; without one it goes to standard error.

#include <functional>
#include <string>

using SceneProblemHandler = std::function<void(const std::string& message)>;

/// Installs the handler; an empty one goes back to standard error.
void SetSceneProblemHandler(SceneProblemHandler handler);
void ReportSceneProblem(const std::string& message);
