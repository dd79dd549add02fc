/*
 * Routes each message to one process-wide handler, created empty on first use, so a report made
 * before any handler is installed goes to standard error.
 */
#include "editor/scene/SceneProblems.h"

#include <cstdio>
#include <utility>

namespace {

SceneProblemHandler& Handler()
{
    static SceneProblemHandler handler;
    return handler;
}

} // namespace

void SetSceneProblemHandler(SceneProblemHandler handler)
{
    Handler() = std::move(handler);
}

void ReportSceneProblem(const std::string& message)
{
    if (Handler())
        Handler()(message);
    else
        std::fprintf(stderr, "scenewright: %s\n", message.c_str());
}
