#pragma once
// The engine's JSON reader: the JSON parser with its syntax errors reported
// through the engine's error function, for text in memory and for files
// opened under the engine's path rules.

#include <cstddef>

#include "engine/base/JSONParser.h"

/// Parses NUL-terminated text. Returns the root (a JSONObject or JSONArray)
/// that the caller deletes, or null after an error report.
JSONElement* ParseJSON(const char* text);

/// Parses a document held in memory as size bytes, not NUL-terminated (the
/// text ends at the first NUL byte or after size bytes). Refuses, with an
/// error naming the source, documents above the engine's text limit.
JSONElement* ParseJSONBytes(const char* bytes, size_t size, const char* sourceName);

/// Opens the file under the engine's path rules, reads it whole and parses
/// it. Null when the file does not open (the file layer reports that), is
/// too large, or does not parse.
JSONElement* LoadJSONFile(const char* path);
