#pragma once
// The payload of the drag in progress out of the media tree or the scene
// tree: a media image's engine path, "create text" and its siblings, or
// "clone sprite <engine ID>" and its siblings. The canvas reads it when
// something is dropped on it.

#include <wx/string.h>

inline wxString DraggedMediaPath;
