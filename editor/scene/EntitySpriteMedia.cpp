// What the media library's cascades ask of a sprite: the media files it
// uses, and pointing it at a file or folder renamed on disk.

#include <optional>

#include "editor/project/ProjectFile.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/MediaPaths.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// The full path a media name stands for.
std::string ResolvedMediaPath(const std::string& name)
{
    // An empty name stays empty here instead of being turned into a path in the media project.
    if (name.empty())
        return std::string();
    // Whatever precedes the marker is dropped, so "x/raw:/m/a.png" is normalised as
    // "raw:/m/a.png". Names without the marker are taken as relative to the project's media.
    if (name.find("raw:") != std::string::npos)
        return MediaPaths::Normalise(name.substr(name.find("raw:")));
    return MediaPaths::Normalise(GetProjectFile().MakeMediaPath(name));
}

// The path below the media folder, when the path lies there; else the path.
std::string BelowMediaFolder(const std::string& path)
{
    // With the folder "/p/media", the path "/p/media/ui/a.png" gives "ui/a.png"; the extra 1 skips
    // the separator. The size check keeps out the folder itself, for which substr would start past
    // the end and throw.
    const std::string folder = MediaPaths::Normalise(GetProjectFile().GetMediaFolder());
    if (MediaPaths::IsSameOrUnder(path, folder) && path.size() > folder.size())
        return path.substr(folder.size() + 1);
    return path;
}

} // namespace

// Entries are appended per source and per frame without removing duplicates, so one file can
// appear several times.
std::vector<std::string> cEntitySprite::GetMediaPaths() const
{
    std::vector<std::string> paths;
    // A sprite cut from an atlas reports the atlas file and skips its own image name, which need
    // not be a file.
    if (!atlasImageName.empty()) {
        paths.push_back(MediaPaths::Normalise(atlasImageName));
    } else {
        if (!GetImageName().empty())
            paths.push_back(ResolvedMediaPath(GetImageName()));
        // The engine is asked as well, because the stored name and the file actually loaded can
        // differ. Lent images are left out.
        if (ownsBaseImage && E::GetImageExists(baseImage))
            paths.push_back(MediaPaths::Normalise(TakeEngineText(E::GetImageFilename(baseImage))));
    }
    for (const AnimationInfo& animation : animations)
        for (const AnimationFrameInfo& frame : animation.frames) {
            const wxString reference = AnimationFrameInfo::IsAtlasReference(frame.image)
                                           ? AnimationFrameInfo::AtlasPart(frame.image)
                                           : frame.image;
            paths.push_back(MediaPaths::Normalise(reference.utf8_string()));
        }
    return paths;
}

// Works in two stages: first the still image or its atlas, then every animation's frame
// references, edited in place. The engine's frames are rebuilt at most once, after both.
bool cEntitySprite::RenameMedia(const std::string& from, const std::string& to)
{
    bool imageChanged = false;
    if (!atlasImageName.empty()) {
        if (auto moved = MediaPaths::Moved(MediaPaths::Normalise(atlasImageName), from, to)) {
            const std::string atlasPath = "raw:" + *moved;
            const std::string name = subImageName.empty() ? GetImageName() : subImageName;
            const std::uint32_t atlas = LoadEngineImage(atlasPath);
            const std::uint32_t image = LoadEngineSubImage(atlas, name);
            // The old sub-image is replaced before SetSubImage lets go of the atlas it was cut
            // from. A load that gave 0 is passed as not owned, so there is nothing to delete
            // later.
            ReplaceImage(image, image != 0);
            SetSubImage(atlas, atlasPath, name);
            imageChanged = true;
        }
    } else {
        std::optional<std::string> moved = MediaPaths::Moved(ResolvedMediaPath(GetImageName()), from, to);
        // The loaded file's name is tried only when the stored name did not match.
        if (!moved && ownsBaseImage && E::GetImageExists(baseImage))
            moved = MediaPaths::Moved(MediaPaths::Normalise(TakeEngineText(E::GetImageFilename(baseImage))), from, to);
        if (moved) {
            const std::string path = "raw:" + *moved;
            const std::uint32_t image = LoadEngineImage(path);
            ReplaceImage(image, image != 0);
            SetImageName(path);
            imageChanged = true;
        }
    }

    // Two flags, because a change in any animation counts for the result, while only one in the
    // current animation requires new engine frames.
    bool currentFramesChanged = false;
    bool framesChanged = false;
    for (size_t a = 0; a < animations.size(); ++a)
        for (AnimationFrameInfo& frame : animations[a].frames) {
            bool changed = false;
            if (AnimationFrameInfo::IsAtlasReference(frame.image)) {
                const std::string atlas = MediaPaths::Normalise(AnimationFrameInfo::AtlasPart(frame.image).utf8_string());
                if (auto moved = MediaPaths::Moved(atlas, from, to)) {
                    // Only the atlas line changes: "subimage", "raw:/m/old.png", "hero" becomes
                    // "subimage", "raw:/m/new.png", "hero".
                    frame.image = wxString::FromUTF8("subimage\nraw:" + *moved + "\n") +
                                  AnimationFrameInfo::SubImagePart(frame.image);
                    frame.atlasImage = wxString::FromUTF8(BelowMediaFolder(*moved));
                    changed = true;
                }
            } else if (auto moved = MediaPaths::Moved(MediaPaths::Normalise(frame.image.utf8_string()), from, to)) {
                frame.image = wxString::FromUTF8("raw:" + *moved);
                frame.mediaName = wxString::FromUTF8(BelowMediaFolder(*moved));
                changed = true;
            }
            framesChanged = framesChanged || changed;
            if (changed && static_cast<int>(a) == GetAnimationIndex())
                currentFramesChanged = true;
        }

    // A new image clears the engine sprite's frames, so they are rebuilt too.
    if ((currentFramesChanged || (imageChanged && !frameImages.empty())) && !animations.empty()) {
        LoadAnimationFrames();
        // Playback is started again only if the sprite was playing before the rebuild.
        if (animationPlaying)
            PlayAnimation();
    }
    return imageChanged || framesChanged;
}
