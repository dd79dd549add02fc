/*
 * Keeps the engine-independent part of an entity: flags, custom strings, a layout record per
 * resolution, and the outline drawn around it. Position, size and angle are not stored here; the
 * code asks the virtual getters, so each kind answers from its own engine object. For the outline,
 * UpdateOutline takes a box from GetOutlineBox, which a kind may override, and BuildOutline turns
 * it into rotated screen corners. Those corners are a snapshot, so they must be rebuilt after the
 * entity, its layout or the view changes.
 */
#include "editor/scene/Entity.h"

#include <cstdio>
#include <utility>

#include "engine/core/EngineCommands.h"

cEntity::cEntity(std::string kind) : kindName(std::move(kind)) {}

cEntity::~cEntity() = default;

std::string cEntity::GetCustomString(unsigned index) const
{
    return index < kCustomStringCount ? customStrings[index] : std::string();
}

void cEntity::SetCustomString(unsigned index, const std::string& value)
{
    if (index < kCustomStringCount)
        customStrings[index] = value;
}

void cEntity::SetBaseLayout(float x, float y, float width, float height, float resolutionWidth,
                            float resolutionHeight)
{
    baseLayout = {true, x, y, width, height, resolutionWidth, resolutionHeight};
}

void cEntity::SetLayout(float resolutionWidth, float resolutionHeight, float x, float y, float width, float height,
                        bool automatic)
{
    // Sizes are compared as exact floats, so callers must pass the same values each time; a
    // slightly different width would append a second record.
    for (EntityLayoutRecord& record : layoutRecords) {
        if (record.resolutionWidth == resolutionWidth && record.resolutionHeight == resolutionHeight) {
            record.x = x;
            record.y = y;
            record.width = width;
            record.height = height;
            record.automatic = automatic;
            return;
        }
    }
    layoutRecords.push_back({resolutionWidth, resolutionHeight, x, y, width, height, automatic});
}

bool cEntity::GetAutoLayout(float resolutionWidth, float resolutionHeight) const
{
    for (const EntityLayoutRecord& record : layoutRecords)
        if (record.resolutionWidth == resolutionWidth && record.resolutionHeight == resolutionHeight)
            return record.automatic;
    return true;
}

void cEntity::MakeOtherLayoutsAutomatic(float resolutionWidth, float resolutionHeight)
{
    for (EntityLayoutRecord& record : layoutRecords)
        if (record.resolutionWidth != resolutionWidth && record.resolutionHeight != resolutionHeight)
            record.automatic = true;
}

bool cEntity::PointInOutline(float x, float y) const
{
    const size_t count = outlinePolygon.size();
    if (count < 1)
        return false;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge from last to first is
    // tested too.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const Vec2f& pi = outlinePolygon[i];
        const Vec2f& pj = outlinePolygon[j];
        // Each edge includes its lower y and excludes its upper one, so a vertex shared by two
        // edges is not counted twice. Horizontal edges fail both halves, which also keeps the
        // division from meeting zero.
        if (((pi.y <= y && y < pj.y) || (pj.y <= y && y < pi.y)) &&
            x < (pj.x - pi.x) * (y - pi.y) / (pj.y - pi.y) + pi.x)
            inside = !inside;
    }
    return inside;
}

void cEntity::SetVisible(bool isVisible, bool isSceneShown)
{
    // Only the flags are stored here; a kind with an engine object overrides this to pass them on.
    visible = isVisible;
    sceneShown = isSceneShown;
}

EntityGrab cEntity::GetBounds(int mouseX, int mouseY) const
{
    EntityGrab grab;
    // The cast cuts toward zero: mouse 10 with the entity at 12.7 gives -2, not -3.
    grab.dx = static_cast<int>(static_cast<float>(mouseX) - GetX());
    grab.dy = static_cast<int>(static_cast<float>(mouseY) - GetY());
    grab.width = GetWidth();
    grab.height = GetHeight();
    return grab;
}

cEntity::OutlineBox cEntity::GetOutlineBox() const
{
    OutlineBox box;
    box.x = GetX();
    box.y = GetY();
    box.width = GetWidth();
    box.height = GetHeight();
    // The box stays in scene units while its pivot, the centre, is already in screen pixels, as
    // BuildOutline expects.
    box.pivotX = EngineCommands::WorldToScreenX(box.x + box.width / 2);
    box.pivotY = EngineCommands::WorldToScreenY(box.y + box.height / 2);
    box.angle = GetAngle();
    return box;
}

void cEntity::UpdateOutline()
{
    BuildOutline(GetOutlineBox());
}

void cEntity::BuildOutline(const OutlineBox& box)
{
    const float zoom = EngineCommands::GetViewZoom();
    const float left = EngineCommands::WorldToScreenX(box.x) - 5 * zoom;
    const float top = EngineCommands::WorldToScreenY(box.y) - 5 * zoom;
    // The drawn size is whole pixels, as the frame's lines are.
    const float scaledWidth = box.width * zoom;
    const float scaledHeight = box.height * zoom;
    // Negative sizes become 0 first, because converting a negative float to unsigned is undefined.
    const float wholeWidth = scaledWidth > 0 ? static_cast<float>(static_cast<unsigned>(scaledWidth)) : 0;
    const float wholeHeight = scaledHeight > 0 ? static_cast<float>(static_cast<unsigned>(scaledHeight)) : 0;
    // left already sits 5 * zoom outside the box, so 10 * zoom leaves the same margin on the
    // right. At zoom 2 a width of 50.3 scales to 100.6, is cut to 100, and right is left + 120.
    const float right = left + wholeWidth + 10 * zoom;
    const float bottom = top + wholeHeight + 10 * zoom;
    const float ring = 40 * zoom;

    // Corners run top-left, top-right, bottom-left, bottom-right, not round the perimeter;
    // outerCorners uses the same order.
    outline[0].Set(left, top);
    outline[1].Set(right, top);
    outline[2].Set(left, bottom);
    outline[3].Set(right, bottom);
    outerCorners[0].Set(left - ring, top - ring);
    outerCorners[1].Set(right + ring, top - ring);
    outerCorners[2].Set(left - ring, bottom + ring);
    outerCorners[3].Set(right + ring, bottom + ring);
    for (Vec2f& corner : outline)
        corner.RotateAround(box.angle, box.pivotX, box.pivotY);
    for (Vec2f& corner : outerCorners)
        corner.RotateAround(box.angle, box.pivotX, box.pivotY);
}

std::string cEntity::NextName(const char* format, std::int32_t& counter)
{
    // Names longer than 63 characters are cut by snprintf. With the counter at 3, "sprite %i"
    // gives "sprite 3" and leaves 4.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(counter));
    ++counter;
    return buffer;
}

void cEntity::CopyCommonTo(cEntity& clone) const
{
    // Name, image, scene and layouts are not copied here, so Clone must set whichever of them it
    // needs.
    clone.SetLocked(locked);
    clone.SetFixToScreen(fixToScreen);
    for (unsigned i = 0; i < kCustomStringCount; ++i)
        clone.SetCustomString(i, customStrings[i]);
}
