#include "engine/platform/GlLayerLink.h"

namespace {

GlLayerLink g_link;
bool g_set = false;

}  // namespace

void cGlLayer::Set(const GlLayerLink& link)
{
    g_link = link;
    g_set = true;
}

const GlLayerLink& cGlLayer::Get()
{
    return g_link;
}

bool cGlLayer::IsSet()
{
    return g_set;
}
