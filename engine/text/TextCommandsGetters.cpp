// The getters of a text and of its characters; a missing text is reported
// and reads as 0.
#include "engine/base/IdRegistry.h"
#include "engine/base/ReturnedText.h"
#include "engine/core/EngineCommands.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextCommandSupport.h"

using TextCommandSupport::ReadText;

// Asks the registry directly because FindText would report an error, and a missing text is an
// ordinary answer here.
int EngineCommands::GetTextExists(std::uint32_t textID)
{
    return textRegistry.GetItem(textID) ? 1 : 0;
}

// Does not go through ReadText, whose zero for a char* would be a null pointer; a missing text
// gives ReturnedText::Empty() after FindText has reported it.
char* EngineCommands::GetTextString(std::uint32_t textID)
{
    const cTextBlock* text = TextCommandSupport::FindText(textID);
    return text ? ReturnedText::Copy(text->GetString().GetStr()) : ReturnedText::Empty();
}

// For a missing text ReadText never runs the lambda and returns float{}, which is 0.0. A text
// placed at 0 gives the same number, so only GetTextExists can tell the two apart without an error
// report.
float EngineCommands::GetTextX(std::uint32_t textID)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetX(); });
}

float EngineCommands::GetTextY(std::uint32_t textID)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetY(); });
}

// A result of 0 can mean an empty text as well as a missing one.
std::uint32_t EngineCommands::GetTextLength(std::uint32_t textID)
{
    return ReadText<std::uint32_t>(textID, [&](cTextBlock& t) { return t.GetLength(); });
}

float EngineCommands::GetTextTotalWidth(std::uint32_t textID)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetTotalWidth(); });
}

float EngineCommands::GetTextTotalHeight(std::uint32_t textID)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetTotalHeight(); });
}

// The point is given in world coordinates, also for a text fixed to the screen, because HitTest
// converts it itself. A result of 0 covers a miss, a point outside the text's scissor and a
// missing text.
int EngineCommands::GetTextHitTest(std::uint32_t textID, float x, float y)
{
    return ReadText<int>(textID, [&](cTextBlock& t) { return t.HitTest(x, y) ? 1 : 0; });
}

int EngineCommands::GetTextVisible(std::uint32_t textID)
{
    return ReadText<int>(textID, [&](cTextBlock& t) { return t.GetVisible() ? 1 : 0; });
}

// 0 is an ordinary int here, so it does not by itself show that the text is missing.
int EngineCommands::GetTextDepth(std::uint32_t textID)
{
    return ReadText<int>(textID, [&](cTextBlock& t) { return t.GetDepth(); });
}

float EngineCommands::GetTextSize(std::uint32_t textID)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetSize(); });
}

float EngineCommands::GetTextSpacing(std::uint32_t textID)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetSpacing(); });
}

float EngineCommands::GetTextLineSpacing(std::uint32_t textID)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetLineSpacing(); });
}

// ReadText converts whatever type GetRed returns to uint32_t, so the four colour getters share one
// result type.
std::uint32_t EngineCommands::GetTextColorRed(std::uint32_t textID)
{
    return ReadText<std::uint32_t>(textID, [&](cTextBlock& t) { return t.GetRed(); });
}

std::uint32_t EngineCommands::GetTextColorGreen(std::uint32_t textID)
{
    return ReadText<std::uint32_t>(textID, [&](cTextBlock& t) { return t.GetGreen(); });
}

std::uint32_t EngineCommands::GetTextColorBlue(std::uint32_t textID)
{
    return ReadText<std::uint32_t>(textID, [&](cTextBlock& t) { return t.GetBlue(); });
}

std::uint32_t EngineCommands::GetTextColorAlpha(std::uint32_t textID)
{
    return ReadText<std::uint32_t>(textID, [&](cTextBlock& t) { return t.GetAlpha(); });
}

// The index is handed on as given; what one outside the text reads as is decided by GetCharX. The
// other character getters leave it to the text in the same way.
float EngineCommands::GetTextCharX(std::uint32_t textID, std::uint32_t index)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetCharX(index); });
}

float EngineCommands::GetTextCharY(std::uint32_t textID, std::uint32_t index)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetCharY(index); });
}

// Counterpart of SetTextCharAngle, which takes degrees; GetTextCharAngleRad pairs with the setter
// that takes radians.
float EngineCommands::GetTextCharAngle(std::uint32_t textID, std::uint32_t index)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetCharAngle(index); });
}

float EngineCommands::GetTextCharAngleRad(std::uint32_t textID, std::uint32_t index)
{
    return ReadText<float>(textID, [&](cTextBlock& t) { return t.GetCharAngleRad(index); });
}

std::uint32_t EngineCommands::GetTextCharColorRed(std::uint32_t textID, std::uint32_t index)
{
    return ReadText<std::uint32_t>(textID, [&](cTextBlock& t) { return t.GetCharRed(index); });
}

std::uint32_t EngineCommands::GetTextCharColorGreen(std::uint32_t textID, std::uint32_t index)
{
    return ReadText<std::uint32_t>(textID, [&](cTextBlock& t) { return t.GetCharGreen(index); });
}

std::uint32_t EngineCommands::GetTextCharColorBlue(std::uint32_t textID, std::uint32_t index)
{
    return ReadText<std::uint32_t>(textID, [&](cTextBlock& t) { return t.GetCharBlue(index); });
}

// Reads one character's own value, whereas GetTextColorAlpha asks the text as a whole. A missing
// text gives 0 in both.
std::uint32_t EngineCommands::GetTextCharColorAlpha(std::uint32_t textID, std::uint32_t index)
{
    return ReadText<std::uint32_t>(textID, [&](cTextBlock& t) { return t.GetCharAlpha(index); });
}
