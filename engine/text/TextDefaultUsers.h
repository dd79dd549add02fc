#pragma once
// Which texts were last built from which default font image: an index kept
// in step with every text's record of the defaults it was built from, so
// that deleting an image finds the texts built from it without walking
// every text (closing a large project deletes many images and texts).

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

class cImageTexture;
class cTextBlock;

class TextDefaultUsers {
public:
    /// Moves the text's record from one image to another (either may be null).
    void Move(cTextBlock* text, uint32_t creationNumber, cImageTexture* from, cImageTexture* to);
    /// The texts recorded under the image, newest first.
    void Collect(cImageTexture* image, std::vector<cTextBlock*>& out) const;

private:
    // Newest first, the order of the list of all texts.
    using Texts = std::map<uint32_t, cTextBlock*, std::greater<uint32_t>>;
    std::unordered_map<const cImageTexture*, Texts> byImage;
};
