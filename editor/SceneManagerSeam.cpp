/*
 * Keeps the installed scene manager in one function-local static, created as a cSceneStandIn on
 * first use. SetSceneManager destroys the previous one, so references from SceneManager() last
 * only until then.
 */
#include "editor/SceneManagerSeam.h"

#include "editor/SceneStandIn.h"

namespace {

std::unique_ptr<cSceneManagerSeam>& Installed()
{
    static std::unique_ptr<cSceneManagerSeam> manager = std::make_unique<cSceneStandIn>();
    return manager;
}

}  // namespace

cSceneManagerSeam& SceneManager()
{
    return *Installed();
}

void SetSceneManager(std::unique_ptr<cSceneManagerSeam> manager)
{
    Installed() = manager ? std::move(manager) : std::make_unique<cSceneStandIn>();
}
