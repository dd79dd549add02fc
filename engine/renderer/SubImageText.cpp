/*
 * Turns the text beside a sprite sheet into rectangles, and builds the name of that text from the
 * image's name. Each line passes through colon counting, length checks, number reading and then
 * PlaceSubImageRect; the first test it fails drops that line alone. The result therefore keeps
 * file order and may be empty.
 */
#include "engine/renderer/SubImageText.h"

std::string SubImageTextNameFor(std::string_view imageFileName)
{
    std::string name(WithoutImageExtension(imageFileName));
    name += " subimages.txt";
    return name;
}

std::vector<SubImageRect> ReadSubImageText(std::string_view text, const SubImageReadRules& rules)
{
    std::vector<SubImageRect> rects;
    for (const std::string& fullLine : SplitDescriptionLines(text)) {
        const std::string_view line = fullLine;
        size_t colons[4];
        size_t found = 0;
        size_t from = 0;
        // Stops at the fourth colon; the test after the loop looks for a fifth, so a name cannot
        // hold a colon itself. "a.png:0:0:32:32" gives colons at 5, 7, 9 and 12.
        while (found < 4) {
            const size_t colon = line.find(':', from);
            if (colon == std::string_view::npos)
                break;
            colons[found++] = colon;
            from = colon + 1;
        }
        if (found < 4 || line.find(':', from) != std::string_view::npos)
            continue;

        std::string_view name = line.substr(0, colons[0]);
        std::string_view fields[4] = {
            line.substr(colons[0] + 1, colons[1] - colons[0] - 1),
            line.substr(colons[1] + 1, colons[2] - colons[1] - 1),
            line.substr(colons[2] + 1, colons[3] - colons[2] - 1),
            line.substr(colons[3] + 1),
        };
        // Line ends are already trimmed, so this matters for a carriage return left inside the
        // last field: it and what follows are dropped before the length is checked.
        const size_t lastReturn = fields[3].rfind('\r');
        if (lastReturn != std::string_view::npos)
            fields[3] = fields[3].substr(0, lastReturn);

        if (name.size() > kSubImageMaxNameBytes)
            continue;
        bool fieldTooLong = false;
        for (std::string_view field : fields)
            fieldTooLong = fieldTooLong || field.size() > kSubImageMaxNumberBytes;
        if (fieldTooLong)
            continue;

        SubImageRect rect;
        rect.name.assign(name);
        rect.x = ReadSubImageNumber(fields[0], rules.numbers);
        rect.y = ReadSubImageNumber(fields[1], rules.numbers);
        rect.width = ReadSubImageNumber(fields[2], rules.numbers);
        rect.height = ReadSubImageNumber(fields[3], rules.numbers);
        // PlaceSubImageRect changes rect itself, so the scaled and clamped values are what gets
        // stored.
        if (PlaceSubImageRect(rect, rules))
            rects.push_back(std::move(rect));
    }
    return rects;
}
