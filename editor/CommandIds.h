#pragma once
// Window and command identifiers of the main window. Menu and tool commands
// use the toolkit's stock identifiers plus the editor's own from 6000 up.

#include <wx/defs.h>

namespace CommandIds {

constexpr int kMainWindow = 123;
constexpr int kInspector = 333;

// Stock identifiers, spelled out where the table of commands lists them.
constexpr int kOpen = wxID_OPEN;          // 5000
constexpr int kNew = wxID_NEW;            // 5002
constexpr int kSave = wxID_SAVE;          // 5003
constexpr int kExit = wxID_EXIT;          // 5006
constexpr int kUndo = wxID_UNDO;          // 5007
constexpr int kRedo = wxID_REDO;          // 5008
constexpr int kAbout = wxID_ABOUT;        // 5014
constexpr int kCut = wxID_CUT;            // 5031
constexpr int kCopy = wxID_COPY;          // 5032
constexpr int kPaste = wxID_PASTE;        // 5033

constexpr int kOpenInIde = 6044;
constexpr int kCreateScene = 6045;
constexpr int kDeleteScene = 6046;
constexpr int kPreferences = 6048;
constexpr int kSaveAs = 6049;
constexpr int kCreateText = 6050;
constexpr int kCreateEditBox = 6051;
constexpr int kCreateVirtualButton = 6052;
constexpr int kCreateParticles = 6053;
constexpr int kAddMedia = 6054;
constexpr int kAddFolder = 6055;
constexpr int kRefreshMedia = 6056;
constexpr int kViewGrid = 6057;
constexpr int kSnapToGrid = 6058;
constexpr int kGridSettings = 6059;
constexpr int kUserGuide = 6060;
constexpr int kExampleProjects = 6061;
constexpr int kEnableParticles = 6063;
constexpr int kResetZoom = 6064;
constexpr int kCentreScene = 6065;
constexpr int kResetDynamicResolution = 6066;
constexpr int kSceneSettings = 6067;
constexpr int kCreateAnimation = 6068;
constexpr int kEditAnimation = 6069;
constexpr int kExportData = 6070;
// All three choices of the toolbars share it; each handler is bound to its control.
constexpr int kToolbarChoice = 6082;

// The dock settings panel's controls.
constexpr int kPaneBorderSize = 6000;
constexpr int kSashSize = 6001;
constexpr int kCaptionSize = 6002;
constexpr int kFirstColourButton = 6003;
constexpr int kLastColourButton = 6012;

}  // namespace CommandIds
