#pragma once

namespace Engine {

// The contact rule of both physics worlds (2D on Box2D, 3D on Bullet), and how their contacts are delivered. The
// shared rule table in the tests runs every case below against each world.
//
// Which pairs report
//   A pair reports only when at least one side has a body: trigger pairs for any body type, solid pairs when at
//   least one side is dynamic. A static body (2D) counts as no body; two colliders of one body never pair; layers
//   set to ignore each other neither collide nor report.
//
// When
//   After each fixed step's solver, never during it: enter the first step a pair touches, one stay each later
//   step it still touches (whether or not its bodies sleep), exit after the step in which it parts. A collider
//   that leaves the world (disabled, its object deactivated or destroyed, its body turned off) ends its pairs at
//   once, while it still exists for the other side to see. A scene being unloaded ends its pairs without a word to
//   its own objects; an object that survives the unload (a persistent one) hears the exit of each pair it had.
//
// To whom, in what order
//   Pairs go in the creation order of their colliders (the older collider is side A); side A hears a pair before
//   side B. A side is the collider's object and, for a collider on a child of its body's object, the body's object
//   after it; each object's components in their order, the colliders and bodies themselves excepted. Every
//   callback names the other side's collider, through which its object, name and tag are read; solid ones also
//   carry its body, the contact points and the relative velocity.
//
// What changes during delivery do
//   A component added by a callback hears from the next event on, not the one being delivered. An object that is
//   deactivated or on its way out (Destroy called on it or on a parent) hears nothing more, and its pairs' enters
//   and stays stop for both sides; its pairs exit to the other sides when it leaves the world. A side hears an exit
//   only for a pair whose enter it heard.
struct ContactRule {
    enum class Body { None, Kinematic, Dynamic };

    // Whether a pair of sides, each with its body kind and trigger flag, reports at all.
    static constexpr bool Reports(Body a, bool aTrigger, Body b, bool bTrigger) {
        if (aTrigger || bTrigger) return a != Body::None || b != Body::None;
        return a == Body::Dynamic || b == Body::Dynamic;
    }
};

}  // namespace Engine
