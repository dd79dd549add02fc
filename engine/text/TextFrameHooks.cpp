#include "engine/text/TextFrameHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"
#include "engine/text/ParticleEmitter2D.h"
#include "engine/text/TextBlock.h"

namespace TextFrameHooks {

void UpdateParticleEmitters2D(float seconds)
{
    IdRegistry<cParticleEmitter2D>& emitters = EngineCommands::particles2DRegistry;
    for (cParticleEmitter2D* emitter = emitters.GetFirst(); emitter; emitter = emitters.GetNext())
        emitter->Update(seconds);
}

void UpdateTexts(float seconds)
{
    IdRegistry<cTextBlock>& texts = EngineCommands::textRegistry;
    for (cTextBlock* text = texts.GetFirst(); text; text = texts.GetNext())
        text->Update(seconds);
}

void UpdateSkeletons2D(float)
{
}

void DrawPrintText(const char* text)
{
    cTextBlock* print = EngineCommands::printText;
    if (!print)
        return;
    if (print->GetString().CompareTo(text ? text : "") != 0)
        print->SetString(text);
    print->Draw();
}

} // namespace TextFrameHooks
