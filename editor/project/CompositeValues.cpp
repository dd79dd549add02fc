/*
 * Converts between space-separated number lists and vectors of small structs. Each parser counts
 * the items first, decides from that count how many groups to read, and then pulls the numbers one
 * by one from a forward-only reader. Each formatter feeds the fields to a writer in the order its
 * parser reads them, so the two functions of a pair must change together. Nothing in the text
 * marks where a group starts: position alone gives a number its meaning.
 */
#include "editor/project/CompositeValues.h"

#include "editor/project/NumberText.h"

namespace Scenewright {

namespace {

// The items of a list as views into its text: no allocation per number.
class SpaceSeparated {
public:
    // Holds only a view, so the caller's text must outlive this reader and the items it hands out.
    explicit SpaceSeparated(std::string_view text) : text(text) {}

    /// The next item, false after the last.
    bool Next(std::string_view& item)
    {
        // Only the space character separates; a tab or line feed stays part of an item. For "10
        // 20" the first call gives "10" and leaves position at 2, and the second skips both spaces
        // and gives "20".
        while (position < text.size() && text[position] == ' ') {
            ++position;
        }
        if (position >= text.size()) {
            return false;
        }
        const size_t end = text.find(' ', position);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        item = text.substr(position, stop - position);
        position = stop;
        return true;
    }

