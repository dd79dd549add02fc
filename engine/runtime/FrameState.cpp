// The frame step's own state and its start values.

#include "engine/core/EngineCommands.h"

double EngineCommands::limiterTime = 0.0;
bool EngineCommands::physicsStepped = false;
float EngineCommands::object3DDrawTime = 0.0f;
float EngineCommands::joystickRescanTimer = 0.0f;
float EngineCommands::keyboardTiltX = 0.0f;
float EngineCommands::keyboardTiltY = 0.0f;
float EngineCommands::keyboardStickX = 0.0f;
float EngineCommands::keyboardStickY = 0.0f;
int EngineCommands::global3DDepth = 5000;
