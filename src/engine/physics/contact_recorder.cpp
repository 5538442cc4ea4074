/*
 * Turns the contacts Box2D begins and ends into PendingContact entries on a queue, which
 * PhysicsWorld::Deliver empties after the step. It also decides by layer which fixtures may touch.
 * Records and colliders are found through the user data pointers PhysicsWorld sets when it creates
 * bodies and fixtures.
 */
#include "engine/physics/collider.hpp"
#include "engine/physics/world_state.hpp"

namespace eng::physics_internal {

BodyRecord* RecordOf(const b2Fixture& fixture) {
  return reinterpret_cast<BodyRecord*>(const_cast<b2Fixture&>(fixture).GetBody()->GetUserData().pointer);
}

Collider* ColliderOf(const b2Fixture& fixture) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // This is the record's cached layer, not the node's; SyncTransforms updates it and refilters the
  // fixtures when the node's layer changes.
  const int layerA = RecordOf(*fixtureA)->layer;
  const int layerB = RecordOf(*fixtureB)->layer;
  if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) return false;
  // One direction is enough, because SetLayerCollision writes both.
  return (m_matrix[static_cast<std::size_t>(layerA)] & LayerBit(layerB)) != 0;
}

void ContactRecorder::BeginContact(b2Contact* contact) { Record(contact, true); }
void ContactRecorder::EndContact(b2Contact* contact) { Record(contact, false); }

void ContactRecorder::Record(b2Contact* contact, bool begin) {
  b2Fixture* fixtureA = contact->GetFixtureA();
  b2Fixture* fixtureB = contact->GetFixtureB();
  const bool trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
  using Kind = PendingContact::Kind;

  PendingContact pending;
  pending.kind = trigger ? (begin ? Kind::TriggerEnter : Kind::TriggerExit)
                         : (begin ? Kind::CollisionEnter : Kind::CollisionExit);
  // Handles, not pointers: a collider may be gone by delivery, and Deliver skips a contact whose
  // handle gives null.
  pending.a = Handle<Collider>(ColliderOf(*fixtureA));
  pending.b = Handle<Collider>(ColliderOf(*fixtureB));

  const b2Body* bodyA = fixtureA->GetBody();
  const b2Body* bodyB = fixtureB->GetBody();
  b2Vec2 velocityA = bodyA->GetLinearVelocity();
  b2Vec2 velocityB = bodyB->GetLinearVelocity();
  if (begin && !trigger) {
    // Box2D reports a solid contact before solving it, so these are the velocities of the impact.
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int count = contact->GetManifold()->pointCount;
    pending.contactCount = count < 0 ? 0 : (count > 2 ? 2 : count);
    for (int i = 0; i < pending.contactCount; ++i) {
      ContactPoint& point = pending.contacts[static_cast<std::size_t>(i)];
      point.point = ToUnits(manifold.points[i]);
      point.normal = {manifold.normal.x, manifold.normal.y};
      point.separation = manifold.separations[i] * kUnitsPerMetre;
    }
    // Velocity at the contact point includes the body's spin; without a point the linear
    // velocities stand.
    if (pending.contactCount > 0) {
      velocityA = bodyA->GetLinearVelocityFromWorldPoint(manifold.points[0]);
      velocityB = bodyB->GetLinearVelocityFromWorldPoint(manifold.points[0]);
    }
  }
  // Measured as a minus b; DeliverTo negates it for b's listeners.
  pending.relativeVelocity = ToUnits(velocityA - velocityB);
  queue.push_back(pending);
}

}  // namespace eng::physics_internal
