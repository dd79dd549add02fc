/*
 * Frees an outline, saving each next pointer before deleting its point.
 */
#include "engine/renderer/ImageOutline.h"

void FreeImageOutline(ImageOutlinePoint* outline)
{
    while (outline) {
        ImageOutlinePoint* next = outline->next;
        delete outline;
        outline = next;
    }
}
