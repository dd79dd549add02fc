// The platform's process-wide state.

#include "engine/core/EngineCommands.h"

void* EngineCommands::platformWindow = nullptr;
// Set by the two graphics starts only; the console start leaves it false, so presenting and
// vertical sync do nothing there.
bool EngineCommands::platformStarted = false;
bool EngineCommands::externalHost = false;
void (*EngineCommands::hostSwapFunction)(void* user) = nullptr;
void* EngineCommands::hostSwapData = nullptr;
bool EngineCommands::dwmAvailable = false;
bool EngineCommands::mediaFoundationAvailable = false;
bool EngineCommands::comStarted = false;
bool EngineCommands::vsyncOn = false;
bool EngineCommands::fullScreen = false;
// Client-area position saved on entering full screen and used again on leaving it.
int EngineCommands::windowedPosition[2] = {0, 0};
// 0 means not recorded yet; SetWindowSize fills it in.
int EngineCommands::initialWindowSize[2] = {0, 0};
std::int64_t EngineCommands::perfCounterOrigin = 0;
// 1 rather than 0, so it is a valid divisor before the timer starts.
std::int64_t EngineCommands::perfCounterFrequency = 1;
double EngineCommands::timerNow = 0;
int EngineCommands::timerNowMs = 0;

int EngineCommands::deviceWidth = 0;
int EngineCommands::deviceHeight = 0;
int EngineCommands::windowWidth = 0;
int EngineCommands::windowHeight = 0;
float EngineCommands::syncPeriod = 1.0f / 60.0f;
