#pragma once
// The editor's model of one object placed on a scene. Each entity mirrors
// itself into engine objects (a sprite, a text, an edit box, an emitter, or
// a sprite with a caption text) whose IDs it keeps and which it deletes
// when it goes. Whatever the engine can answer is written into the engine
// object and read back from it; the entity keeps only what the engine
// cannot report: names, its scene, editor flags and the layouts it takes in
// each resolution of the project.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/media/Vec2f.h"

/// One stored layout of an entity for one resolution, in that resolution's
/// scene units. Automatic layouts follow the base layout ("Dynamic Res.").
struct EntityLayoutRecord {
    float resolutionWidth = 0;
    float resolutionHeight = 0;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool automatic = true;
};

/// Where the entity stood in the base resolution, and which base that was.
struct EntityBaseLayout {
    bool present = false;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float resolutionWidth = 0;
    float resolutionHeight = 0;
};

/// What the scene manager keeps of an entity picked for moving.
struct EntityGrab {
    float offsetX = 0;  // the pivot relative to the top-left corner
    float offsetY = 0;
    int dx = 0;         // mouse minus the entity's reference point, truncated
    int dy = 0;
    float width = 0;
    float height = 0;
};

class cEntity {
public:
    static constexpr unsigned kCustomStringCount = 4;

    explicit cEntity(std::string kindName);
    /// Kinds delete the engine objects they still own.
    virtual ~cEntity();
    cEntity(const cEntity&) = delete;
    cEntity& operator=(const cEntity&) = delete;

    /// The next default name of a kind ("sprite %i" ...): the counter's value
    /// before the call, then the counter counts on.
    static std::string NextName(const char* format, std::int32_t& counter);

    const std::string& GetName() const { return name; }
    void SetName(const std::string& newName) { name = newName; }
    const std::string& GetKindName() const { return kindName; }
    const std::string& GetImageName() const { return imageName; }
    void SetImageName(const std::string& newName) { imageName = newName; }
    std::uint32_t GetEngineId() const { return engineId; }
    void SetEngineId(std::uint32_t id) { engineId = id; }
    bool IsLocked() const { return locked; }
    void SetLocked(bool value) { locked = value; }
    bool GetFixToScreen() const { return fixToScreen; }
    void SetFixToScreen(bool value) { fixToScreen = value; }
    int GetSceneIndex() const { return sceneIndex; }
    void SetSceneIndex(int index) { sceneIndex = index; }
    int GetGotoScene() const { return gotoScene; }
    void SetGotoScene(int scene) { gotoScene = scene; }
    bool IsSceneShown() const { return sceneShown; }

    unsigned GetCustomStringCount() const { return kCustomStringCount; }
    /// Custom strings A-D for 0-3; empty for any other index.
    std::string GetCustomString(unsigned index) const;
    /// An index outside A-D is ignored.
    void SetCustomString(unsigned index, const std::string& value);

    /// The manual layouts of the project file ("rw rh x y w h" groups),
    /// kept until the layouts are built on open.
    const std::string& GetDynamicResText() const { return dynamicResText; }
    void SetDynamicResText(const std::string& text) { dynamicResText = text; }

    void SetBaseLayout(float x, float y, float width, float height, float resolutionWidth, float resolutionHeight);
    const EntityBaseLayout& GetBaseLayout() const { return baseLayout; }
    /// Updates the record of that resolution (exact match), or appends one.
    void SetLayout(float resolutionWidth, float resolutionHeight, float x, float y, float width, float height,
                   bool automatic);
    /// The automatic flag of that resolution's record; true without one.
    bool GetAutoLayout(float resolutionWidth, float resolutionHeight) const;
    /// Makes automatic every record whose width and height both differ
    /// from the given resolution's.
    void MakeOtherLayoutsAutomatic(float resolutionWidth, float resolutionHeight);
    const std::vector<EntityLayoutRecord>& GetLayoutRecords() const { return layoutRecords; }

    /// Even-odd test against the outline polygon (screen pixels).
    bool PointInOutline(float x, float y) const;
    const std::array<Vec2f, 4>& GetOutlineCorners() const { return outline; }
    const std::array<Vec2f, 4>& GetOuterCorners() const { return outerCorners; }

