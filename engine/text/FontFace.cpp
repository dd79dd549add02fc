#include "engine/text/FontFace.h"

#include <zlib.h>

#include <memory>
#include <new>

#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "engine/text/DefaultFontData.h"

cFontFace::cFontFace() = default;

cFontFace::cFontFace(const char* name)
{
    path.SetStr(name ? name : "");
    if (!Resolve(name)) {
        // The face stays registered by whoever made it but never opens a
        // file: an unresolved name handed to FreeType would be read
        // relative to the working folder, outside the engine's path rules.
        EngineCommands::ReportError(Utf8String().Format(
            "Failed to load font %s, could not find it in the media folder nor in the system fonts",
            name ? name : ""));
        return;
    }
    resolved = true;
    LinkIntoList();
}

bool cFontFace::Resolve(const char* name)
{
    if (!name || !*name)
        return false;
    if (cFile::ExistsRaw(name)) {
        path.SetStr(name + 4);
        return true;
    }
    if (cFile::ExistsWrite(name)) {
        path.SetStr(name);
        EngineCommands::PlatformMakeWritePath(path);
        return true;
    }
    if (cFile::ExistsRead(name)) {
        path.SetStr(name);
        EngineCommands::PlatformMakeReadPath(path);
        return true;
    }
    Utf8String systemPath;
    if (EngineCommands::PlatformFindSystemFont(Utf8String(name), systemPath)) {
        path.SetStr(systemPath);
        return true;
    }
    return false;
}

cFontFace::~cFontFace()
{
    UnlinkFromList();
    if (defaultFace == this)
        defaultFace = nullptr;

    // Texts still showing the face are moved off it first, so that none
    // keeps a size face or glyph of it after this.
    if (deletedFaceHandler) {
        for (cTextBlock* text = users.GetFirst(); text; text = users.GetNext())
            deletedFaceHandler(text, this);
    }
    users.ClearAll();

    for (cFontSizeFace* size = sizeFaces.GetFirst(); size; size = sizeFaces.GetNext())
        delete size;
    sizeFaces.ClearAll();
    delete[] fontData;
    fontData = nullptr;
    dataSize = 0;
}

cFontFace* cFontFace::CreateDefault()
{
    // The face is complete (and listed) before a failure is reported, so a
    // stopping report frees it instead of leaving it half made.
    std::unique_ptr<cFontFace> face(new cFontFace());
    int result = Z_MEM_ERROR;
    face->fontData = new (std::nothrow) unsigned char[kDefaultFontSize];
    if (face->fontData) {
        uLongf length = kDefaultFontSize;
        result = uncompress(face->fontData, &length, kDefaultFontCompressed, kDefaultFontCompressedSize);
        face->dataSize = static_cast<uint32_t>(length);
    }
    face->resolved = true;
    face->LinkIntoList();
    if (result != Z_OK)
        EngineCommands::ReportError(Utf8String().Format("Failed to uncompress font: %d", result));
    return face.release();
}

cFontFace* cFontFace::GetDefault()
{
    if (!defaultFace)
        defaultFace = CreateDefault();
    return defaultFace;
}

bool cFontFace::SystemFontExists(const char* name)
{
    if (!name || !*name)
        return false;
    Utf8String found;
    return EngineCommands::PlatformFindSystemFont(Utf8String(name), found) != 0;
}

cFontSizeFace* cFontFace::GetSize(int pixelSize)
{
    int size = pixelSize;
    if (size < cFontSizeFace::kMinPixelSize)
        size = cFontSizeFace::kMinPixelSize;
    if (size > cFontSizeFace::kMaxPixelSize)
        size = cFontSizeFace::kMaxPixelSize;

    if (cFontSizeFace* found = sizeFaces.GetItem(uint32_t(size))) {
        found->SetAge(0);
        return found;
    }
    AgeUnusedSizes();
    if (!fontData && !resolved)
        return nullptr;

    std::unique_ptr<cFontSizeFace> created(new cFontSizeFace(this));
    const bool opened = fontData ? created->OpenMemory(fontData, dataSize) : created->OpenFile(path.GetStr());
    if (!opened)
        return nullptr;
    created->SetPixelSize(size);
    sizeFaces.AddItem(created.get(), uint32_t(size));
    return created.release();
}

void cFontFace::AgeUnusedSizes()
{
    // Small faces cost little and linger for many misses, large ones for
    // one or two: a face goes once age x pixel size passes 75.
    for (cFontSizeFace* size = sizeFaces.GetFirst(); size; size = sizeFaces.GetNext()) {
        if (size->GetReferences() > 0)
            continue;
        if (size->GetAge() * size->GetPixelSize() > 75) {
            sizeFaces.RemoveItem(uint32_t(size->GetPixelSize()));
            delete size;
        } else {
            size->SetAge(size->GetAge() + 1);
        }
    }
}

void cFontFace::RebuildAtlases()
{
    for (cFontSizeFace* size = sizeFaces.GetFirst(); size; size = sizeFaces.GetNext())
        size->RebuildAtlasImages();
}

void cFontFace::RebuildAllAtlases()
{
    for (cFontFace* face = listHead; face; face = face->next)
        face->RebuildAtlases();
}

void cFontFace::AddUser(cTextBlock* text)
{
    if (text)
        users.AddItemByKey(text, reinterpret_cast<std::uintptr_t>(text));
}

void cFontFace::RemoveUser(cTextBlock* text)
{
    if (text)
        users.RemoveItemByKey(reinterpret_cast<std::uintptr_t>(text));
}

void cFontFace::LinkIntoList()
{
    if (linked)
        return;
    previous = nullptr;
    next = listHead;
    if (listHead)
        listHead->previous = this;
    listHead = this;
    linked = true;
}

void cFontFace::UnlinkFromList()
{
    if (!linked)
        return;
    if (previous)
        previous->next = next;
    else
        listHead = next;
    if (next)
        next->previous = previous;
    next = previous = nullptr;
    linked = false;
}