    size_t Count() const
    {
        // Counts with a fresh reader from the start of the text, so this reader's position does
        // not move and the total includes items already taken.
        SpaceSeparated copy(text);
        std::string_view item;
        size_t count = 0;
        while (copy.Next(item)) {
            ++count;
        }
        return count;
    }

private:
    std::string_view text;
    size_t position = 0;
};

// The result of Next is not checked: past the last item an empty view would reach ParseReal.
// Callers therefore count the items before they read.
float NextReal(SpaceSeparated& items)
{
    std::string_view item;
    items.Next(item);
    return ParseReal(item);
}

int32_t NextInteger(SpaceSeparated& items)
{
    std::string_view item;
    items.Next(item);
    return ParseInteger(item);
}

// Appends the numbers of one group, each followed by a space; the caller
// drops the last space.
class ListWriter {
public:
    void Real(float value)
    {
        AppendReal(text, value);
        text += ' ';
    }
    void Integer(int32_t value)
    {
        AppendInteger(text, value);
        text += ' ';
    }
    // Ends the writer's use, since the text is moved out. An empty list gives an empty string, and
    // the check keeps pop_back off an empty one.
    std::string Finish()
    {
        if (!text.empty()) {
            text.pop_back();
        }
        return std::move(text);
    }

private:
    std::string text;
};

} // namespace

// Adds to whatever items already holds, and copies each run, so the strings do not depend on the
// text's lifetime.
void SplitBySpaces(std::string_view text, std::vector<std::string>& items)
{
    SpaceSeparated list(text);
    std::string_view item;
    while (list.Next(item)) {
        items.emplace_back(item);
    }
}

std::vector<ResolutionSize> ParseCustomResolutions(std::string_view text)
{
    std::vector<ResolutionSize> sizes;
    SpaceSeparated items(text);
    const size_t count = items.Count();
    // "800 600 1024" has three items and gives no sizes at all, not one. Empty text has zero
    // items, passes the check and gives the same empty result, so a caller cannot tell the two
    // apart.
    if (count % 2 != 0) {
        return sizes;
    }
    sizes.reserve(count / 2);
    for (size_t i = 0; i < count / 2; ++i) {
        ResolutionSize size;
        // Each number is taken in its own statement because the reads advance shared state; as
        // arguments of one function call their order would be unspecified.
        size.width = RealToInteger(NextReal(items));
        size.height = RealToInteger(NextReal(items));
        sizes.push_back(size);
    }
    return sizes;
}

std::string FormatCustomResolutions(const std::vector<ResolutionSize>& sizes)
{
    ListWriter out;
    for (const ResolutionSize& size : sizes) {
        out.Integer(size.width);
        out.Integer(size.height);
    }
    return out.Finish();
}

bool ParseSceneColours(std::string_view text, size_t sceneCount, std::vector<SceneColour>& colours)
{
    colours.clear();
    SpaceSeparated items(text);
    // Two scenes need exactly six numbers; five or seven fail. With no scenes, empty text succeeds
    // with an empty list, which is why success is reported apart from the vector.
    if (items.Count() != sceneCount * 3) {
        return false;
    }
    colours.reserve(sceneCount);
    for (size_t i = 0; i < sceneCount; ++i) {
        SceneColour colour;
        colour.red = NextInteger(items);
        colour.green = NextInteger(items);
        colour.blue = NextInteger(items);
        colours.push_back(colour);
    }
    return true;
}

std::string FormatSceneColours(const std::vector<SceneColour>& colours)
{
    ListWriter out;
    for (const SceneColour& colour : colours) {
        out.Integer(colour.red);
        out.Integer(colour.green);
        out.Integer(colour.blue);
    }
    return out.Finish();
}

std::vector<SceneSize> ParseSceneSizes(std::string_view text)
{
    std::vector<SceneSize> sizes;
    SpaceSeparated items(text);
    // Integer division drops an incomplete tail, unlike the other group parsers here: nine numbers
    // give two groups, and the ninth is never read.
    const size_t groups = items.Count() / 4;
    sizes.reserve(groups);
    for (size_t i = 0; i < groups; ++i) {
        SceneSize size;
        size.scene = NextInteger(items);
        // Any non-zero number sets the flag; the formatter writes it back as 1, so a 2 in the text
        // does not survive a round trip.
        size.autoSize = NextInteger(items) != 0;
        size.width = NextInteger(items);
        size.height = NextInteger(items);
        sizes.push_back(size);
    }
    return sizes;
}

std::string FormatSceneSizes(const std::vector<SceneSize>& sizes)
{
    ListWriter out;
    for (const SceneSize& size : sizes) {
        out.Integer(size.scene);
        out.Integer(size.autoSize ? 1 : 0);
        out.Integer(size.width);
        out.Integer(size.height);
    }
    return out.Finish();
}

std::vector<DynamicResLayout> ParseDynamicRes(std::string_view text)
{
    std::vector<DynamicResLayout> layouts;
    SpaceSeparated items(text);
    const size_t count = items.Count();
    // Twelve numbers make two layouts, while thirteen make none: with a number missing or added,
    // later values would land in the wrong fields.
    if (count % 6 != 0) {
        return layouts;
    }
    layouts.reserve(count / 6);
    for (size_t i = 0; i < count / 6; ++i) {
        DynamicResLayout layout;
        layout.resolutionWidth = NextReal(items);
        layout.resolutionHeight = NextReal(items);
        layout.x = NextReal(items);
        layout.y = NextReal(items);
        layout.width = NextReal(items);
        layout.height = NextReal(items);
        layouts.push_back(layout);
    }
    return layouts;
}

std::string FormatDynamicRes(const std::vector<DynamicResLayout>& layouts)
{
    ListWriter out;
    for (const DynamicResLayout& layout : layouts) {
        out.Real(layout.resolutionWidth);
        out.Real(layout.resolutionHeight);
        out.Real(layout.x);
        out.Real(layout.y);
        out.Real(layout.width);
        out.Real(layout.height);
    }
    return out.Finish();
}

std::vector<ParticleColourKey> ParseParticleColours(std::string_view text)
{
    std::vector<ParticleColourKey> keys;
    SpaceSeparated items(text);
    const size_t count = items.Count();
    if (count % 5 != 0) {
        return keys;
    }
    keys.reserve(count / 5);
    for (size_t i = 0; i < count / 5; ++i) {
        ParticleColourKey key;
        // The time is read as a real and the four channels as integers, the same mix the formatter
        // writes. The channels are stored as parsed, with no range check here.
        key.time = NextReal(items);
        key.red = NextInteger(items);
        key.green = NextInteger(items);
        key.blue = NextInteger(items);
        key.alpha = NextInteger(items);
        keys.push_back(key);
    }
    return keys;
}

std::string FormatParticleColours(const std::vector<ParticleColourKey>& keys)
{
    ListWriter out;
    for (const ParticleColourKey& key : keys) {
        out.Real(key.time);
        out.Integer(key.red);
        out.Integer(key.green);
        out.Integer(key.blue);
        out.Integer(key.alpha);
    }
    return out.Finish();
}

std::vector<ParticleScaleKey> ParseParticleScales(std::string_view text)
{
    std::vector<ParticleScaleKey> keys;
    SpaceSeparated items(text);
    const size_t count = items.Count();
    // Three numbers would leave a time without its scale, so the whole list is dropped.
    if (count % 2 != 0) {
        return keys;
    }
    keys.reserve(count / 2);
    for (size_t i = 0; i < count / 2; ++i) {
        ParticleScaleKey key;
        key.time = NextReal(items);
        key.scale = NextReal(items);
        keys.push_back(key);
    }
    return keys;
}

std::string FormatParticleScales(const std::vector<ParticleScaleKey>& keys)
{
    ListWriter out;
    for (const ParticleScaleKey& key : keys) {
        out.Real(key.time);
        out.Real(key.scale);
    }
    return out.Finish();
}

std::vector<ParticleForce> ParseParticleForces(std::string_view text)
{
    std::vector<ParticleForce> forces;
    SpaceSeparated items(text);
    const size_t count = items.Count();
    // Eight numbers give two forces, six give none. The start and end times are not compared, so
    // their order is kept as written.
    if (count % 4 != 0) {
        return forces;
    }
    forces.reserve(count / 4);
    for (size_t i = 0; i < count / 4; ++i) {
        ParticleForce force;
        force.startTime = NextReal(items);
        force.endTime = NextReal(items);
        force.x = NextReal(items);
        force.y = NextReal(items);
        forces.push_back(force);
    }
    return forces;
}

std::string FormatParticleForces(const std::vector<ParticleForce>& forces)
{
    ListWriter out;
    for (const ParticleForce& force : forces) {
        out.Real(force.startTime);
        out.Real(force.endTime);
        out.Real(force.x);
        out.Real(force.y);
    }
    return out.Finish();
}

} // namespace Scenewright
