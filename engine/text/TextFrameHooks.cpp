/*
 * Advances the registered texts once per frame and draws one overlay text, which is kept outside
 * that loop and may be absent.
 */
#include "engine/text/TextFrameHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/text/TextBlock.h"

namespace TextFrameHooks {

void UpdateTexts(float seconds)
{
    IdRegistry<cTextBlock>& texts = EngineCommands::textRegistry;
    for (cTextBlock* text = texts.GetFirst(); text; text = texts.GetNext())
        text->Update(seconds);
}

void DrawPrintText(const char* text)
{
    cTextBlock* print = EngineCommands::printText;
    if (!print)
        return;
    // Passing the string on only when it differs spares an unchanged overlay a SetString every
    // frame.
    if (print->GetString().CompareTo(text ? text : "") != 0)
        print->SetString(text);
    print->Draw();
}

} // namespace TextFrameHooks
