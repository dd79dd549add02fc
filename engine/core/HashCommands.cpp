/*
 * Turns text into hash digits or URL coding, and reports the device id, for the host. The commands
 * returning char* hand over a buffer the caller must release, while those taking a Utf8String fill
 * the caller's own string.
 */
#include "engine/core/EngineCommands.h"

#include "engine/base/HexDigits.h"
#include "engine/base/SHA1.h"
#include "engine/base/Sha256.h"
#include "engine/base/Sha512.h"
#include "engine/base/UrlCoding.h"
#include "engine/base/Utf8String.h"
#include "engine/core/DeviceId.h"

namespace {

// A digest of 5 words at 8 hex digits each gives 40 characters, and the 41st holds the NUL.
void Sha1Digits(const char* text, char out[41])
{
    SHA1 sha;
    sha.AddText(text);
    uint32_t digest[5];
    sha.GetDigest(digest);
    WriteUpperHexWords(digest, 5, out);
}

} // namespace

char* EngineCommands::Sha1Hex(const char* text)
{
    char* out = new char[41];
    Sha1Digits(text, out);
    return out;
}

void EngineCommands::Sha1HexString(const char* text, Utf8String& destination)
{
    char digits[41];
    Sha1Digits(text, digits);
    destination.SetStrUTF8(digits);
}

char* EngineCommands::Sha256Hex(const char* text)
{
    return Sha256TextToHex(text);
}

char* EngineCommands::Sha512Hex(const char* text)
{
    return Sha512TextToHex(text);
}

char* EngineCommands::GetDeviceIDText()
{
    char* out = new char[kDeviceIdLength + 1];
    ComputeDeviceId(out);
    return out;
}

bool EngineCommands::GetDeviceID(Utf8String& out)
{
    // One byte more than the id length, for the NUL that SetStrUTF8 needs to find the end.
    char id[kDeviceIdLength + 1];
    ComputeDeviceId(id);
    out.SetStrUTF8(id);
    return true;
}

bool EngineCommands::GetDeviceIDTwin(Utf8String& destination)
{
    return GetDeviceID(destination);
}

char* EngineCommands::UrlEncode(const char* text)
{
    Utf8String encoded;
    UrlEncodeToString(text, encoded);
    // The buffer is taken out of the local string, so the text survives that string's destruction
    // on return.
    return encoded.TakeBuffer();
}

char* EngineCommands::UrlDecode(const char* text)
{
    Utf8String decoded;
    UrlDecodeToString(text, decoded);
    return decoded.TakeBuffer();
}
