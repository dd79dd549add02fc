/*
 * A function-local static holds the single runner, empty from first use until SetAnimationEditor
 * replaces it.
 */
#include "editor/AnimationEditing.h"

#include <utility>

namespace {

AnimationEditorRunner& Installed()
{
    static AnimationEditorRunner runner;
    return runner;
}

}  // namespace

const AnimationEditorRunner& GetAnimationEditor()
{
    return Installed();
}

void SetAnimationEditor(AnimationEditorRunner runner)
{
    Installed() = std::move(runner);
}
