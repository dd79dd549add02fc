#pragma once
// The engine's JSON reader: a small recursive-descent parser that builds a
// JSONElement tree and reports the first syntax error through the engine's
// error function. It accepts a superset of JSON (trailing commas, text
// between a value and the next separator) and keeps "\u" escapes as text.

#include <cstddef>

class JSONElement;

/// Deepest nesting of arrays and objects the reader accepts; the root is
/// level 1. Deeper documents are refused as a syntax error, so the recursion
/// (and the recursive delete of the tree) stays within the stack.
constexpr int kJSONMaxDepth = 1000;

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
