/*
 * Reads single fields of the shared FrameStatistics object as they stand at the moment of the
 * call; nothing is computed or reset here.
 */
#include "engine/core/EngineCommands.h"
#include "engine/runtime/FrameStatistics.h"

float EngineCommands::GetFPS()
{
    return FrameStatistics::Current().framesPerSecond;
}

int EngineCommands::GetPolygonsDrawn()
{
    return FrameStatistics::Current().polygonsDrawn;
}

int EngineCommands::GetShadowPolygonsDrawn()
{
    return FrameStatistics::Current().shadowPolygonsDrawn;
}

int EngineCommands::GetVerticesProcessed()
{
    return FrameStatistics::Current().verticesProcessed;
}
