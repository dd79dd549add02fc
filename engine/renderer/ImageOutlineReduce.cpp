// Thinning an outline: points that add nothing to its shape go first, then
// the least important ones until a physics polygon can take the rest.

#include "engine/renderer/ImageOutline.h"

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

namespace {

// How far current lies from the line through its neighbours; false when the
// neighbours are too close together to give a line.
bool DistanceFromNeighbourLine(const ImageOutlinePoint& previous, const ImageOutlinePoint& current,
                               const ImageOutlinePoint& next, float* distance)
{
    const float dx = next.x - previous.x;
    const float dy = next.y - previous.y;
    const float d = EngineCommands::Sqrt(dx * dx + dy * dy);
    if (!(d > 0.0001f)) return false;
    *distance = EngineCommands::Abs((dx * (current.y - previous.y) - dy * (current.x - previous.x)) / d);
    return true;
}

bool IsFlat(const ImageOutlinePoint& previous, const ImageOutlinePoint& current, const ImageOutlinePoint& next,
            float tolerance)
{
    float distance = 0.0f;
    return DistanceFromNeighbourLine(previous, current, next, &distance) && distance < tolerance;
}

bool HasThreePoints(const ImageOutlinePoint* outline)
{
    return outline && outline->next && outline->next->next;
}

} // namespace

void RemoveOutlineFlatPoints(ImageOutlinePoint** outline, float tolerance)
{
    if (!outline || !HasThreePoints(*outline)) return;

    ImageOutlinePoint* previous = *outline;
    ImageOutlinePoint* current = previous->next;
    while (current->next) {
        ImageOutlinePoint* next = current->next;
        if (IsFlat(*previous, *current, *next, tolerance)) {
            previous->next = next;
            delete current;
        } else {
            previous = current;
        }
        current = next;
    }

    // The wrap-around places: the last point between the one before it and
    // the first, then the first between the last and the second.
    if (!HasThreePoints(*outline)) return;
    ImageOutlinePoint* first = *outline;
    ImageOutlinePoint* last = current;
    if (IsFlat(*previous, *last, *first, tolerance)) {
        previous->next = nullptr;
        delete last;
        last = previous;
    }
    if (!HasThreePoints(*outline)) return;
    if (IsFlat(*last, *first, *first->next, tolerance)) {
        *outline = first->next;
        delete first;
    }
}

void ReduceOutlinePoints(ImageOutlinePoint** outline, int maxPoints)
{
    if (!outline) return;
    const int count = CountOutlinePoints(*outline);
    if (count <= maxPoints) return;

    for (int removals = count - maxPoints; removals > 0; --removals) {
        ImageOutlinePoint* first = *outline;
        float best = 1000000.0f;
        ImageOutlinePoint* choice = nullptr;
        ImageOutlinePoint* choiceLink = nullptr;  // the point before the choice; null for the first
        auto consider = [&](ImageOutlinePoint* previous, ImageOutlinePoint* current, ImageOutlinePoint* next,
                            ImageOutlinePoint* link) {
            float distance = 0.0f;
            if (DistanceFromNeighbourLine(*previous, *current, *next, &distance) && distance < best) {
                best = distance;
                choice = current;
                choiceLink = link;
            }
        };

        // Two points or fewer make no line to measure against.
        if (HasThreePoints(first)) {
            ImageOutlinePoint* previous = first;
            ImageOutlinePoint* current = first->next;
            for (; current->next; previous = current, current = current->next)
                consider(previous, current, current->next, previous);
            consider(previous, current, first, previous);
            consider(current, first, first->next, nullptr);
        }

        if (!choice) {
            EngineCommands::ReportError(Utf8String("Failed to reduce the number of polygon points to less than 12"));
            return;
        }
        if (choiceLink) {
            choiceLink->next = choice->next;
        } else {
            *outline = choice->next;
        }
        delete choice;
    }
}
