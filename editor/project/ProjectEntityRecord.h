#pragma once
// One entity of the project data file as read: one "properties" element of
// an "entity". Every field a file does not mention reads as 0, 0.0 or empty
// text. Text is UTF-8 and kept whole, however long.

#include <cstdint>
#include <string>
#include <vector>

/// One sprite animation of a record.
struct ProjectAnimationRecord {
    std::string name;                 // "animset"
    float speed = 0.0f;               // "animspeed", frames per second
    int32_t loop = 0;                 // "animloop"
    /// "animframe": images relative to the media folder, or sub-images of
    /// the atlas when there is one.
    std::vector<std::string> frames;
    std::string atlas;                // "animsetsubimage"

    bool operator==(const ProjectAnimationRecord&) const = default;
};

struct ProjectEntityRecord {
    std::string type;                 // "sprite", "text", "editbox", "button" or "particles"
    std::string name;
    std::string image;
    std::string subimage;
    /// Lines joined by line feeds, with no line feed after the last line.
    std::string text;
    std::string dynamicRes;
    int32_t animPlay = 0;
    std::vector<ProjectAnimationRecord> animations;
    /// One entry per "custom" element in file order, empty ones included, so
    /// each custom string keeps its position.
    std::vector<std::string> customValues;
    std::string font;
    float x = 0.0f;
    float y = 0.0f;
    float sizeX = 0.0f;
    float sizeY = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float angle = 0.0f;
    int32_t flipH = 0;
    int32_t flipV = 0;
    int32_t locked = 0;
    int32_t depth = 0;
    int32_t visible = 0;
    int32_t alignment = 0;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t alpha = 0;
    int32_t scene = 0;
    float textSize = 0.0f;
    float editSize = 0.0f;
    int32_t editColourRed = 0;
    int32_t editColourGreen = 0;
    int32_t editColourBlue = 0;
    int32_t editBackgroundRed = 0;
    int32_t editBackgroundGreen = 0;
    int32_t editBackgroundBlue = 0;
    int32_t editBackgroundAlpha = 0;
    int32_t editBorderRed = 0;
    int32_t editBorderGreen = 0;
    int32_t editBorderBlue = 0;
    int32_t editBorderAlpha = 0;
    float editBorderSize = 0.0f;
    int32_t editMaxCharacters = 0;
    int32_t editMaxLines = 0;
    int32_t editMultiLine = 0;
    int32_t editPassword = 0;
    int32_t editCursorRed = 0;
    int32_t editCursorGreen = 0;
    int32_t editCursorBlue = 0;
    float editCursorWidth = 0.0f;
    int32_t editCursorWrap = 0;
    int32_t fixed = 0;
    int32_t physics = 0;
    int32_t collision = 0;
    std::string buttonDown;
    std::string buttonUp;
    std::string buttonText;
    int32_t buttonGoto = 0;
    std::string particleImage;
    float particleSize = 0.0f;
    float particleLife = 0.0f;
    int32_t particleMax = 0;
    int32_t particleFrequency = 0;
    float particleEmitAngle = 0.0f;
    int32_t particleFaceDir = 0;
    int32_t particleTransparency = 0;
    float particleDirX = 0.0f;
    float particleDirY = 0.0f;
    float particleRotX = 0.0f;
    float particleRotY = 0.0f;
    float particleX1 = 0.0f;
    float particleY1 = 0.0f;
    float particleX2 = 0.0f;
    float particleY2 = 0.0f;
    float particleVelX = 0.0f;
    float particleVelY = 0.0f;
    std::string particleColours;
    std::string particleScales;
    std::string particleForces;
    float angularDamping = 0.0f;
    float centreOfMassX = 0.0f;
    float centreOfMassY = 0.0f;
    int32_t canRotate = 0;
    float damping = 0.0f;
    float friction = 0.0f;
    int32_t isBullet = 0;
    int32_t isSensor = 0;
    float mass = 0.0f;
    float restitution = 0.0f;

    bool operator==(const ProjectEntityRecord&) const = default;
};
