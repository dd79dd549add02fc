#pragma once
// The JSON parser: a small recursive-descent parser that builds a
// JSONElement tree. It accepts a superset of JSON (trailing commas, text
// between a value and the next separator) and keeps "\u" escapes as text.
// The first syntax error goes to the caller's sink, which may throw.

class JSONElement;

/// Deepest nesting of arrays and objects the parser accepts; the root is
/// level 1. Deeper documents are refused as a syntax error, so the recursion
/// (and the recursive delete of the tree) stays within the stack.
constexpr int kJSONMaxDepth = 1000;

/// Receives the message of the first syntax error.
using JSONErrorSink = void (*)(const char* message);

/// Parses NUL-terminated text (null reads as ""). Returns the root (a
/// JSONObject or JSONArray) that the caller deletes, or null after the
/// error has gone to the sink (none when the sink is null).
JSONElement* ParseJSONText(const char* text, JSONErrorSink report);
