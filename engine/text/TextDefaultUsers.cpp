/*
 * Files texts under the default font image they were built from, dropping an image's entry with
 * its last text. Collect appends without clearing, so one vector can gather from several indexes
 * and may then hold a text twice.
 */
#include "engine/text/TextDefaultUsers.h"

void TextDefaultUsers::Move(cTextBlock* text, uint32_t creationNumber, cImageTexture* from, cImageTexture* to)
{
    if (from == to)
        return;
    if (from) {
        auto found = byImage.find(from);
        if (found != byImage.end()) {
            found->second.erase(creationNumber);
            if (found->second.empty())
                byImage.erase(found);
        }
    }
    if (to)
        byImage[to][creationNumber] = text;
}

void TextDefaultUsers::Collect(cImageTexture* image, std::vector<cTextBlock*>& out) const
{
    auto found = byImage.find(image);
    if (found == byImage.end())
        return;
    for (const auto& [number, text] : found->second)
        out.push_back(text);
}
