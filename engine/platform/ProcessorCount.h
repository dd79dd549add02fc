#pragma once

/// The machine's logical processor count, at least 1.
int PlatformProcessorCount();