    // ---- what each kind does its own way ----
    virtual int GetRed() const { return 0; }
    virtual int GetGreen() const { return 0; }
    virtual int GetBlue() const { return 0; }
    virtual int GetAlpha() const { return 0; }
    virtual void SetColour(int /*red*/, int /*green*/, int /*blue*/, int /*alpha*/) {}
    /// A new entity of the same kind with an engine object of its own, at
    /// (x, y) in that scene; the caller owns it. Null when the engine
    /// object could not be made.
    virtual cEntity* Clone(int /*sceneIndex*/, float /*x*/, float /*y*/) { return nullptr; }
    virtual float GetXByOffset() const { return 0; }
    virtual float GetYByOffset() const { return 0; }
    /// The reference point: top-left for sprites, edit boxes and buttons,
    /// the anchor of a text, the position of an emitter.
    virtual void SetPosition(float /*x*/, float /*y*/) {}
    virtual float GetX() const { return 0; }
    virtual float GetY() const { return 0; }
    virtual float GetWidth() const { return 0; }
    virtual float GetHeight() const { return 0; }
    virtual float GetAngle() const { return 0; }
    virtual float GetOffsetX() const { return 0; }
    virtual float GetOffsetY() const { return 0; }
    virtual void SetPositionByOffset(float /*x*/, float /*y*/) {}
    virtual float GetScaleX() const { return 0; }
    virtual float GetScaleY() const { return 0; }
    virtual void SetAngle(float /*degrees*/) {}
    virtual void ResetSize() {}
    /// Stores both flags; the engine object shows only when both hold.
    virtual void SetVisible(bool isVisible, bool isSceneShown);
    virtual bool IsVisible() const { return visible; }
    /// Whether the point (scene units) lies on the entity.
    virtual bool HitTest(float /*x*/, float /*y*/) { return false; }
    virtual EntityGrab GetBounds(int mouseX, int mouseY) const;
    /// A depth of 0 is stored and sent as 1.
    virtual void SetDepth(int /*depth*/) {}
    virtual int GetDepth() const { return 0; }
    /// alpha << 24 | red << 16 | green << 8 | blue
    virtual unsigned GetColour() const { return 0; }
    /// Deletes the engine objects the entity owns; safe to call twice.
    virtual void DeleteEngineObjects() {}
    virtual int GetPhysicsType() const { return 0; }
    virtual void SetSize(float /*width*/, float /*height*/) {}
    virtual void SetScale(float /*scaleX*/, float /*scaleY*/) {}
    virtual void SetOffset(float /*x*/, float /*y*/) {}
    /// Puts the stored layout of that resolution into the engine object.
    virtual void ApplyResolutionLayout(float /*resolutionWidth*/, float /*resolutionHeight*/) {}
    /// Recomputes the outline and the rotate ring in screen pixels.
    virtual void UpdateOutline();

protected:
    /// The rectangle the outline is drawn around (scene units), its pivot
    /// (screen pixels) and its angle; kinds that place their box otherwise
    /// than from the top-left corner override it.
    struct OutlineBox {
        float x = 0, y = 0, width = 0, height = 0;
        float pivotX = 0, pivotY = 0;
        float angle = 0;
    };
    virtual OutlineBox GetOutlineBox() const;
    /// Outline from a box: the common steps every kind shares.
    void BuildOutline(const OutlineBox& box);
    /// Copies what every clone takes over unchanged.
    void CopyCommonTo(cEntity& clone) const;

    bool visible = true;
    bool sceneShown = true;
    std::vector<Vec2f> outlinePolygon;

private:
    EntityBaseLayout baseLayout;
    bool fixToScreen = false;
    std::array<Vec2f, 4> outline{};
    std::array<Vec2f, 4> outerCorners{};
    int gotoScene = 0;
    std::string name;
    std::string kindName;
    std::string imageName;
    std::uint32_t engineId = 0;
    bool locked = false;
    int sceneIndex = 0;
    std::vector<EntityLayoutRecord> layoutRecords;
    std::array<std::string, kCustomStringCount> customStrings;
    std::string dynamicResText;
};
