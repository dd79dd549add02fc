#pragma once
// Start-up's link between the window's parts and the editor's scene model
// (whose manager answers the scene view's seam from the start): the project
// writer saves through the quit question's seam, and the scene manager takes the
// project's resolutions from the resolution list the toolbar shows.

void ConnectSceneModel();
