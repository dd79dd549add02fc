#pragma once
// A loaded TrueType font: a font file found in the app's folders or among the
// system fonts, or the built-in default font held in memory. It opens one
// size face per pixel size on demand and retires unreferenced ones as other
// sizes are asked for. Every font face is linked into one class-wide list.

#include <cstdint>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/text/FontGlyphImage.h"
#include "engine/text/FontSizeFace.h"

class cTextBlock;

class cFontFace {
public:
    /// Resolves the name ("raw:" path, write folder, read folder, system
    /// fonts); an unresolved name is reported and the face stays unusable.
    explicit cFontFace(const char* name);
    explicit cFontFace(const Utf8String& name) : cFontFace(name.GetStr()) {}
    ~cFontFace();
    cFontFace(const cFontFace&) = delete;
    cFontFace& operator=(const cFontFace&) = delete;

    /// The built-in default font, created on first use and never freed.
    static cFontFace* GetDefault();
    /// Makes a new face holding the built-in font data.
    static cFontFace* CreateDefault();
    /// Whether the system's installed fonts hold the name.
    static bool SystemFontExists(const char* name);
    static bool SystemFontExists(const Utf8String& name) { return SystemFontExists(name.GetStr()); }

    /// The size face for a pixel size clamped to 3..200, or null when the
    /// font cannot be opened. The caller takes a reference.
    cFontSizeFace* GetSize(int pixelSize);

    /// Re-upload atlas pixels from the glyphs' stored coverage.
    void RebuildAtlases();
    static void RebuildAllAtlases();

    /// Empty for the built-in font; the name as given when unresolved.
    const Utf8String& GetPath() const { return path; }
    /// False for a name that was found nowhere: such a face opens nothing.
    bool IsResolved() const { return resolved; }
    bool IsDefault() const { return this == defaultFace; }
    const unsigned char* GetFontData() const { return fontData; }
    uint32_t GetDataSize() const { return dataSize; }
    uint32_t GetSizeFaceCount() const { return sizeFaces.GetCount(); }
    /// The size face already open for a pixel size, or null; opens nothing.
    cFontSizeFace* FindSize(int pixelSize) const
    {
        return pixelSize > 0 ? sizeFaces.GetItem(static_cast<uint32_t>(pixelSize)) : nullptr;
    }

    // ---- users ----
    // Texts that show the face register here, so that deleting the face can
    // move them to the default font first instead of leaving them pointing
    // at freed size faces and glyphs.

    void AddUser(cTextBlock* text);
    void RemoveUser(cTextBlock* text);
    uint32_t GetUserCount() const { return users.GetCount(); }
    /// Called for every user still registered when a face is deleted,
    /// before its size faces go; the handler must stop the text using the
    /// face (normally by switching it to the default font).
    using UserHandler = void (*)(cTextBlock* text, cFontFace* deletedFace);
    static void SetDeletedFaceHandler(UserHandler handler) { deletedFaceHandler = handler; }

    // ---- the class-wide list ----

    static cFontFace* FirstFace() { return listHead; }
    cFontFace* NextFace() const { return next; }

private:
    cFontFace();   // the built-in font's face: no name to resolve
    bool Resolve(const char* name);
    void LinkIntoList();
    void UnlinkFromList();
    void AgeUnusedSizes();

    IdRegistry<cFontSizeFace> sizeFaces{32};  // owned, keyed by pixel size
    Utf8String path;
    unsigned char* fontData = nullptr;        // owned; built-in font only
    uint32_t dataSize = 0;
    bool resolved = false;
    bool linked = false;
    IdRegistry<cTextBlock> users{32};         // not owned, keyed by address
    cFontFace* next = nullptr;
    cFontFace* previous = nullptr;

    static inline cFontFace* listHead = nullptr;
    static inline cFontFace* defaultFace = nullptr;
    static inline UserHandler deletedFaceHandler = nullptr;
};
