#pragma once
// The engine's own percent-encoding of texts. It is not the RFC 3986 form:
// every printable ASCII punctuation character (hyphen, full stop, underscore
// and tilde too) and tab, line feed, carriage return and space are encoded,
// and the decoder only accepts upper-case escapes of characters the encoder
// can produce; its output is always ASCII.

class Utf8String;

/// Encodes text into destination (emptied first). Characters beyond ASCII
/// pass unchanged; sequences that are not valid UTF-8 are dropped.
void UrlEncodeToString(const char* text, Utf8String& destination);

/// Decodes text into destination (emptied first).
void UrlDecodeToString(const char* text, Utf8String& destination);
