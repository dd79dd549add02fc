#pragma once
// A controller record's connection to the device behind it, made by the
// platform's controller layer when discovery opens the device. Only the
// engine thread polls it.

class cJoystickDevice;

class cControllerLink {
public:
    virtual ~cControllerLink() = default;

    /// Reads the device into the record's axes and buttons. A device that
    /// has gone is first looked for again (the same kind of device, not
    /// held by another record); false when it cannot be found or read, and
    /// the record is left as it was.
    virtual bool Poll(cJoystickDevice& record) = 0;
};
