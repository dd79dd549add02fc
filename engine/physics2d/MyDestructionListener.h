#pragma once
// The world's destruction listener: when the world destroys joints together
// with a body, the joint registry forgets them (the world frees the joints
// itself). One instance, made by start-up and kept for the whole run.

#include <box2d/b2_world_callbacks.h>

namespace ZNT {

class MyDestructionListener : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};

} // namespace ZNT
