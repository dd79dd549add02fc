#pragma once
// The identifiers an app gives the engine for platform services (advert
// networks and the like). All empty at start and after the engine reset.

#include "engine/base/Utf8String.h"

class ServiceIdentifiers {
public:
    enum Slot { Id1, Id2, Id3, Id4a, Id4b, Id5, kSlotCount };

    static ServiceIdentifiers& Current();

    const Utf8String& Get(Slot slot) const { return ids_[slot]; }
    /// "Set" means a byte length above 0.
    bool IsSet(Slot slot) const { return ids_[slot].ByteLength() > 0; }
    /// Stores the text, or the empty text for null.
    void Store(Slot slot, const char* text);

    /// The engine reset's step: tells the services that were set up that
    /// they are gone (the hooks of service commands 02 and 01 with 0), then
    /// empties every identifier.
    void ResetForEngine();

private:
    Utf8String ids_[kSlotCount];
};
